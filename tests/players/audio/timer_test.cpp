/*
 * Drives the player's status timer one tick at a time and reads the outcome from its fields,
 * captions, recorded calls and the radio. A test either sets poll.StatusTick and calls
 * Timer2_Timer() itself, or starts the timer with running() and lets ticks(n) advance the clock by
 * 100 ms a tick. StatusTick picks the pass: 1 is housekeeping, 10 is the poll of the playing
 * source, and the values between have neither. Held buttons, the FM seek and the redraw count are
 * served outside those passes, which is why many tests set StatusTick to 2. It moves on with a
 * completed tick, so it must be set again before each direct call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "StatusFixture.h"
#include "core/settings.h"
#include "platform/ui/Input.h"
#include "playerlink/protocol.h"
#include "players/audio/figures.h"

namespace {

using testsupport::StatusFixture;
using Texts = std::vector<std::string>;

// A second skin beside the default one, for the night.
void addNightSkin(StatusFixture& p) {
    // Both the .skn file and the folder of the same name are copied, so the night skin differs
    // from the default one in name only.
    const auto skins = p.f.folder.path() / "skins";
    std::filesystem::copy_file(skins / "Zoveze.skn", skins / "Night.skn");
    std::filesystem::copy(skins / "Zoveze", skins / "Night");
}

// Day is the half-open span from Time1 to Time2: 20:59:59 is still day, 21:00:00 is night. A span
// that would cross midnight is not understood as one, so 9 PM to 8 AM gives night at noon and at
// 22:00 alike, and so do equal times.
TEST(Playmp3Timer, DayFromTime1UpToTime2AndNightAllDayWhenTime2IsNotLater) {
    StatusFixture p;
    addNightSkin(p);
    core::Settings& s = core::settings();
    s.CurrentSkin = "Zoveze.skn";
    s.CurrentNTSkin = "Night.skn";
    struct Case {
        const char* time1;
        const char* time2;
        int hour, minute, second;
        const char* skin;
    };
    // The cases share one player and run in order, so the active skin carries over from one to the
    // next. The last one leaves Night.skn active, which the check after the loop depends on.
    for (const Case& c : {Case{"8:00:00 AM", "9:00:00 PM", 20, 59, 59, "Zoveze.skn"},
                          Case{"8:00:00 AM", "9:00:00 PM", 21, 0, 0, "Night.skn"},
                          Case{"8:00:00 AM", "9:00:00 PM", 7, 59, 0, "Night.skn"},
                          Case{"8:00:00 AM", "9:00:00 PM", 8, 0, 0, "Zoveze.skn"},
                          Case{"9:00:00 PM", "8:00:00 AM", 12, 0, 0, "Night.skn"},
                          Case{"9:00:00 PM", "8:00:00 AM", 22, 0, 0, "Night.skn"},
                          Case{"8:00:00 AM", "8:00:00 AM", 8, 0, 0, "Night.skn"}}) {
        s.Time1 = c.time1;
        s.Time2 = c.time2;
        p.at(c.hour, c.minute, c.second);
        p.player->Timer2_Timer();
        EXPECT_EQ(s.ActiveSkin, c.skin) << c.time1 << "-" << c.time2 << " at " << c.hour << ":" << c.minute;
        EXPECT_FALSE(s.IsBusy);
    }

    // 10:00 is day, so without the visualisation this tick would go back to Zoveze.skn.
    p.player->VisIsOnscreen = true;  // no change of skin under the visualisation
    s.Time1 = "8:00:00 AM";
    s.Time2 = "9:00:00 PM";
    p.at(10, 0);
    p.player->Timer2_Timer();
    EXPECT_EQ(s.ActiveSkin, "Night.skn");
}

// A failed skin must not be tried again on every tick, or the message box would come back without
// end. The count of boxes is cumulative over the whole test.
TEST(Playmp3Timer, AnUnreadableSkinShowsItsMessageOnceUntilTheConfiguredSkinsChange) {
    StatusFixture p;
    core::Settings& s = core::settings();
    s.UseScaling = true;  // a skin without [NativeRes] cannot be read then
    p.f.folder.write("skins/Broken.skn", "[BGimages]\r\nplaymp3=bg.jpg\r\n");
    p.f.folder.write("skins/Broken2.skn", "[BGimages]\r\nplaymp3=bg.jpg\r\n");
    s.Time1 = "8:00:00 AM";
    s.Time2 = "9:00:00 PM";
    s.CurrentSkin = "Broken.skn";
    s.CurrentNTSkin = "Zoveze.skn";
    s.ActiveSkin = "Zoveze.skn";
    auto boxes = [&] { return p.f.folder.messageBox().shown().size(); };

    p.at(12, 0);
    p.running();
    p.ticks(30);
    EXPECT_EQ(boxes(), 1u) << "shown once, not on every tick";
    EXPECT_EQ(s.ActiveSkin, "Zoveze.skn") << "the safe-mode skin stands in";

    // Going to night and back changes which skin is wanted but not the configured pair, so the
    // failure stays remembered.
    p.at(22, 0);  // night and day again: still no second message
    p.ticks(2);
    p.at(12, 0);
    p.ticks(2);
    EXPECT_EQ(boxes(), 1u);
    EXPECT_EQ(s.ActiveSkin, "Zoveze.skn");

    s.CurrentSkin = "Broken2.skn";  // a newly configured skin is tried
    p.ticks(5);
    EXPECT_EQ(boxes(), 2u);
    // Broken.skn has failed before, yet it is reported again: a change of the configured skins
    // forgets earlier failures instead of keeping a list of them.
    s.CurrentSkin = "Broken.skn";
    p.ticks(5);
    EXPECT_EQ(boxes(), 3u);
    EXPECT_FALSE(s.IsBusy);
}

// One round is ten ticks: housekeeping on the first, nothing on the next eight, the poll on the
// tenth. StatusTick then returns to 1, so the eleventh tick is housekeeping again.
TEST(Playmp3Timer, HousekeepingOnTheFirstTickAndThePollNineTicksLater) {
    StatusFixture p;
    p.player->MediaType = 3;
    p.dxamp.state = dxamp::kStatePlaying;
    p.dxamp.lengthS = 200;
    p.player->dTrackPos = -1;
    p.running();

    p.ticks(1);
    EXPECT_NE(p.player->Label1.caption(), "") << "housekeeping: the clock line";
    EXPECT_EQ(p.player->TrackTimeLabel.caption(), "");
    EXPECT_EQ(p.player->poll.StatusTick, 2);
    // A marker that housekeeping would overwrite; as long as it stays, no such pass has run.
    p.player->Label1.setCaption("x");
    p.ticks(8);
    EXPECT_EQ(p.player->Label1.caption(), "x");
    EXPECT_EQ(p.player->TrackTimeLabel.caption(), "") << "no pass on ticks 2 to 9";
    p.ticks(1);
    // The length of 200 s is kept as 199, and 199 s reads 3:19.
    EXPECT_EQ(p.player->TrackTimeLabel.caption(), "TrackTime: 3:19") << "the poll on tick 10";
    EXPECT_EQ(p.player->poll.StatusTick, 1);
    p.ticks(1);
    EXPECT_NE(p.player->Label1.caption(), "x");

    // StatusTick stands at 2 here, so the next poll would be due only eight ticks after this one.
    // The flag brings it to this tick, is used up by it, and the round restarts at 1.
    p.player->poll.PollStatusNow = true;  // pulled forward by a seek, then every ten ticks again
    p.player->TrackTimeLabel.setCaption("");
    p.ticks(1);
    EXPECT_EQ(p.player->TrackTimeLabel.caption(), "TrackTime: 3:19");
    EXPECT_FALSE(p.player->poll.PollStatusNow);
    EXPECT_EQ(p.player->poll.StatusTick, 1);
}

// A dTrackPos of -1 means that the position is unknown and makes the poll ask the player program.
// After that the position is counted from TrackStartTimer, and the program is asked again only
// once the count has reached the end or a pause has reset it to -1.
TEST(Playmp3Timer, TheTrackLengthIsOneShortAndTheCountedPositionIsReReadAtTheEnd) {
    StatusFixture p;
    core::settings().ShowElapsedTime = true;
    p.player->MediaType = 3;
    p.dxamp.state = dxamp::kStatePlaying;
    p.dxamp.lengthS = 200;
    p.dxamp.positionMs = 0;
    p.player->dTrackPos = -1;
    p.player->poll.StatusTick = 10;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->dTracklen, 199);
    EXPECT_EQ(p.player->dTrackPos, 0);

    // Ten ticks are one second, so the count says 1 while the player program would say 50. The
    // difference shows which of the two was used.
    p.dxamp.positionMs = 50000;  // counted from the clock, not asked
    p.running();
    p.ticks(10);
    EXPECT_EQ(p.player->dTrackPos, 1);
    EXPECT_EQ(p.player->TrackTimeLabel.caption(), "TrackTime: 0:01");

    // A start 198 s ago plus the second of these ten ticks makes 199, exactly dTracklen. The poll
    // after it finds the end reached and reads 50000 ms as 50.
    p.player->poll.TrackStartTimer = p.player->Timer() - 198;  // the count reaches the end...
    p.ticks(10);
    EXPECT_EQ(p.player->dTrackPos, 199);
    p.ticks(10);
    EXPECT_EQ(p.player->dTrackPos, 50) << "...and the next poll asks the player program";

    p.player->pause = true;  // paused: re-read after the pause
    p.ticks(10);
    EXPECT_EQ(p.player->dTrackPos, -1);
}

// The list position counts from 0 and TrackNo from 1, so position 3 is track 4. The four fields
// have to move together, since the list's marker and the track number are shown from different
// ones.
TEST(Playmp3Timer, TheTrackFollowsThePlayerProgramsListPosition) {
    StatusFixture p;
    p.player->MediaType = 3;
    p.rows({"/cd/1.cda", "/cd/2.cda", "/cd/3.cda", "/cd/4.cda", "/cd/5.cda"});
    p.dxamp.listPosition = 3;
    p.player->poll.StatusTick = 10;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->ilistSel, 3);
    EXPECT_EQ(p.player->TrackNo, 4);
    EXPECT_EQ(p.player->PlayingRow, 3);
    EXPECT_EQ(p.player->UCListBox.CurrentSong, 3);
}

// The held volume button is a witness: its VolUp call comes later in the tick than the disc check,
// so its absence shows that the tick stopped there. StatusTick stays at 1 for the same reason, as
// it had no chance to advance.
TEST(Playmp3Timer, TheDiscOfTheListGoneLeavesForTheMenuAndEndsTheTick) {
    StatusFixture p;
    core::Settings& s = core::settings();
    s.CDDriveLetter = "NONE";
    s.CDReady = false;
    p.player->MediaType = 3;
    p.player->heldTouch.HeldButton = 1;
    // Serials 0 and -1 both count as no disc, and the tick then runs through to the held button
    // even though CDReady is false.
    for (int32_t serial : {0, -1}) {  // a list tied to no disc
        p.player->VolumeSerial = serial;
        p.player->poll.StatusTick = 1;
        p.player->Timer2_Timer();
        EXPECT_EQ(p.rec->calls, (Texts{"VolUp"}));
        p.rec->calls.clear();
    }
    p.player->VolumeSerial = 12345;
    p.player->poll.StatusTick = 1;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.rec->calls, (Texts{"doquit"})) << "nothing after it on that tick";
    EXPECT_EQ(p.player->poll.StatusTick, 1);
}

// Volume, buttons 1 and 2, repeats on every tick and ignores TSRepeatVal. FF and RW, 3 and 4,
// first count TSButtonRepeat up to it: with 4, ticks 1 to 4 only count and the fifth acts; with 0,
// the first tick already acts.
TEST(Playmp3Timer, HeldControlsRepeatByTheTable) {
    struct Case {
        int held;
        int repeatVal;
        int mediaType;
        Texts firstSix;  // the calls of the first six ticks, "-" for a tick without one
    };
    const std::vector<Case> cases = {
        {1, 4, 3, {"VolUp", "VolUp", "VolUp", "VolUp", "VolUp", "VolUp"}},
        {2, 4, 3, {"VolDown", "VolDown", "VolDown", "VolDown", "VolDown", "VolDown"}},
        {3, 4, 3, {"-", "-", "-", "-", "DoFF", "DoFF"}},
        {4, 4, 3, {"-", "-", "-", "-", "DoRW", "DoRW"}},
        {3, 0, 3, {"DoFF", "DoFF", "DoFF", "DoFF", "DoFF", "DoFF"}},
        {0, 4, 3, {"-", "-", "-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        StatusFixture p;
        core::settings().TSRepeatVal = int16_t(c.repeatVal);
        p.player->MediaType = c.mediaType;
        p.player->heldTouch.HeldButton = c.held;
        p.player->TSButtonRepeat = 0;
        Texts seen;
        for (int tick = 0; tick < 6; ++tick) {
            p.rec->calls.clear();
            p.player->poll.StatusTick = 2;  // no pass
            p.player->Timer2_Timer();
            seen.push_back(p.rec->calls.empty() ? "-" : p.rec->calls.front());
        }
        EXPECT_EQ(seen, c.firstSix) << "held " << c.held << ", repeat " << c.repeatVal;
    }
}

// On the radio a repeat enters ScanMode 3, the settling state, and stamps ScanTweakTimeout with
// the time of day in seconds, here 12 * 3600 = 43200.
TEST(Playmp3Timer, AHeldFastForwardOnTheRadioTunesAndSettles) {
    StatusFixture p;
    core::Settings& s = core::settings();
    s.TSRepeatVal = 0;
    p.at(12, 0, 0);
    p.player->MediaType = 1;
    p.player->heldTouch.HeldButton = 3;
    p.player->poll.StatusTick = 2;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->ScanMode, 3);
    EXPECT_EQ(p.player->ScanTweakTimeout, 12 * 3600);
}

// A held FF or RW on the radio fine-tunes from the fifth tick on; its
// release then tunes no further step, as a tap would.
TEST(Playmp3Timer, AReleaseAfterTheRadiosHeldRepeatIsNoTap) {
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "FF" : "RW");
        StatusFixture p;
        core::Settings& s = core::settings();
        s.TSRepeatVal = 4;
        s.minfreq = 87.7;
        s.maxfreq = 107.9;
        s.frequencyincr = 0.2f;
        s.FMRadioOn = true;
        p.player->MediaType = shell::mediatype::kFmRadio;
        p.player->Freq = 99.5;
        auto& button = forward ? p.player->TSFastForwardBtn : p.player->TSRewindBtn;
        button.onMouseDown({});
        // Of six ticks four only count, and the fifth and sixth tune 0.2 MHz each: 99.5 becomes
        // 99.9 forward or 99.1 backward.
        for (int tick = 0; tick < 6; ++tick) {
            p.player->poll.StatusTick = 2;
            p.player->Timer2_Timer();
        }
        EXPECT_DOUBLE_EQ(p.player->Freq, forward ? 99.9 : 99.1);
        EXPECT_EQ(p.player->ScanMode, 3);
        button.onMouseUp({});
        EXPECT_DOUBLE_EQ(p.player->Freq, forward ? 99.9 : 99.1);
        EXPECT_EQ(p.player->ScanMode, 3);
        EXPECT_EQ(p.player->TSButtonRepeat, 0);
        // The mark of a step has to be gone after the release, or the next short tap would be
        // taken for the end of a hold.
        EXPECT_FALSE(
            (forward ? p.player->heldTouch.forward : p.player->heldTouch.rewind).steppedSincePress());
    }
}

// Button 6 is the list's paging zone. With a repeat value of 4 the page moves on ticks 1, 3 and 5
// of the six, with 0 on all six. Fifty rows are enough for six page moves in a row, so the end of
// the list does not hide one.
TEST(Playmp3Timer, HeldListPagingPagesEveryOtherTickUntilTheRepeatIsDue) {
    for (int repeatVal : {4, 0}) {
        StatusFixture p;
        core::settings().TSRepeatVal = int16_t(repeatVal);
        std::vector<std::string> files;
        for (int i = 0; i < 50; ++i) {
            files.push_back("/x/" + std::to_string(i) + ".mp3");
        }
        p.rows(files);
        p.player->heldTouch.HeldButton = 6;
        p.player->TSButtonRepeat = 0;
        std::vector<int> pages;
        for (int tick = 1; tick <= 6; ++tick) {
            const int before = p.player->UCListBox.pStartItem;
            p.player->poll.StatusTick = 2;
            p.player->Timer2_Timer();
            if (p.player->UCListBox.pStartItem != before) {
                pages.push_back(tick);
            }
        }
        EXPECT_EQ(pages, repeatVal == 4 ? (std::vector<int>{1, 3, 5}) : (std::vector<int>{1, 2, 3, 4, 5, 6}))
            << "repeat " << repeatVal;
    }
}

// The tuner's settle after each seek step is a wait of the loop's time:
// the timer's next tick falls due in it and tunes no step of its own.
TEST(Playmp3Timer, TheSeekSettlesForItsTimeAndATickMeanwhileTunesNothing) {
    StatusFixture p;
    core::Settings& s = core::settings();
    s.minfreq = 87.7;
    s.maxfreq = 107.9;
    s.frequencyincr = 0.2f;
    p.at(12, 0, 0);
    p.player->MediaType = 1;
    // The timer has to be running, otherwise no tick could fall due during the wait. The wait of
    // 130 ms is longer than the 100 ms between ticks, so one does.
    p.running();
    p.player->Freq = 99.5;
    p.player->ScanMode = players::scanmode::kSeekUp;
    p.player->poll.StatusTick = 2;
    const auto before = p.f.clock.now();
    p.player->Timer2_Timer();
    EXPECT_EQ(p.f.clock.now() - before, std::chrono::milliseconds(130));
    // A nested tick that tuned as well would give 99.9. The radio's count is 99.7 * 20 = 1994.
    EXPECT_DOUBLE_EQ(p.player->Freq, 99.7) << "one step for the one tick";
    EXPECT_EQ(p.radio.steps, 1994);
}

// ScanMode is 1 while seeking up, 2 while seeking down, 3 while settling and 0 when idle. A step
// beyond maxfreq lands on minfreq and the other way round: 107.9 + 0.2 becomes 87.7, or 1754 radio
// steps, and from there downward 107.9, or 2158.
TEST(Playmp3Timer, TheFmSeekWrapsAtTheBandEdgesAndSettlesOnAStereoStation) {
    StatusFixture p;
    core::Settings& s = core::settings();
    s.minfreq = 87.7;
    s.maxfreq = 107.9;
    s.frequencyincr = 0.2f;
    p.at(12, 0, 0);
    p.player->MediaType = 1;

    p.player->Freq = 107.9;
    p.player->ScanMode = 1;
    p.player->poll.StatusTick = 2;
    p.player->Timer2_Timer();
    EXPECT_DOUBLE_EQ(p.player->Freq, 87.7);
    EXPECT_EQ(p.radio.steps, 1754);
    EXPECT_EQ(p.player->ScanMode, 1) << "no stereo: the seek goes on";
    EXPECT_EQ(testsupport::title(*p.player), "FM 87.70 MHz");
    EXPECT_FALSE(p.radio.isOpen) << "closed after every tick";

    p.player->ScanMode = 2;
    p.player->poll.StatusTick = 2;
    p.player->Timer2_Timer();
    EXPECT_DOUBLE_EQ(p.player->Freq, 107.9);
    EXPECT_EQ(p.radio.steps, 2158);

    p.radio.inStereo = true;  // a stereo station stops the seek...
    p.player->poll.StatusTick = 2;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->ScanMode, 3);
    EXPECT_EQ(p.player->lblBitRate.caption(), "Stereo");
    p.player->poll.StatusTick = 2;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->lblBitRate.caption(), "") << "...and the flag is not read while it settles";
    // About three seconds after the station was found the settling is over, and the same tick that
    // returns to ScanMode 0 reads the stereo flag again.
    p.at(12, 0, 3);
    p.player->poll.StatusTick = 2;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->ScanMode, 0);
    EXPECT_EQ(p.player->lblBitRate.caption(), "Stereo");

    p.radio.present = false;  // a tuner that does not open: no flag, still closed
    p.player->poll.StatusTick = 2;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->lblBitRate.caption(), "");
}

// Times of day restart at 0 at midnight, so a plain difference from 23:59:58 would turn hugely
// negative and neither the settling nor the volume overlay would ever end.
TEST(Playmp3Timer, IntervalsRunOnAcrossMidnight) {
    StatusFixture p;
    p.at(23, 59, 58);
    p.player->VolShownAt = p.player->timeOfDaySeconds();
    p.player->Vol.setVisible(true);
    p.player->MediaType = 1;
    p.player->ScanMode = 3;
    p.player->ScanTweakTimeout = p.player->timeOfDaySeconds();
    p.running();
    p.ticks(25);  // 0:00:00.5
    EXPECT_TRUE(p.player->Vol.visible());
    EXPECT_EQ(p.player->ScanMode, 3);
    p.ticks(40);  // 0:00:04.5
    EXPECT_EQ(p.player->ScanMode, 0) << "the settle state ends after midnight too";
    p.ticks(20);
    EXPECT_FALSE(p.player->Vol.visible()) << "the volume overlay goes after midnight too";

    // Over midnight: 86400 - 86399 + 3 = 4. A negative start, as in the next line, is plain
    // subtraction: 30 + 65 = 95.
    EXPECT_EQ(players::secondsBetween(86399, 3), 4);
    EXPECT_EQ(players::secondsBetween(-65, 30), 95);
    EXPECT_EQ(players::secondsBetween(100, 105.5), 5.5);
}

// The FM time shows the count before raising it, so 75 reads 1:15 and leaves 76. With XM time off
// the caption is not touched, and the FM text stays; with it on but nothing to show, the caption
// is emptied.
TEST(Playmp3Timer, TheFmTimeCountsPollsAndXmTimeIsLeftAloneWhenOff) {
    StatusFixture p;
    core::Settings& s = core::settings();
    p.player->MediaType = 1;
    p.player->RadioCount = 75;
    p.player->poll.StatusTick = 10;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->TrackTimeLabel.caption(), "RadioTime: 1:15");
    EXPECT_EQ(p.player->RadioCount, 76);

    p.player->MediaType = 2;
    s.showXMTime = false;
    p.player->poll.StatusTick = 10;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->TrackTimeLabel.caption(), "RadioTime: 1:15");
    s.showXMTime = true;  // no receiver form: no song time
    p.player->poll.StatusTick = 10;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->TrackTimeLabel.caption(), "");
}

TEST(Playmp3Timer, RequestsLeftForTheTickAndAFailingActionThatIsLoggedWhileTheTickGoesOn) {
    StatusFixture p;
    core::Settings& s = core::settings();
    p.player->bUnHookMouse = true;
    p.player->ReDrawAllBlits = true;
    p.player->poll.StatusTick = 2;
    p.player->Timer2_Timer();
    EXPECT_FALSE(p.player->bUnHookMouse) << "the hook removal lives for one tick";
    // The call above was already the first tick with the redraw pending, hence the start at 2.
    // Twenty ticks only count; the one after them redraws and resets both fields.
    for (int tick = 2; tick <= 20; ++tick) {
        p.player->poll.StatusTick = 2;
        p.player->Timer2_Timer();
    }
    EXPECT_TRUE(p.player->ReDrawAllBlits);
    EXPECT_EQ(p.player->ReDrawAllBlitsCount, 20);
    p.player->poll.StatusTick = 2;
    p.player->Timer2_Timer();
    EXPECT_FALSE(p.player->ReDrawAllBlits) << "the redraw on the 21st tick";
    EXPECT_EQ(p.player->ReDrawAllBlitsCount, 0);

    s.CurrentForm = "playmp3";
    p.player->FrontRoundsLeft = 2;
    // The rounds go down on the housekeeping pass, so StatusTick has to be 1 here.
    p.player->poll.StatusTick = 1;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->FrontRoundsLeft, 1);

    s.ActiveSkin = "x";  // no skin folder: the redraw fails...
    p.player->ReDrawAllBlits = true;
    // A count of 20 makes the very next tick the one that redraws, and so the one that fails. The
    // held volume button shows that the work after the failure is still done.
    p.player->ReDrawAllBlitsCount = 20;
    p.player->heldTouch.HeldButton = 1;
    p.player->poll.StatusTick = 2;
    p.player->Timer2_Timer();
    EXPECT_NE(p.log().find("PlayMp3.Timer2.Timer has errored! -"), std::string::npos);
    EXPECT_EQ(p.player->poll.StatusTick, 3) << "...and the tick goes on";
    EXPECT_EQ(p.rec->calls, (Texts{"VolUp"}));
}

}  // namespace
