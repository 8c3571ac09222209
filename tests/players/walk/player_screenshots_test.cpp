// The audio player as the driver sees it with the default skin, at the two
// screen sizes the README shows: a queue of songs playing one with a cover
// in its tag, and a queue of CD tracks (the songs made with ffmpeg); and
// the loading picture on black that shows while it opens over the main
// menu, every screen of the opening looked at. The pictures go to the
// build's artifacts; with DX_UPDATE_SCREENSHOTS set in the environment they
// also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "TestMedia.h"
#include "platform/event/Timer.h"
#include "playerlink/protocol.h"
#include "shell/mainmenu/drivolantix.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PlayerFixture;

std::string sizeName(ui::Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Saves a screen to the artifacts, and to docs/screenshots when asked.
void keep(const ui::Image& screen, const std::string& name) {
    ASSERT_TRUE(ui::savePng(screen, testsupport::artifact(name)));
    const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
    if (update != nullptr && *update != '\0') {
        ASSERT_TRUE(ui::savePng(screen, fs::path(DX_DOCS_SCREENSHOTS_DIR) / name));
    }
}

void keep(PlayerFixture& p, const std::string& name) {
    p.f.desktop.repaintNow();
    keep(p.f.desktop.screenImage(), name);
}

// Pixels that are neither black nor the same as their neighbour's in a
// box of the screen: something is drawn there.
int busyPixels(const ui::Image& frame, const ui::Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; y += 2) {
        for (int x = r.x + 2; x < r.x + r.width; x += 2) {
            const ui::Color c = frame.pixel(x, y), before = frame.pixel(x - 2, y);
            n += (c.red() + c.green() + c.blue() > 30 && !(c == before)) ? 1 : 0;
        }
    }
    return n;
}

class PlayerScreenshots : public ::testing::TestWithParam<ui::Size> {
protected:
    void SetUp() override {
        if (!testmedia::available()) {
            GTEST_SKIP() << "no ffmpeg to make the songs";
        }
    }
    // Enters the player on the queue and lets the status timer read the
    // player program for a few seconds.
    void play(PlayerFixture& p, const std::string& queue, const std::string& title, int16_t trackNo,
              int32_t serial) {
        p.f.folder.write("dx_audio.m3u", queue);
        // As the default settings file has them, with the list arrows the
        // main menu's layout loads at start-up.
        core::settings().ShowSelBar = true;
        core::settings().numberedList = true;
        p.start();
        shell::menuForm(*p.forms).DoLayout();
        p.player->DoLayout();
        p.dxamp.state = dxamp::kStatePlaying;
        p.dxamp.positionMs = 95000;
        p.dxamp.lengthS = 150;
        p.dxamp.entries = 6;
        p.player->MediaType = shell::mediatype::kPlayerProgram;
        p.player->PlaylistFile = p.queuePath();
        p.player->PlaylistTitle = title;
        p.player->TrackNo = trackNo;
        p.player->VolumeSerial = serial;
        p.player->DidSwitchPlaylist = true;
        p.dxamp.listPosition = trackNo - 1;
        p.player->ReShow();
        p.ticks(35);
    }
};

TEST_P(PlayerScreenshots, SongsWithACover) {
    PlayerFixture p(GetParam());
    const fs::path cover = p.f.folder.path() / "cover.jpg";
    ASSERT_TRUE(testmedia::cover(cover));
    std::string queue = "# Road Trip\r\n";
    int track = 0;
    for (const char* title : {"Morning", "Highway", "Diner", "Overpass", "Long Road", "Evening"}) {
        ++track;
        testmedia::Song song{title, "The Night Drivers", "Road", track, 1, 330 + 40 * track};
        if (track == 5) {
            song.cover = cover;
        }
        const fs::path file = p.media() / "Road" / (std::to_string(track) + " " + title + ".mp3");
        ASSERT_TRUE(testmedia::mp3(file, song));
        queue += file.string() + "\r\n";
    }
    play(p, queue, "Road_Trip", 5, -1);
    ASSERT_EQ(p.player->ilistSel, 4) << p.log();
    keep(p, "player-" + sizeName(GetParam()) + ".png");
    EXPECT_GT(busyPixels(p.f.desktop.frame(), p.player->imgCoverArt.visibleRect()), 200)
        << "the cover is drawn";
}

