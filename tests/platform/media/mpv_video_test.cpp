// The video-file player on the real libmpv, with null audio, on clips that
// ffmpeg makes at test time. libmpv runs in real time: the clips are short
// and every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>

#include "FramePattern.h"
#include "platform/event/EventLoop.h"
#include "platform/media/MpvVideoPlayer.h"
#include "platform/runtime/Error.h"
#include "support/ProgramFolder.h"
#include "support/VideoMedia.h"

using namespace std::chrono_literals;
using media::VideoPlayer;

namespace {

// The clips are made once for the suite and shared through the static members, while each test
// gets its own loop, player and counters.
class MpvVideo : public ::testing::Test {
protected:
    // Without ffmpeg dir_ stays null and made_ false. SetUp then skips the test before its body
    // can call clip() or other(), which dereference dir_.
    static void SetUpTestSuite() {
        if (!testsupport::haveFfmpeg()) {
            return;
        }
        dir_ = new testsupport::TempDir;
        made_ =
            testsupport::writeVideoClip(clip(), 2.0) && testsupport::writeVideoClip(other(), 2.0, 160, 120);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        if (!made_) {
            GTEST_SKIP() << "no ffmpeg to make the clips";
        }
        player.setViewSize({160, 120});
        player.onEndOfStream = [this] { ++ends; };
        player.onFrame = [this] { ++frames; };
    }
    static std::string clip() { return (dir_->path() / "clip.mp4").string(); }
    static std::string other() { return (dir_->path() / "other.mp4").string(); }

    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds bound = 5s) {
        return loop.waitFor(done, bound);
    }

    static inline testsupport::TempDir* dir_ = nullptr;
    static inline bool made_ = false;
    event::EventLoop loop;
    // Declared after loop because it is built on it; members are destroyed in reverse order, so
    // the player goes first.
    media::MpvVideoPlayer player{loop, "null"};
    int ends = 0;
    int frames = 0;
};

}  // namespace

TEST_F(MpvVideo, APositionSetStraightAfterOpeningAppliesAndTheFramesShowThePicture) {
    player.setFileName(clip());
    player.setCurrentPosition(1.0);
    EXPECT_EQ(player.currentPosition(), 1.0);
    EXPECT_EQ(player.playState(), VideoPlayer::Stopped);
    player.play();
    EXPECT_EQ(player.playState(), VideoPlayer::Playing);
    ASSERT_TRUE(waitFor([&] { return mediatest::showsPattern(player.frame()); }));
    EXPECT_EQ(player.frame()->size(), (ui::Size{160, 120}));
    EXPECT_GE(frames, 1);
    EXPECT_NEAR(player.duration(), 2.0, 0.1);
    // Only a lower bound: the film runs on in real time while the frame is awaited. The 0.05 s
    // below the asked 1.0 is slack for where the seek lands.
    EXPECT_GE(player.currentPosition(), 0.95);

    // A new view size takes effect with the next frame.
    player.setViewSize({96, 64});
    ASSERT_TRUE(waitFor([&] { return player.frame()->size() == ui::Size{96, 64}; }));
}

TEST_F(MpvVideo, SeeksAreClampedAndStopKeepsThePlace) {
    player.setFileName(clip());
    // The clamp to the end needs the length, and duration() turns positive only once the file is
    // loaded.
    ASSERT_TRUE(waitFor([&] { return player.duration() > 0; }));
    player.setCurrentPosition(-4);
    EXPECT_EQ(player.currentPosition(), 0);
    player.setCurrentPosition(0.2);
    player.play();
    // From 0.2 to 0.7 takes half a second of real playing, so stop() comes well before the end at
    // 2.0.
    ASSERT_TRUE(waitFor([&] { return player.currentPosition() > 0.7; }));
    player.stop();
    EXPECT_EQ(player.playState(), VideoPlayer::Stopped);
    const double stopped = player.currentPosition();
    // The condition never holds, so this simply runs the loop for 400 ms. A player still running
    // would move about 0.4 s, far past the tolerance of 0.05.
    loop.waitFor([] { return false; }, 400ms);
    EXPECT_NEAR(player.currentPosition(), stopped, 0.05);
    EXPECT_EQ(ends, 0);

    // A seek past the end stops at the end, which ends the film once it plays.
    player.setCurrentPosition(99);
    EXPECT_NEAR(player.currentPosition(), player.duration(), 0.05);
    player.play();
    ASSERT_TRUE(waitFor([&] { return ends > 0; }, 2s));
    EXPECT_NEAR(player.currentPosition(), 2.0, 0.1);
}

TEST_F(MpvVideo, TheEndOfStreamComesAtTheNaturalEndOnly) {
    player.setFileName(clip());
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.currentPosition() > 0.3; }));
    player.setFileName(other());  // leaving a file is no end of it
    player.play();
    ASSERT_TRUE(waitFor([&] { return ends > 0; }));
    // Exactly one end, that of the second clip. Had the switch away from the first counted too,
    // this would be 2.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player.playState(), VideoPlayer::Stopped);
    EXPECT_EQ(player.fileName(), other());

    // play() after the end starts the file again.
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.duration() > 0; }));
    // The ended film stood near 2.0, so a place below 1.0 shows that play() went back to the start
    // instead of resuming there.
    EXPECT_LT(player.currentPosition(), 1.0);
    player.pause();
    EXPECT_EQ(player.playState(), VideoPlayer::Paused);
    // Gives a stray second end time to arrive before the count is checked again.
    loop.waitFor([] { return false; }, 300ms);
    EXPECT_EQ(ends, 1);
}

TEST_F(MpvVideo, AMissingFileIsRefused) {
    EXPECT_THROW(player.setFileName((dir_->path() / "gone.mp4").string()), runtime::Error);
    // The refused open leaves no file behind, so playing and seeking are refused as well.
    EXPECT_THROW(player.play(), runtime::Error);
    EXPECT_THROW(player.setCurrentPosition(1), runtime::Error);
    EXPECT_EQ(player.frame(), nullptr);
}
