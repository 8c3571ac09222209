// The demo that scripts/run lays out (the real demo maker), walked on the
// real front end on a virtual X server at 1280 x 720, with the real audio
// player program and libmpv (null audio): the artists, an album in track
// order, the genres, a song with its cover in the player, and the Video
// icon into a playing clip with the player's bars; the demo's DVD sits in a
// simulated drive. The screens go to the
// build's artifacts; with DX_UPDATE_SCREENSHOTS set in the environment they
// also replace those in docs/screenshots (the README's first row).
//
// The front end runs in a child process made from this very program (run
// again with --front-end); a probe in it writes what the screens show to a
// file that the walk reads, and every touch and key goes through the X
// server.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "VideoProbe.h"
#include "VideoWalk.h"
#include "platform/drives/SimDrives.h"
#include "shell/startup/shellforms.h"

namespace {

using namespace videowalk;

constexpr int kWidth = 1280, kHeight = 720;

// The audio player's lines of the probe: loaded and in front, the artist
// line and where its cover box sits on screen.
void playerLines(std::ostream& o) {
    videoprobe::movieLines(o);
    auto* player = dynamic_cast<players::playmp3*>(ui::forms().find(core::form::kAudioPlayer));
    o << "a=" << (player != nullptr && player->FormIsLoadedCompletely) << "\n";
    if (player != nullptr) {
        const ui::Rect form = player->rect(), r = player->imgCoverArt.visibleRect();
        o << "a.artist=" << player->artistlabel.caption() << "\na.cover=" << form.x + r.x << " "
          << form.y + r.y << " " << r.width << " " << r.height << "\n";
    }
}

// Pixels of a box of the screen that differ from their neighbour's and are
// not black: something is drawn there.
int busyPixels(const ui::Image& frame, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; y += 2) {
        for (int x = x0 + 2; x < x0 + w; x += 2) {
            const ui::Color c = frame.pixel(x, y), before = frame.pixel(x - 2, y);
            n += (c.red() + c.green() + c.blue() > 30 && !(c == before)) ? 1 : 0;
        }
    }
    return n;
}

class DemoWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new testsupport::XvfbServer("1280x720x24"); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        if (!testsupport::haveFfmpeg()) {
            GTEST_SKIP() << "no ffmpeg to make the demo's media";
        }
        if (!server_->running()) {
            GTEST_SKIP() << "no virtual X server: " << server_->why();
        }
        // The demo maker writes its own settings, as on a first scripts/run.
        const int32_t pid = process::start({DX_MAKE_DEMO, {installed.path().string()}, installed.path(), {}});
        ASSERT_TRUE(process::waitUntil([pid] { return !process::isRunning(pid); }, 120s));
        ASSERT_TRUE(fs::exists(installed.path() / "media" / "Videos" / "Test Pattern.avi"));
        // As scripts/run does on a machine without an optical drive.
        const std::string drives = "/media/cdrom0=" + (installed.path() / "dvd").string();
        ::setenv(drives::kSimulatedDrivesVariable, drives.c_str(), 1);
        program_.emplace(installed, server_->display());
        ASSERT_TRUE(program_->started());
        walk_.emplace(installed.path() / librarywalk::kStateFile, server_->display());
        ASSERT_TRUE(walk_->connected());
        const Shown menu = walk_->until(
            [](const Shown& s) { return s["front"] == core::form::kMainMenu && s["db"] == "4"; }, 90s);
        ASSERT_EQ(menu["db"], "4") << menu.dump() << program_->errors() << installed.read("debug.log");
    }

    void TearDown() override { ::unsetenv(drives::kSimulatedDrivesVariable); }

    // The middle of a tile of the shipped skin's menu, laid out for 800 x
    // 480 and stretched to the screen.
    void touchTile(int icon) {
        const auto& t = librarywalk::kTiles[icon - 1];
        walk_->touch((t[0] + t[2] / 2) * kWidth / 800, (t[1] + t[3] / 2) * kHeight / 480);
    }
    Shown go(const Shown& from, const std::string& row, const std::string& heading) {
        EXPECT_TRUE(walk_->touchRow(from, row)) << "no row \"" << row << "\" on screen\n" << from.dump();
        const Shown s =
            walk_->until([&](const Shown& now) { return now.library(heading) && now.rows != from.rows; });
        EXPECT_TRUE(s.library(heading)) << "after \"" << row << "\"\n" << s.dump() << program_->errors();
        return s;
    }
    Shown mainMenu() {
        walk_->key(XK_Escape);
        return walk_->until(
            [](const Shown& s) { return s["front"] == core::form::kMainMenu && s["busy"] == "0"; });
    }
    Shown database() {
        touchTile(librarywalk::kLibraryTile);
        const Shown root = walk_->library("Browse By Directory ");
        EXPECT_GE(root.row("Browse CD/DVD drive"), 0) << "the demo's DVD in its drive\n" << root.dump();
        return go(root, "Browse Database", "Browse Database ");
    }
    // Keeps the screen once painted as demo-<name>-1280x720.png.
    void keep(const std::string& name) {
        const std::string file =
            "demo-" + name + "-" + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ".png";
        const ui::Image shot = walk_->paintedScreen();
        librarywalk::Walk::keep(shot, DX_ARTIFACTS_DIR, file);
        const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
        if (update != nullptr && *update != '\0') {
            librarywalk::Walk::keep(shot, DX_DOCS_SCREENSHOTS_DIR, file);
        }
    }

    static inline testsupport::XvfbServer* server_ = nullptr;
    testsupport::InstalledFolder installed{testsupport::InstalledFolder::FirstRun::ahead};
    std::optional<testsupport::FrontEndProgram> program_;
    std::optional<librarywalk::Walk> walk_;
};

