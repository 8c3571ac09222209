// The player in its two radio modes as the driver sees them with the
// default skin: FM on the simulated tuner with a few presets, and XM on a
// channel table of the simulated receiver's line-up with the program's own
// logos. With DX_UPDATE_SCREENSHOTS set they also replace those in
// docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RadioFixture.h"
#include "core/ini.h"
#include "radio/xmlogo.h"
#include "shell/mainmenu/drivolantix.h"

namespace {

namespace fs = std::filesystem;
using testsupport::radio::RadioFixture;

std::string sizeName(ui::Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

void keep(RadioFixture& p, const std::string& name) {
    p.f.desktop.repaintNow();
    ASSERT_TRUE(p.f.desktop.saveScreenshot(testsupport::artifact(name)));
    const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
    if (update != nullptr && *update != '\0') {
        ASSERT_TRUE(p.f.desktop.saveScreenshot(fs::path(DX_DOCS_SCREENSHOTS_DIR) / name));
    }
}

class RadioScreenshots : public ::testing::TestWithParam<ui::Size> {
protected:
    // The player in front, as the main menu's radio icon leaves it.
    static void show(RadioFixture& p) {
        core::Settings& s = core::settings();
        s.ShowSelBar = true;
        s.numberedList = true;
        shell::menuForm(*p.forms).DoLayout();
        p.player->DoLayout();
        p.player->ReShow();
    }
};

TEST_P(RadioScreenshots, FMWithPresets) {
    RadioFixture p(GetParam());
    core::Settings& s = core::settings();
    s.minfreq = 87.7;
    s.maxfreq = 107.9;
    s.frequencyincr = 0.2f;
    p.f.folder.write("presets.lst",
                     "88.1:Classic Drive\r\n92.3:City News\r\n96.5:Demo FM\r\n100.7:Highway\r\n"
                     "103.3:Night Jazz\r\n104.1:Coast Rock\r\n");
    p.radio.stereoStations = {1930, 2014, 2066};
    core::WriteINI(core::settingsFile(), "dlink_tuner", "currentfreq", "100.7");
    show(p);
    p.player->SwitchToFM();
    // A seek up from 100.7 stops on the stereo station 103.3, a preset: its
    // row is marked, and the flag shows once the seek has settled.
    p.player->MoveAhead();
    p.ticks(60);
    ASSERT_EQ(p.player->MediaType, shell::mediatype::kFmRadio) << p.log();
    EXPECT_EQ(p.player->UCListBox.ilistCount, 6);
    EXPECT_EQ(p.player->UCST.Text(), "FM 103.30 MHz");
    EXPECT_EQ(p.player->lblBitRate.caption(), "Stereo");
    EXPECT_EQ(p.player->UCListBox.CurrentSong, 4);
    keep(p, "player-fm-" + sizeName(GetParam()) + ".png");
}

TEST_P(RadioScreenshots, XMOnTheLineUp) {
    RadioFixture p(GetParam());
    fs::copy(fs::path(DX_ASSETS_DIR) / "program" / "COMMON", p.f.folder.path() / "COMMON",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    struct Channel {
        int16_t number;
        const char *name, *category, *artist, *title;
    };
    // The simulated receiver's line-up.
    const Channel lineup[] = {
        {1, "Preview", "Preview", "XM Satellite", "Channel Guide"},
        {5, "Fifties Gold", "Decades", "The Crestones", "Summer Lane"},
        {12, "Highway Songs", "Country", "Dale Morrow", "Long Gravel Road"},
        {20, "Jazz Corner", "Jazz", "Ella Brooks Trio", "Blue Avenue"},
        {33, "Open Road", "Rock", "The Overpass", "Night Drive"},
        {47, "Talk Now", "Talk", "Morning Panel", "Live Call-In"},
    };
    for (const Channel& c : lineup) {
        p.table.channels[c.number] = core::XMChannel{c.name, c.artist, c.title, c.category, true, {}};
        EXPECT_NE(radio::GetXMLogo(c.number).find(radio::XMLogoStem(c.name)), std::string::npos)
            << c.name << " has a logo of its own";
    }
    core::WriteINI(core::settingsFile(), "xmpcr_tuner", "CurrentChannel", "12");
    show(p);
    p.player->SwitchToXM();
    p.xm->xmChannel = 12;
    p.player->UpdateChanInfo(12, true);
    p.ticks(10);
    ASSERT_EQ(p.player->MediaType, shell::mediatype::kXmRadio) << p.log();
    EXPECT_EQ(p.player->UCListBox.ilistCount, 6);
    EXPECT_EQ(p.player->lblBitRate.caption(), "XM12 - Highway Songs");
    keep(p, "player-xm-" + sizeName(GetParam()) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Screens, RadioScreenshots,
                         ::testing::Values(ui::Size{800, 480}, ui::Size{1280, 720}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
