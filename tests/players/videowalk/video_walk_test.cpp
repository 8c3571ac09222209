// The driver's walk through the video player on the real front end, on a
// virtual X server, with libmpv (null audio) and clips made at test time:
// the Video icon resumes the second movie of a saved list at its place;
// pause, forward and rewind; the bars in on a cursor move and out after
// about four seconds; the end of a movie plays the next and the last one
// wraps to the first; Esc leaves for the main menu with the place kept,
// which the icon resumes; the lists button leaves the movie playing behind
// the library; a video played in the library shows its frames.
//
// The front end runs in a child process made from this very program (run
// again with --front-end); a probe in it writes what the screens show to a
// file that the walk reads, and every touch, move and key goes through the
// X server.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "VideoProbe.h"
#include "VideoWalk.h"
#include "shell/startup/shellforms.h"

namespace {

using namespace videowalk;
using Clock = std::chrono::steady_clock;

std::string joinedPaths(const std::vector<fs::path>& files) {
    std::string out;
    for (const auto& f : files) {
        out += (out.empty() ? "" : "|") + f.string();
    }
    return out;
}

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

class VideoFilesWalk : public VideoWalk {
protected:
    void SetUp() override {
        if (!clips().made) {
            GTEST_SKIP() << "ffmpeg could not make the clips";
        }
    }
    // The bars in view with the buttons placed.
    Shown barsIn() const {
        return movie([](const Shown& n) {
            const auto b = n.button("Image4");
            return n["v.bars"] == "1" && b && b->shown;
        });
    }
    Shown playing(const fs::path& file, const std::function<bool(const Shown&)>& also) const {
        return movie([&](const Shown& n) {
            return n["v.playing"] == file.string() && n["v.state"] == "2" && n["v.frame"] == "1" && also(n);
        });
    }
};

TEST_F(VideoFilesWalk, TheVideoIconResumesTheListAndTheDriverWatchesThroughIt) {
    const std::vector<fs::path>& movies = clips().movies;
    // A list under a title line, left in its second movie at 12 s.
    installed.write("dx_video.m3u", "# Evening\r\n" + movies[0].string() + "\r\n" + movies[1].string() +
                                        "\r\n" + movies[2].string() + "\r\n");
    installed.setting("video_player", "SelectedMovie", "2");
    installed.setting("video_player", "CurrentPosition", "12");
    installed.setting("video_player", "PlayDVD", "False");
    installed.setting("video_player", "volumeserial", "-1");
    start();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }

    // The Video icon: the second movie, from 12 s on.
    walk_->touchTile(kVideoTile);
    Shown s = playing(movies[1], [](const Shown& n) { return number(n["v.pos"]) >= 12; });
    ASSERT_EQ(s["v.playing"], movies[1].string()) << context() << program_->errors();
    EXPECT_LT(number(s["v.pos"]), 20);
    EXPECT_EQ(s["v.opened"], movies[1].string()) << "straight to the place, no other movie opened";
    EXPECT_EQ(s["v.listpos"], "1");
    EXPECT_EQ(s["v.title"], "2 Highway") << "the database's title of the file";
    EXPECT_NE(s["v.vol"].find("Volume : "), std::string::npos) << s.dump();

    // Pause, then forward and rewind a second each with the F and R keys.
    s = barsIn();
    ASSERT_TRUE(walk_->touchButton(s, "Image4")) << s.dump();
    s = movie([](const Shown& n) { return n["v.paused"] == "1" && n["v.state"] == "1"; });
    ASSERT_EQ(s["v.state"], "1") << context();
    const double pausedAt = number(s["v.pos"]);
    walk_->key(XK_f);
    s = movie([&](const Shown& n) { return number(n["v.pos"]) >= pausedAt + 0.9; }, 5s);
    EXPECT_NEAR(number(s["v.pos"]), pausedAt + 1, 0.3) << context();
    walk_->key(XK_r);
    s = movie([&](const Shown& n) { return number(n["v.pos"]) <= pausedAt + 0.3; }, 5s);
    EXPECT_NEAR(number(s["v.pos"]), pausedAt, 0.3) << context();
    EXPECT_EQ(s["v.state"], "1") << "still paused";
    s = barsIn();
    ASSERT_TRUE(walk_->touchButton(s, "Image4"));
    s = playing(movies[1], [](const Shown& n) { return n["v.paused"] == "0"; });
    ASSERT_EQ(s["v.paused"], "0") << context();

    // Forward held: a second a tick once it repeats, and no next movie when let go.
    s = barsIn();
    const double before = number(s["v.pos"]);
    const auto pressed = Clock::now();
    hold(s, "Image5");
    s = movie([&](const Shown& n) { return number(n["v.pos"]) >= before + 8; }, 10s);
    const double took = secondsSince(pressed);
    walk_->release();
    EXPECT_GE(number(s["v.pos"]), before + 8) << context();
    EXPECT_LT(took, 5.0) << "faster than playing on";
    s = movie([](const Shown& n) { return n["v.held"] == "0"; });
    EXPECT_EQ(s["v.playing"], movies[1].string());
    EXPECT_EQ(s["v.opened"], movies[1].string());