TEST_F(DemoWalk, EveryScreenOfTheDemoShowsItsMedia) {
    // The artists, and an album of one in track order.
    Shown s = go(database(), "---Browse by Artist---", "Browsing by Artist ");
    EXPECT_EQ(s.texts(), (std::vector<std::string>{"<...>", "(Unknown Artist)", "Café Quartet", "Demo Band",
                                                   "Northern Lights", "The Night Drivers"}))
        << s.dump();
    keep("artists");
    s = go(go(s, "Demo Band", "Artist: Demo Band"), "---List Albums---", "Albums of: Demo Band");
    s = go(s, "First Light", "Demo Band - First Light");
    ASSERT_EQ(s.texts().size(), 4u) << s.dump();
    EXPECT_NE(s.texts()[1].find("Morning"), std::string::npos) << s.dump();
    EXPECT_NE(s.texts()[2].find("Highway"), std::string::npos);
    EXPECT_NE(s.texts()[3].find("Tunnel"), std::string::npos);
    keep("album");

    // Its first song in the player, the cover from its tag drawn.
    ASSERT_TRUE(walk_->touchRow(s, s.texts()[1]));
    s = walk_->until([](const Shown& n) {
        return n["front"] == core::form::kAudioPlayer && n["a"] == "1" && n["busy"] == "0" &&
               n["a.artist"].find("Demo Band") != std::string::npos;
    });
    ASSERT_EQ(s["front"], core::form::kAudioPlayer) << s.dump() << program_->errors();
    int x = 0, y = 0, w = 0, h = 0;
    std::istringstream(s["a.cover"]) >> x >> y >> w >> h;
    ASSERT_GT(w * h, 0) << s.dump();
    EXPECT_TRUE(walk_->waitFor([&] { return busyPixels(walk_->screen(), x, y, w, h) > 200; }, 10s))
        << "the cover is drawn";
    keep("player");

    // The genres.
    s = mainMenu();
    ASSERT_EQ(s["front"], core::form::kMainMenu) << s.dump();
    s = go(database(), "---Browse by Genre---", "Browsing by Genre ");
    EXPECT_GE(s.texts().size(), 5u) << s.dump();
    keep("genres");

    // The Video icon: the long clip from its start, the bars brought in.
    s = mainMenu();
    touchTile(kVideoTile);
    const fs::path clip = installed.path() / "media" / "Videos" / "Test Pattern.avi";
    walk_->move(kWidth / 2, kHeight - 10);
    s = walk_->until([&](const Shown& n) {
        const auto b = n.button("Image4");
        return n["front"] == core::form::kVideoPlayer && n["v.playing"] == clip.string() &&
               n["v.state"] == "2" && n["v.frame"] == "1" && number(n["v.pos"]) >= 1 && n["v.bars"] == "1" &&
               b && b->shown;
    });
    ASSERT_EQ(s["v.playing"], clip.string()) << s.dump() << program_->errors();
    EXPECT_TRUE(walk_->waitFor([&] { return showsPattern(walk_->screen()); }, 10s));
    keep("video");

    walk_.reset();
    EXPECT_EQ(program_->terminate(20s), std::optional<int>(0)) << program_->errors();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        shell::Options options;
        options.programFolder = argv[2];
        options.onStarted = [](event::EventLoop& loop) {
            new librarywalk::Probe(loop, core::appFile(librarywalk::kStateFile), playerLines);
        };
        const int code = shell::RunFrontEnd(options, shell::withShellForms(videoprobe::shippedScreens()));
        // The probe's loop has gone with the front end: end here, without
        // taking the probe down after it.
        std::fflush(nullptr);
        ::_exit(code);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