TEST_P(PlayerScreenshots, ACdList) {
    PlayerFixture p(GetParam());
    core::settings().CDDriveLetter = "/media/cdrom0/";
    p.f.machine.drives.add("/media/cdrom0/", drives::DriveType::Optical, 0x1A2B3C4D);
    std::string queue;
    for (int t = 1; t <= 12; ++t) {
        queue += "/media/cdrom0/Track" + std::string(t < 10 ? "0" : "") + std::to_string(t) + ".cda\r\n";
    }
    play(p, queue, "Audio CD", 3, 0x1A2B3C4D);
    ASSERT_EQ(p.player->ilistSel, 2) << p.log();
    keep(p, "player-cd-" + sizeName(GetParam()) + ".png");
}

// Every screen shown while the player opens over the main menu, and the
// one that shows its curtain (the loading picture on black), kept.
class PlayerOpening : public ::testing::TestWithParam<ui::Size> {};

TEST_P(PlayerOpening, TheMenuGivesWayToTheLoadingPictureOnBlack) {
    PlayerFixture p(GetParam());
    p.f.folder.write("media/a.mp3", "not really audio");
    p.f.folder.write("dx_audio.m3u", (p.media() / "a.mp3").string() + "\r\n");
    p.start();
    shell::drivolantix& menu = shell::menuForm(*p.forms);
    menu.DoLayout();
    menu.LoadSelections();
    menu.Show();
    p.player->DoLayout();
    p.dxamp.state = dxamp::kStatePlaying;
    p.dxamp.entries = 1;
    p.player->MediaType = shell::mediatype::kPlayerProgram;
    p.player->PlaylistFile = p.queuePath();
    p.player->TrackNo = 1;
    p.player->DidSwitchPlaylist = true;

    std::vector<ui::Image> seen;
    event::Timer watch(p.f.loop, [&] { seen.push_back(p.f.desktop.screenImage()); });
    watch.setInterval(1);
    watch.setEnabled(true);
    p.player->ReShow();
    watch.setEnabled(false);
    ASSERT_TRUE(p.player->FormIsLoadedCompletely) << p.log();
    ASSERT_FALSE(seen.empty());

    const ui::Size size = GetParam();
    const ui::Rect picture = p.player->imgLoading.rect();
    ASSERT_FALSE(picture.empty());
    const ui::Image* curtain = nullptr;
    int paleScreens = 0;
    for (const ui::Image& screen : seen) {
        int pale = 0;
        for (int y = 0; y < size.height; y += 4) {
            for (int x = 0; x < size.width; x += 4) {
                const ui::Color c = screen.pixel(x, y);
                pale += std::min({c.red(), c.green(), c.blue()}) >= 160 ? 1 : 0;
            }
        }
        // A fifth of the screen pale is no text: a blank screen.
        paleScreens += pale > size.width * size.height / 16 / 5 ? 1 : 0;
        const bool black = screen.pixel(0, 0) == ui::Color::black() &&
                           screen.pixel(size.width - 1, size.height - 1) == ui::Color::black() &&
                           screen.pixel(picture.x - 1, picture.y + picture.height / 2) == ui::Color::black();
        if (black && busyPixels(screen, picture) > 100) {
            curtain = &screen;
        }
    }
    EXPECT_EQ(paleScreens, 0) << "of " << seen.size() << " screens";
    ASSERT_NE(curtain, nullptr) << "the curtain shows while the player opens";
    keep(*curtain, "player-opening-" + sizeName(size) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerOpening, ::testing::Values(ui::Size{800, 480}, ui::Size{1280, 720}),
                         [](const auto& info) { return sizeName(info.param); });

INSTANTIATE_TEST_SUITE_P(Screens, PlayerScreenshots,
                         ::testing::Values(ui::Size{800, 480}, ui::Size{1280, 720}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
