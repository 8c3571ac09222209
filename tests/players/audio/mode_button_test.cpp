/*
 * Presses the player's mode button and checks the mode it lands in, the picture it shows, what was
 * asked of the tuner and the receiver, and the busy flag. The fixture first fills the shared
 * settings and writes the preset and queue files, since the enabled radios, the first radio and
 * the presence of a queue decide where a press leads. Tests that look at the recorded requests
 * start from empty lists, so what they find came from the presses they make afterwards. Modes 1, 2
 * and 3 are FM, XM and audio files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "RadioFixture.h"
#include "layout/skinfo.h"
#include "platform/event/Timer.h"

namespace {

using testsupport::radio::Calls;
using testsupport::radio::RadioFixture;
using Actions = std::vector<std::string>;

// Compares pixels with the skin file rather than a file name, so it tests what is really
// displayed. The sizes are compared first, which also keeps every pixel read inside both images. A
// skin file that cannot be loaded counts as not shown.
bool shows(const players::playmp3& player, const char* file) {
    const auto expected = ui::Picture::load(layout::SkinFile(file));
    const ui::Picture& shown = player.TSRadio2MP3Btn.picture();
    if (!expected || shown.width() != expected->width() || shown.height() != expected->height()) {
        return false;
    }
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.image().pixel(x, y).argb != expected->image().pixel(x, y).argb) {
                return false;
            }
        }
    }
    return true;
}

// Both radios, a saved play queue, presets and a powered receiver.
struct ButtonFixture : RadioFixture {
    // A firstRadio of 0 puts FM first and 1 puts XM first; any other value matches neither radio.
    // The values go into the shared settings, so they must be in place before the first press.
    explicit ButtonFixture(int32_t firstRadio, bool xmOn = true, bool fmOn = true) {
        core::Settings& s = core::settings();
        s.XMEnabled = xmOn;
        s.DlinkEnabled = fmOn;
        s.FirstRadioType = firstRadio;
        s.minfreq = 87.7;
        s.maxfreq = 107.9;
        f.folder.write("presets.lst", "96.5:Demo FM\r\n");
        core::WriteINI(core::settingsFile(), "dlink_tuner", "currentfreq", "96.5");
        // A header without any song is enough here: the press needs the queue file to exist, and
        // removing it is what keeps a later test in the radio mode.
        f.folder.write("dx_audio.m3u", "#EXTM3U\r\n");
        xm->powerOn = true;
        player->MediaType = shell::mediatype::kPlayerProgram;
        // Comes last so that requests recorded during the set-up are not taken for the work of a
        // press.
        calls.clear();
    }
};

TEST(Playmp3ModeButton, PressesWalkTheRadiosAndTheButtonShowsTheNextMode) {
    struct Step {
        int32_t mode;
        const char* picture;
    };
    struct Case {
        const char* name;
        int32_t first;
        bool xm, fm;
        std::vector<Step> presses;
    };
    // The picture announces where the next press will go, not where this one went: with FM first,
    // the press that enters mode 1 shows xm.gif and the next one enters mode 2. In the last case
    // XM is named first but disabled, so it is skipped and the presses alternate between 1 and 3.
    const Case cases[] = {
        {"FM first", 0, true, true, {{1, "xm.gif"}, {2, "player.gif"}, {3, "fm.gif"}}},
        {"XM first", 1, true, true, {{2, "fm.gif"}, {1, "player.gif"}, {3, "xm.gif"}}},
        {"only FM", 1, false, true, {{1, "player.gif"}, {3, "fm.gif"}, {1, "player.gif"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonFixture p(c.first, c.xm, c.fm);
        for (const Step& step : c.presses) {
            p.player->TSRadio2MP3Btn_Click();
            EXPECT_EQ(p.player->MediaType, step.mode);
            EXPECT_TRUE(shows(*p.player, step.picture)) << step.picture;
            // A flag left up would make the next press of this loop do nothing.
            EXPECT_FALSE(core::settings().IsBusy);
            // The entry's picture agrees with the press's.
            p.player->SetPlayerButton();
            EXPECT_TRUE(shows(*p.player, step.picture)) << step.picture;
        }
    }
}

TEST(Playmp3ModeButton, LeavingARadioTurnsItOff) {
    ButtonFixture p(0);
    p.player->TSRadio2MP3Btn_Click();  // FM
    p.radio.actions.clear();
    p.player->TSRadio2MP3Btn_Click();  // XM
    // Guards the range below, which would run past the end of a shorter list.
    ASSERT_GE(p.radio.actions.size(), 2u);
    // Only the first two requests are compared, as the point is that FM is powered off before
    // anything else is asked of the tuner.
    EXPECT_EQ(Actions(p.radio.actions.begin(), p.radio.actions.begin() + 2), (Actions{"open", "power off"}));
    EXPECT_FALSE(core::settings().FMRadioOn);
    p.calls.clear();
    p.player->TSRadio2MP3Btn_Click();  // files
    ASSERT_FALSE(p.calls.empty());
    EXPECT_EQ(p.calls.front(), "SetStandbyXM");
}

TEST(Playmp3ModeButton, WithoutAPlayQueueTheRadioPlaysOn) {
    struct Case {
        const char* name;
        int32_t first;
        bool xm, fm;
        int presses;  // to reach the radio whose next press goes to files
        int32_t mode;
    };
    // The count of presses stops at the last radio before files: one press reaches FM when it is
    // alone, two reach XM when FM comes first.
    const Case cases[] = {
        {"only FM", 1, false, true, 1, shell::mediatype::kFmRadio},
        {"XM after FM", 0, true, true, 2, shell::mediatype::kXmRadio},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonFixture p(c.first, c.xm, c.fm);
        for (int i = 0; i < c.presses; ++i) {
            p.player->TSRadio2MP3Btn_Click();
        }
        ASSERT_EQ(p.player->MediaType, c.mode);
        ASSERT_TRUE(shows(*p.player, "player.gif"));
        // Removed only now, after the radio has been reached, so that the next press is the first
        // to find no queue.
        std::filesystem::remove(p.f.folder.path() / "dx_audio.m3u");
        p.radio.actions.clear();
        p.calls.clear();
        // Remembered instead of written as a constant because the cases differ: in the second one
        // FM has already been left for XM, which clears the flag.
        const bool fmOn = core::settings().FMRadioOn;

        p.player->TSRadio2MP3Btn_Click();
        EXPECT_EQ(p.player->MediaType, c.mode);
        EXPECT_TRUE(p.radio.actions.empty()) << "the tuner stays on";
        EXPECT_TRUE(p.calls.empty()) << "the receiver stays on";
        EXPECT_EQ(core::settings().FMRadioOn, fmOn);
        EXPECT_TRUE(shows(*p.player, "player.gif"));
        EXPECT_EQ(p.player->Label1.caption(), "You must first play an audio file before resuming.");
        EXPECT_FALSE(core::settings().IsBusy);
    }
}

TEST(Playmp3ModeButton, UnknownSituationsOnlySaveAndABusyScreenIgnoresThePress) {
    struct Case {
        const char* name;
        int32_t mode;
        int32_t first;
        bool xm, fm;
        bool busy;
    };
    // With no radio enabled, or with a first radio of 2, there is no next mode to choose, so the
    // press changes nothing but still saves. The busy case has a valid next mode, which shows that
    // the flag alone stops it.
    const Case cases[] = {
        {"neither radio", 3, 0, false, false, false},
        {"hand-edited first radio in FM", 1, 2, true, true, false},
        {"hand-edited first radio in XM", 2, 2, true, true, false},
        {"busy", 3, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonFixture p(c.first, c.xm, c.fm);
        // The mode is set directly instead of being reached by presses, so neither the tuner nor
        // the receiver has been asked for anything yet.
        p.player->MediaType = c.mode;
        core::settings().FMRadioOn = c.mode == 1;
        core::settings().IsBusy = c.busy;
        p.player->TSRadio2MP3Btn_Click();
        EXPECT_EQ(p.player->MediaType, c.mode);
        EXPECT_TRUE(p.radio.actions.empty()) << "the tuner stays as it was";
        EXPECT_TRUE(p.calls.empty()) << "the receiver stays as it was";
        EXPECT_EQ(core::settings().FMRadioOn, c.mode == 1);
        // The volume is written in whatever mode is saved, so its presence tells whether a save
        // took place.
        EXPECT_EQ(!p.setting("audio_player", "Volume").empty(), !c.busy) << "the state is saved unless busy";
        // Lowers the flag that the busy case raised by hand, before this fixture is torn down and
        // the next case begins.
        core::settings().IsBusy = false;
    }
}

TEST(Playmp3ModeButton, InputStaysBlockedUntilThePressHasEnded) {
    ButtonFixture p(0);
    // With the bar visible the press pauses and lets the event loop run; without that pause the
    // probe would never fire during the press.
    p.player->frmUpperBar.setVisible(true);
    std::vector<bool> busy;
    event::Timer probe(p.f.loop, [&] { busy.push_back(core::settings().IsBusy); });
    probe.setInterval(200);
    probe.setEnabled(true);
    p.player->TSRadio2MP3Btn_Click();
    // Stopped at once, so that no sample can be taken after the press has lowered the flag.
    probe.setEnabled(false);
    ASSERT_FALSE(busy.empty()) << "the pop-up bar's pause lets events run";
    // One sample of false is enough to fail. An empty list would pass this comparison, which is
    // why it is ruled out first.
    EXPECT_EQ(busy, std::vector<bool>(busy.size(), true));
    EXPECT_FALSE(core::settings().IsBusy);
    EXPECT_EQ(p.player->MediaType, shell::mediatype::kFmRadio);
}

}  // namespace
