#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RadioFixture.h"
#include "StatusFixture.h"
#include "platform/event/Timer.h"
#include "platform/runtime/Locale.h"

namespace {

using testsupport::title;
using testsupport::radio::Calls;
using testsupport::radio::RadioFixture;
using Actions = std::vector<std::string>;

struct FMFixture : RadioFixture {
    FMFixture() {
        core::Settings& s = core::settings();
        s.minfreq = 87.7;
        s.maxfreq = 107.9;
        s.frequencyincr = 0.2f;
        f.folder.write("presets.lst", "96.5:Demo FM\r\n100.7:Highway\r\n");
        calls.clear();
    }
};

TEST(Playmp3FM, SwitchToFMTunesTheStoredFrequencyAndListsThePresets) {
    struct Case {
        const char* stored;
        double mhz;
        const char* tuned;
        bool logged;
    };
    const Case cases[] = {
        {"96.5", 96.5, "frequency 1930", false},
        {"96,5", 96.5, "frequency 1930", false},
        {"100.7", 100.7, "frequency 2014", false},
        {"abc", 87.7, "frequency 1754", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        FMFixture p;
        core::WriteINI(core::settingsFile(), "dlink_tuner", "currentfreq", c.stored);
        p.player->MediaType = shell::mediatype::kPlayerProgram;
        p.player->SwitchToFM();
        EXPECT_EQ(p.player->MediaType, shell::mediatype::kFmRadio);
        EXPECT_DOUBLE_EQ(p.player->Freq, c.mhz);
        EXPECT_TRUE(core::settings().FMRadioOn);
        EXPECT_EQ(p.radio.actions, (Actions{"open", "power on", c.tuned, "close"}));
        EXPECT_EQ(p.player->PlaylistTitle, "D-Link FM Radio");
        EXPECT_EQ(p.player->PlaylistFile, p.f.folder.file("presets.lst"));
        EXPECT_EQ(p.player->UCListBox.ilistCount, c.mhz == 87.7 ? 3 : 2)
            << "an unlisted frequency gets a row";
        EXPECT_EQ(p.log().find("is not a number") != std::string::npos, c.logged) << p.log();
        // Loaded screens hear of the station (and again from the list's tuned row).
        ASSERT_GE(p.calls.size(), 2u);
        EXPECT_EQ(Calls(p.calls.begin(), p.calls.begin() + 2),
                  (Calls{"frmGPS.SetfrmGPSText", "ExtAppTools.SetExtAppText"}));
    }
}

TEST(Playmp3FM, WithoutATunerFMIsEnteredAndSaysSo) {
    FMFixture p;
    p.radio.present = false;
    core::WriteINI(core::settingsFile(), "dlink_tuner", "currentfreq", "96.5");
    p.player->SwitchToFM();
    EXPECT_EQ(p.player->MediaType, shell::mediatype::kFmRadio);
    EXPECT_FALSE(core::settings().FMRadioOn);
    EXPECT_EQ(p.radio.actions, (Actions{"open refused", "close"}));
    EXPECT_EQ(p.player->artistlabel.caption(), "FM tuner not found");
    EXPECT_NE(p.log().find("FM tuner not found"), std::string::npos);
    EXPECT_EQ(p.player->UCListBox.ilistCount, 2);

    // The tuning steps then change nothing.
    p.player->FineTuneUp();
    EXPECT_DOUBLE_EQ(p.player->Freq, 96.5);
}

TEST(Playmp3FM, TuningStepsShowTheNewFrequencyAndTellTheLoadedScreens) {
    FMFixture p;
    core::settings().FMRadioOn = true;
    p.player->MediaType = shell::mediatype::kFmRadio;
    p.player->Freq = 107.9;
    p.player->FineTuneUp();
    EXPECT_DOUBLE_EQ(p.player->Freq, 87.7);
    EXPECT_EQ(p.radio.actions, (Actions{"open", "frequency 1754", "close"}));
    EXPECT_EQ(title(*p.player), "FM 87.70 MHz");
    EXPECT_EQ(p.calls, (Calls{"frmGPS.SetfrmGPSText", "ExtAppTools.SetExtAppText"}));
}

// A seek or a fine tuning step that lands on a listed station marks and
// selects its row, as the list follows the track in files mode; the heading
// keeps the tuned frequency, and the stereo flag shows once a seek has
// settled. The favourite then names the station and, listed, writes nothing.
TEST(Playmp3FM, TuningOntoAListedStationFollowsItsRow) {
    for (const bool seek : {true, false}) {
        SCOPED_TRACE(seek ? "seek" : "fine tuning");
        FMFixture p;
        const std::string presets = "96.5:Demo FM\r\n100.7:Highway\r\n103.3:Night Jazz\r\n";
        p.f.folder.write("presets.lst", presets);
        p.radio.stereoStations = {1930, 2014, 2066};
        core::WriteINI(core::settingsFile(), "dlink_tuner", "currentfreq", seek ? "100.7" : "103.1");
        p.player->SwitchToFM();
        p.player->Timer2.setEnabled(true);
        seek ? p.player->MoveAhead() : p.player->FineTuneUp();
        p.ticks(60);
        EXPECT_DOUBLE_EQ(p.player->Freq, 103.3);
        EXPECT_EQ(title(*p.player), "FM 103.30 MHz");
        EXPECT_EQ(p.player->artistlabel.caption(), "");
        EXPECT_EQ(p.player->lblBitRate.caption(), "Stereo");
        EXPECT_EQ(p.player->UCListBox.CurrentSong, 2);
        EXPECT_EQ(p.player->UCListBox.selectedItem(), 2);
        EXPECT_EQ(p.player->ilistSel, 2);

        std::string notice;  // near the end of its second, the status timer running
        event::Timer look(p.f.loop, [&] {
            if (notice.empty()) {
                notice = p.player->Label1.caption();
            }
        });
        look.setInterval(900);
        look.setEnabled(true);
        p.player->AddFavKBIR();
        EXPECT_EQ(notice, "ADDING: Night Jazz");
        EXPECT_EQ(p.f.folder.read("presets.lst"), presets);
    }
    // A station that is not listed leaves the rows as they were.
    FMFixture p;
    core::WriteINI(core::settingsFile(), "dlink_tuner", "currentfreq", "100.7");
    p.player->SwitchToFM();
    p.player->FineTuneUp();
    EXPECT_DOUBLE_EQ(p.player->Freq, 100.9);
    EXPECT_EQ(p.player->UCListBox.CurrentSong, 1);
    EXPECT_EQ(p.player->UCListBox.selectedItem(), 1);
}

TEST(Playmp3FM, TurnOffRadioStoresTheFrequencyWithAPoint) {
    FMFixture p;
    runtime::LocaleInfo german = runtime::userLocale();
    german.decimalSeparator = ",";
    runtime::ScopedLocale locale(german);
    core::settings().FMRadioOn = true;
    p.player->Freq = 101.3;
    p.player->TurnOffRadio();
    EXPECT_EQ(p.radio.actions, (Actions{"open", "power off", "close"}));
    EXPECT_EQ(p.setting("dlink_tuner", "currentfreq"), "101.3");
    p.player->SwitchToFM();
    EXPECT_DOUBLE_EQ(p.player->Freq, 101.3);
}

}  // namespace

namespace {

// A station added under a comma locale is written with a point; lines an
// earlier add wrote with a comma are read too. Either way the station is
// listed, a tap tunes it, and adding it again writes nothing.
TEST(Playmp3FM, AStationAddedUnderACommaLocaleListsTunesAndIsAddedOnce) {
    struct Case {
        const char* earlier;  // the station's line already in presets.lst
        const char* row;      // its row once added
        const char* listed;   // its row listed from the file
    };
    const Case cases[] = {{"", "101.5MHz", "101.5 MHz"}, {"101,5:101,5 MHz\r\n", "101,5 MHz", "101,5 MHz"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        FMFixture p;
        runtime::ScopedLocale comma(runtime::LocaleInfo::commaDecimal());
        const std::string presets = std::string("96.5:Demo FM\r\n100.7:Highway\r\n") + c.earlier;
        p.f.folder.write("presets.lst", presets);
        core::WriteINI(core::settingsFile(), "dlink_tuner", "currentfreq", "100.7");
        p.player->SwitchToFM();
        p.player->Freq = 101.5;  // tuned by a seek
        p.player->AddToFavorites();
        EXPECT_EQ(p.f.folder.read("presets.lst"), *c.earlier ? presets : presets + "101.5:101.5 MHz\r\n");
        p.player->AddToFavorites();
        EXPECT_EQ(p.f.folder.read("presets.lst"), *c.earlier ? presets : presets + "101.5:101.5 MHz\r\n");

        const int32_t row = 2;
        ASSERT_EQ(p.player->UCListBox.ilistCount, 3);
        EXPECT_EQ(p.player->UCListBox.GetArtistListusercontrol(row), c.row);
        p.player->Freq = 96.5;
        p.player->UCListBox.SelectItem(row);
        p.radio.actions.clear();
        p.player->runok();
        EXPECT_DOUBLE_EQ(p.player->Freq, 101.5);
        EXPECT_EQ(p.radio.actions, (Actions{"open", "frequency 2030", "close"}));
        EXPECT_TRUE(p.f.folder.messageBox().shown().empty()) << p.log();

        // Listed again from the file, the station is still there once.
        p.player->LoadPlaylist();
        EXPECT_EQ(p.player->UCListBox.ilistCount, 3);
        EXPECT_EQ(p.player->UCListBox.GetArtistListusercontrol(row), c.listed);
        EXPECT_EQ(p.player->UCListBox.selectedItem(), row);
    }
}

}  // namespace
