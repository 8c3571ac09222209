// The driver's DVD on the real front end: a small unencrypted disc made
// with ffmpeg and dvdauthor in a simulated drive, played by the Video icon
// through libmpv (null audio). The title's notices arrive, the right arrow
// skips to the next chapter, Esc stops the disc and leaves with the DVD
// resumable, the icon plays it again, and a disc taken out gives
// "CD_EJECTED", after which Play answers 0 and the disc watch leaves for
// the main menu.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VideoProbe.h"
#include "VideoWalk.h"
#include "platform/drives/SimDrives.h"

namespace {

using namespace videowalk;

// The notices heard, "code:text" parted by "|".
bool heard(const Shown& s, const std::string& notice) {
    return ("|" + s["d.heard"] + "|").find("|" + notice + "|") != std::string::npos;
}

size_t times(const Shown& s, const std::string& notice) {
    const std::string all = "|" + s["d.heard"] + "|";
    size_t n = 0;
    for (size_t at = all.find("|" + notice + "|"); at != std::string::npos;
         at = all.find("|" + notice + "|", at + 1)) {
        ++n;
    }
    return n;
}

// "h:mm:ss" in seconds; -1 for anything else.
int seconds(const std::string& text) {
    int h = 0, m = 0, sec = 0;
    return std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &sec) == 3 ? h * 3600 + m * 60 + sec : -1;
}

class DvdWalk : public VideoWalk {
protected:
    void SetUp() override {
        if (!testsupport::haveFfmpeg() || !testsupport::haveDvdauthor()) {
            GTEST_SKIP() << "no ffmpeg and dvdauthor to make the DVD";
        }
        disc_ = installed.folder.path() / "disc";
        ASSERT_TRUE(testsupport::writeDvd(disc_, 16.0, {0, 8}));
        const std::string drives = "/media/cdrom0=" + disc_.string();
        ::setenv(drives::kSimulatedDrivesVariable, drives.c_str(), 1);
    }
    void TearDown() override { ::unsetenv(drives::kSimulatedDrivesVariable); }

    fs::path disc_;
};

TEST_F(DvdWalk, TheVideoIconPlaysTheDiscUntilItIsTakenOut) {
    installed.setting("main", "CDDriveLetter", "/media/cdrom0/");
    installed.setting("video_player", "PlayDVD", "True");
    installed.setting("video_player", "volumeserial", "0");
    installed.setting("video_player", "SelectedMovie", "3");
    start();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }

    // The Video icon: the title plays, announced by domain, title and chapter.
    walk_->touchTile(kVideoTile);
    Shown s = movie([](const Shown& n) { return heard(n, "4:1") && n["d.frame"] == "1"; });
    ASSERT_TRUE(heard(s, "4:1")) << context() << program_->errors();
    EXPECT_EQ(s["d.heard"].substr(0, std::string("6:DVDSELECTED|7:1|4:1").size()), "6:DVDSELECTED|7:1|4:1");
    EXPECT_EQ(s["v.dvd"], "1");
    EXPECT_EQ(s["v.title"], "DVD");
    EXPECT_EQ(s["d.isdvd"], "1");
    EXPECT_EQ(s["d.state"], "2");
    ui::Image shot;
    EXPECT_TRUE(walk_->waitFor([&] { return showsPattern(shot = walk_->screen()); }, 10s)) << context();
    librarywalk::Walk::keep(shot, DX_ARTIFACTS_DIR, "walk-video-dvd-800x480.png");

    // The right arrow during the title: the second chapter, at 8 s.
    walk_->key(XK_Right);
    s = movie([](const Shown& n) { return heard(n, "4:2") && seconds(n["d.time"]) >= 8; }, 10s);
    EXPECT_TRUE(heard(s, "4:2")) << context();
    EXPECT_GE(seconds(s["d.time"]), 8) << s["d.time"];
    EXPECT_LT(seconds(s["d.time"]), 14) << "a skip, not the title playing through";

    // Esc stops the disc and leaves; the DVD stays the thing to resume, under
    // the number it was handed.
    walk_->key(XK_Escape);
    s = walk_->until([](const Shown& n) { return n["front"] == core::form::kMainMenu && n["v"] == "0"; });
    ASSERT_EQ(s["front"], core::form::kMainMenu) << context();
    EXPECT_GE(std::atoi(s["d.stops"].c_str()), 1) << "DVDStop(True) before the stop";
    EXPECT_TRUE(heard(s, "5:CD_STOPPED")) << s["d.heard"];
    EXPECT_EQ(installed.ini("video_player", "PlayDVD"), "True");
    EXPECT_EQ(installed.ini("video_player", "SelectedMovie"), "3");

    // The icon again: the disc plays from its start.
    walk_->touchTile(kVideoTile);
    s = movie([](const Shown& n) { return times(n, "4:1") == 2 && n["d.state"] == "2"; });
    ASSERT_EQ(times(s, "4:1"), 2u) << context();
    EXPECT_FALSE(heard(s, "2:CD_EJECTED"));

    // The disc taken out: the control hears it, refuses to play, and the
    // screen's disc watch leaves for the main menu.
    installed.write(videoprobe::kEjectFile, "");
    s = walk_->until([](const Shown& n) { return n["front"] == core::form::kMainMenu && n["v"] == "0"; });
    ASSERT_EQ(s["front"], core::form::kMainMenu) << context();
    EXPECT_TRUE(heard(s, "2:CD_EJECTED")) << s["d.heard"];
    EXPECT_EQ(s["d.playAfterEject"], "0");
    EXPECT_EQ(installed.ini("video_player", "PlayDVD"), "True");
    finish();
}

}  // namespace
