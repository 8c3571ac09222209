/*
 * Exercises the player's transport controls through their event handlers and checks the commands
 * sent, the row and track fields and the pictures shown. For FF and RW a press sets
 * heldTouch.HeldButton, status ticks count in TSButtonRepeat and then repeat the action, and the
 * release decides whether it was a tap before it clears both. In files mode a tap moves one track;
 * on the radio it starts, stops or fine-tunes a seek. The pop-up bar and the shuffle button wait
 * on the loop's clock, so their durations are checked exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ControlsSupport.h"
#include "RecordingPlayer.h"
#include "platform/ui/Input.h"
#include "playerlink/protocol.h"

namespace {

using testsupport::commandCount;
using testsupport::PlayerFixture;

// The status timer's repeat of a held FF or RW button, one tick: it counts
// up to TSRepeatVal, then repeats on every tick.
void holdTick(players::playmp3& p) {
    // The count is compared before it is raised, so the tick that reaches TSRepeatVal does not act
    // yet. A held button other than 3 is taken for RW, so this is only for use while FF or RW is
    // down.
    if (p.TSButtonRepeat >= core::settings().TSRepeatVal) {
        p.heldTouch.HeldButton == 3 ? p.DoFF() : p.DoRW();
    } else {
        ++p.TSButtonRepeat;
    }
}

// The player program and the player agree on row 2, which is track 3, so any later difference
// comes from the move under test. The clear drops the commands sent while starting.
struct FilesPlayer : PlayerFixture {
    FilesPlayer() {
        start();
        player->MediaType = shell::mediatype::kPlayerProgram;
        testsupport::fillRows(*this, 5, 2);
        dxamp.entries = 5;
        dxamp.listPosition = 2;
        player->ilistSel = 2;
        player->TrackNo = 3;
        player->UCListBox.CurrentSong = 2;
        dxamp.clear();
    }
};

// In this table a case has either moves or seeks, never both: a hold that has jumped must not
// change the track on release as well.
struct HoldCase {
    const char* name;
    bool forward;
    int ticks;  // status timer ticks while held
    int moves;  // next/previous commands
    int seeks;  // 5 s jumps
};

// googletest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes.
void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

class HoldTable : public ::testing::TestWithParam<HoldCase> {};

// TSRepeatVal 4: four ticks only count, the fifth and later repeat; a press
// that never repeated is a tap and moves one track.
TEST_P(HoldTable, ReleaseActsOnceUnlessTheHoldRepeated) {
    const HoldCase c = GetParam();
    FilesPlayer p;
    auto& button = c.forward ? p.player->TSFastForwardBtn : p.player->TSRewindBtn;
    button.onMouseDown({});
    EXPECT_EQ(p.player->heldTouch.HeldButton, c.forward ? 3 : 4);
    for (int i = 0; i < c.ticks; ++i) {
        holdTick(*p.player);
    }
    button.onMouseUp({});

    EXPECT_EQ(p.player->heldTouch.HeldButton, 0);
    EXPECT_EQ(p.player->TSButtonRepeat, 0);
    EXPECT_EQ(commandCount(p.dxamp, c.forward ? dxamp::kNext : dxamp::kPrevious), c.moves);
    EXPECT_EQ(commandCount(p.dxamp, c.forward ? dxamp::kForward5s : dxamp::kBack5s), c.seeks);
    // From row 2 a tap goes to 3 or 1. The 5 s jumps stay within the track and leave the row at 2.
    const int row = c.moves == 0 ? 2 : (c.forward ? 3 : 1);
    EXPECT_EQ(p.player->ilistSel, row);
    EXPECT_EQ(p.player->TrackNo, row + 1);
    EXPECT_EQ(p.player->UCListBox.CurrentSong, row);
}

// Seeks are the ticks beyond the fourth: seven ticks give 7 - 4 = 3 and six give 2. Exactly four
// ticks are the border case and still count as a tap.
INSTANTIATE_TEST_SUITE_P(
    Playmp3Transport, HoldTable,
    ::testing::Values(HoldCase{"tap", true, 0, 1, 0}, HoldCase{"threeTicks", true, 3, 1, 0},
                      HoldCase{"fourthTickCounted", true, 4, 1, 0}, HoldCase{"heldSeven", true, 7, 0, 3},
                      HoldCase{"rwFourthTickCounted", false, 4, 1, 0}, HoldCase{"rwHeldSix", false, 6, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// From idle, FF starts seeking up (1) and RW down (2). A tap during a seek stops it, whatever its
// direction. While settling (3) the mode stays and the settling time starts anew.
TEST(Playmp3Transport, FmTapTogglesTheSeekOrFineTunesWhileSettling) {
    struct Case {
        bool forward;
        int32_t scanBefore;
        int32_t scanAfter;
        bool restartsSettling;
    };
    for (const Case c : {Case{true, 0, 1, false}, Case{false, 0, 2, false}, Case{true, 2, 0, false},
                         Case{true, 3, 3, true}, Case{false, 3, 3, true}}) {
        PlayerFixture p;
        p.start();
        p.player->MediaType = shell::mediatype::kFmRadio;
        p.player->ScanMode = c.scanBefore;
        p.player->ScanTweakTimeout = 1;
        // Settled on a station well after the press began counting.
        auto& button = c.forward ? p.player->TSFastForwardBtn : p.player->TSRewindBtn;
        button.onMouseDown({});
        // The counter is full but no tick has repeated the action. The release still has to be a
        // tap, as this depends on whether a step was made since the press and not on the count.
        p.player->TSButtonRepeat = 4;
        button.onMouseUp({});
        EXPECT_EQ(p.player->ScanMode, c.scanAfter);
        EXPECT_EQ(p.player->ScanTweakTimeout == p.player->timeOfDaySeconds(), c.restartsSettling);
        EXPECT_EQ(p.player->TSButtonRepeat, 0);
    }
}

// In files mode the row is taken from the player program after each move, so the third move ahead
// ends at row 4 of five and does not wrap. On FM the moves start and stop the seek. In XM the list
// itself wraps, counted from CurrentSong and not from the selection.
TEST(Playmp3Transport, MoveAheadAndBackFollowThePlayerProgramAndWrapInXm) {
    FilesPlayer p;
    p.player->MoveAhead();
    p.player->MoveAhead();
    p.player->MoveAhead();  // the last entry: the player program stays
    EXPECT_EQ(p.player->ilistSel, 4);
    EXPECT_EQ(p.player->TrackNo, 5);
    p.player->MoveBack();
    EXPECT_EQ(p.player->ilistSel, 3);
    EXPECT_EQ(p.player->UCListBox.selectedItem(), 3);

    p.player->MediaType = shell::mediatype::kFmRadio;
    p.player->MoveAhead();
    EXPECT_EQ(p.player->ScanMode, 1);
    p.player->MoveBack();
    EXPECT_EQ(p.player->ScanMode, 0);

    p.player->MediaType = shell::mediatype::kXmRadio;
    p.player->UCListBox.CurrentSong = 0;
    p.player->MoveBack();
    EXPECT_EQ(p.player->UCListBox.selectedItem(), 4);
    p.player->UCListBox.CurrentSong = 4;
    p.player->MoveAhead();
    EXPECT_EQ(p.player->UCListBox.selectedItem(), 0);
}

// The button shows what a click would do next: the play picture while paused, the pause picture
// while playing.
TEST(Playmp3Transport, PauseTogglesThePictureAndASkinWithoutItKeepsTheButton) {
    FilesPlayer p;
    auto& button = p.player->TSPauseBtn;
    button.onClick();
    EXPECT_TRUE(p.player->pause);
    EXPECT_TRUE(testsupport::showsSkinPicture(button, "play.gif"));
    button.onClick();
    EXPECT_FALSE(p.player->pause);
    EXPECT_TRUE(testsupport::showsSkinPicture(button, "pause.gif"));
    EXPECT_EQ(commandCount(p.dxamp, dxamp::kPause), 1);
    EXPECT_EQ(commandCount(p.dxamp, dxamp::kPlay), 1);

    std::filesystem::remove(testsupport::skinFile("play.gif"));
    std::filesystem::remove(testsupport::skinFile("pause.gif"));
    // The address is compared, not the content: without a skin file the button has to keep the
    // very same image object. Pausing itself must still work, with no message box and no error in
    // the log.
    const ui::Image* had = &button.picture().image();
    button.onClick();
    EXPECT_TRUE(p.player->pause);
    EXPECT_EQ(&button.picture().image(), had);
    button.onClick();
    EXPECT_FALSE(p.player->pause);
    EXPECT_EQ(commandCount(p.dxamp, dxamp::kPause), 2);
    EXPECT_TRUE(p.f.folder.messageBox().shown().empty()) << p.log();
    EXPECT_EQ(p.log().find("Error occured"), std::string::npos) << p.log();
}

TEST(Playmp3Transport, TheSourceButtonCyclesTheSource) {
    testsupport::RecordingPlayerFixture p;
    p.rec->TSRadio2MP3Btn.onClick();
    EXPECT_EQ(p.rec->calls, std::vector<std::string>{"TSRadio2MP3Btn_Click-"});
}

TEST(Playmp3Transport, DoPlayResumesAPauseOnlyInFilesMode) {
    FilesPlayer p;
    p.player->pause = true;
    p.player->lbLoading.setVisible(true);
    p.player->DoPlay();
    EXPECT_FALSE(p.player->pause);
    EXPECT_EQ(commandCount(p.dxamp, dxamp::kPlay), 1);
    EXPECT_FALSE(p.player->lbLoading.visible());

    // On the radio DoPlay leaves the pause flag alone and sends nothing, so the count of play
    // commands stays at 1.
    p.player->MediaType = shell::mediatype::kFmRadio;
    p.player->pause = true;
    p.player->DoPlay();
    EXPECT_TRUE(p.player->pause);
    EXPECT_EQ(commandCount(p.dxamp, dxamp::kPlay), 1);
}

// The bars as the layout places them: the pop-up bar hidden on the bottom bar.
void placeBars(players::playmp3& player, int barHeight) {
    // Both bars start at top 400. The pop-up bar is 80 high, so fully open means a top of 320.
    player.frmBottomBar.move({0, 400, 800, barHeight});
    player.frmUpperBar.move({0, 400, 800, 80});
    player.frmUpperBar.setVisible(false);
}

TEST(Playmp3Transport, PopUpBarSlidesOpenAndShutInTenthsOfTheBottomBar) {
    PlayerFixture p;
    p.start();
    core::settings().UseAnimation = true;
    auto& upper = p.player->frmUpperBar;
    // A step of 6.5 pixels rounds to 6: the opening overshoots by less than a step.
    placeBars(*p.player, 65);
    const auto t0 = p.f.clock.now();
    p.player->TSPopUpMenuBtn.onClick();
    EXPECT_TRUE(upper.visible());
    // Thirteen steps of 6 make 78 and fall short of 80, so a fourteenth is needed: 84 pixels, and
    // at 10 ms a step the 140 ms checked below. Closing has to end exactly at 400, or the
    // overshoot would add up with each use.
    EXPECT_EQ(upper.top(), 400 - 84);
    EXPECT_EQ(p.f.clock.now() - t0, std::chrono::milliseconds(140));
    EXPECT_TRUE(testsupport::showsSkinPicture(p.player->TSPopUpMenuBtn, "menusel.gif"));

    p.player->TSPopUpMenuBtn.onClick();
    EXPECT_FALSE(upper.visible());
    EXPECT_EQ(upper.top(), 400);
    EXPECT_TRUE(testsupport::showsSkinPicture(p.player->TSPopUpMenuBtn, "menu.gif"));

    // A bottom bar without height still ends the slide.
    placeBars(*p.player, 0);
    // A tenth of height 0 is no step at all, so the bar has to reach its open place of 320 without
    // relying on the step size.
    p.player->TSPopUpMenuBtn.onClick();
    EXPECT_EQ(upper.top(), 400 - 80);
    p.player->TSPopUpMenuBtn.onClick();
    EXPECT_EQ(upper.top(), 400);
}

TEST(Playmp3Transport, WithoutAnimationThePopUpBarJumps) {
    PlayerFixture p;
    p.start();
    core::settings().UseAnimation = false;
    placeBars(*p.player, 60);
    const auto t0 = p.f.clock.now();
    p.player->TSPopUpMenuBtn.onClick();
    EXPECT_EQ(p.player->frmUpperBar.top(), 320);
    EXPECT_TRUE(p.player->frmUpperBar.visible());
    p.player->TSPopUpMenuBtn.onClick();
    EXPECT_EQ(p.player->frmUpperBar.top(), 400);
    EXPECT_FALSE(p.player->frmUpperBar.visible());
    EXPECT_EQ(p.f.clock.now(), t0);
}

TEST(Playmp3Transport, ShuffleButtonChangesAtOnceAndClosesTheBarASecondLater) {
    FilesPlayer p;
    core::settings().UseAnimation = false;
    placeBars(*p.player, 60);
    p.player->TSPopUpMenuBtn.onClick();
    bool shownWhileOpen = false;
    // The click handler runs the loop while it waits its second, so this timer fires inside
    // onClick() at 900 ms and sees the bar still open with shuffle already on. Checks after the
    // click could not tell this, as the bar is closed by then.
    event::Timer look(p.f.loop,
                      [&] { shownWhileOpen = p.player->frmUpperBar.visible() && p.player->bShuffle; });
    look.setInterval(900);
    look.setEnabled(true);
    const auto t0 = p.f.clock.now();
    p.player->TSshuffleBtn.onClick();
    look.setEnabled(false);
    EXPECT_TRUE(shownWhileOpen);
    EXPECT_TRUE(p.player->bShuffle);
    EXPECT_FALSE(p.player->frmUpperBar.visible());
    EXPECT_EQ(p.f.clock.now() - t0, std::chrono::milliseconds(1000));
}

// The setting is written to settings.ini on each click, not at exit, so the file is read after
// both.
TEST(Playmp3Transport, TrackTimeLabelTogglesAndStoresElapsedTime) {
    PlayerFixture p;
    p.start();
    core::settings().ShowElapsedTime = false;
    p.player->TrackTimeLabel.onClick();
    EXPECT_TRUE(core::settings().ShowElapsedTime);
    EXPECT_NE(p.f.folder.read("settings.ini").find("ShowElapsedTime=true"), std::string::npos);
    p.player->TrackTimeLabel.onClick();
    EXPECT_NE(p.f.folder.read("settings.ini").find("ShowElapsedTime=false"), std::string::npos);
}

// A screen that cannot be opened must leave only a log entry; SwappedFrom stays 0, so the player
// does not count as swapped out.
TEST(Playmp3Transport, ExternalProgramsWithoutALibraryIsLogged) {
    PlayerFixture p;
    p.start();
    core::settings().IsBusy = false;
    p.player->TSextAppBtn.onClick();
    EXPECT_NE(p.log().find("The screen playlists is not available"), std::string::npos);
    EXPECT_EQ(core::settings().SwappedFrom, 0);
}

}  // namespace