    // The bars: a cursor resting over the picture lets them go; a move in
    // the button bar's zone slides them in, and at rest they leave again
    // after about four seconds.
    walk_->move(400, 240);
    s = movie([](const Shown& n) { return n["v.bars"] == "0"; }, 12s);
    ASSERT_EQ(s["v.bars"], "0") << context();
    walk_->move(400, 470);
    s = barsIn();
    ASSERT_EQ(s["v.bars"], "1") << context();
    const auto cameIn = Clock::now();
    walk_->keepScreen(DX_ARTIFACTS_DIR, "walk-video-bars-800x480.png");
    s = movie([](const Shown& n) { return n["v.bars"] == "0"; }, 12s);
    const double shownFor = secondsSince(cameIn);
    EXPECT_EQ(s["v.bars"], "0") << context();
    EXPECT_GE(shownFor, 3.5);
    EXPECT_LE(shownFor, 7.5);

    // The right arrow: the third movie; its end plays the first, whose end
    // plays the second again.
    walk_->key(XK_Right);
    const std::string round = joinedPaths({movies[1], movies[2], movies[0], movies[1]});
    s = playing(movies[1], [&](const Shown& n) { return n["v.opened"] == round; });
    EXPECT_EQ(s["v.opened"], round) << context();
    EXPECT_LT(number(s["v.pos"]), 10);
    EXPECT_EQ(s["v.listpos"], "1");

    // Esc: the main menu, the place kept.
    s = playing(movies[1], [](const Shown& n) { return number(n["v.pos"]) >= 1.5; });
    walk_->key(XK_Escape);
    s = walk_->until([](const Shown& n) { return n["front"] == core::form::kMainMenu && n["v"] == "0"; });
    ASSERT_EQ(s["front"], core::form::kMainMenu) << context();
    EXPECT_EQ(installed.ini("video_player", "SelectedMovie"), "2");
    EXPECT_EQ(installed.ini("video_player", "PlayDVD"), "False");
    EXPECT_EQ(installed.ini("video_player", "VolumeSerial"), "-1");
    EXPECT_FALSE(installed.ini("video_player", "Volume").empty());
    const double saved = number(installed.ini("video_player", "CurrentPosition"));
    EXPECT_GE(saved, 1.5) << installed.read("settings.ini");
    EXPECT_LT(saved, 15);

    // The icon again: the same movie at the whole second it was left at.
    walk_->touchTile(kVideoTile);
    s = playing(movies[1], [&](const Shown& n) { return number(n["v.pos"]) >= std::floor(saved); });
    ASSERT_EQ(s["v.playing"], movies[1].string()) << context();
    EXPECT_LT(number(s["v.pos"]), saved + 5);

    // The lists button: the library in front, the movie playing on behind it.
    s = barsIn();
    ASSERT_TRUE(walk_->touchButton(s, "Image7")) << s.dump();
    s = walk_->until([](const Shown& n) { return n["front"] == core::form::kLibrary && n["busy"] == "0"; });
    ASSERT_EQ(s["front"], core::form::kLibrary) << context();
    const double swappedAt = number(s["v.pos"]);
    s = walk_->until([&](const Shown& n) { return number(n["v.pos"]) >= swappedAt + 1.5; }, 10s);
    EXPECT_EQ(s["front"], core::form::kLibrary);
    EXPECT_EQ(s["v.state"], "2");
    EXPECT_EQ(s["v.playing"], movies[1].string());
    EXPECT_GE(number(s["v.pos"]), swappedAt + 1.5) << context();
    EXPECT_EQ(installed.ini("video_player", "SelectedMovie"), "2");
    walk_->keepScreen(DX_ARTIFACTS_DIR, "walk-video-swap-800x480.png");
    finish();
}

TEST_F(VideoFilesWalk, AVideoPlayedInTheLibraryShowsItsFrames) {
    const fs::path& highway = clips().movies[1];
    start();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    walk_->touchTile(librarywalk::kLibraryTile);
    Shown s = walk_->library("Browse By Directory ");
    ASSERT_TRUE(walk_->touchRow(s, "Movies")) << context() << program_->errors();
    // The row whose tag names the clip, whatever the database calls it.
    const auto rowText = [&](const Shown& n) {
        for (const std::string& row : n.rows) {
            if (row.ends_with("\tFILE:" + highway.string())) {
                return row.substr(0, row.find('\t'));
            }
        }
        return std::string();
    };
    s = walk_->until([&](const Shown& n) { return n.library("Movies ") && !rowText(n).empty(); });
    ASSERT_FALSE(rowText(s).empty()) << context();
    ASSERT_TRUE(walk_->touchRow(s, rowText(s))) << s.dump();

    s = playing(highway, [](const Shown& n) { return number(n["v.pos"]) >= 0.5; });
    ASSERT_EQ(s["v.playing"], highway.string()) << context() << program_->errors();
    // The folder's videos are the list, from the one touched on.
    const std::vector<fs::path>& movies = clips().movies;
    EXPECT_EQ(installed.read("dx_video.m3u"),
              movies[0].string() + "\r\n" + movies[1].string() + "\r\n" + movies[2].string() + "\r\n");
    EXPECT_EQ(s["v.listpos"], "1");
    // The test pattern on the X server's screen, between the bars' places.
    ui::Image shot;
    EXPECT_TRUE(walk_->waitFor([&] { return showsPattern(shot = walk_->screen()); }, 10s)) << context();
    librarywalk::Walk::keep(shot, DX_ARTIFACTS_DIR, "walk-video-library-800x480.png");
    finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        shell::Options options;
        options.programFolder = argv[2];
        options.onStarted = [](event::EventLoop& loop) {
            new librarywalk::Probe(loop, core::appFile(librarywalk::kStateFile), videoprobe::movieLines);
            new videoprobe::EjectOnAsk(loop);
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
