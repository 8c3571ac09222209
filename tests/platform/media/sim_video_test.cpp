/*
 * Checks the simulated video player on a manual clock, where positions and the moment of the end
 * are exact to the millisecond. Opening a file only queues its load: the length is known after the
 * loop has run, and a position set before that is held until then. The fixture gives one file a
 * length of 10 s and counts frames and ends, which the tests compare as they advance the clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/event/EventLoop.h"
#include "platform/media/SimVideoPlayer.h"
#include "platform/runtime/Error.h"

using namespace std::chrono_literals;

namespace {

struct SimVideo : ::testing::Test {
    event::ManualClock clock;
    event::EventLoop loop{clock};
    media::SimVideoPlayer player{loop};
    int ends = 0;
    int frames = 0;

    void SetUp() override {
        player.setDuration("/v/a.avi", 10);
        player.onEndOfStream = [this] { ++ends; };
        player.onFrame = [this] { ++frames; };
        player.setViewSize({80, 40});
    }
};

}  // namespace

TEST_F(SimVideo, APositionSetStraightAfterOpeningAppliesOnceLoadedAndMovesWithTheClock) {
    player.setFileName("/v/a.avi");
    player.setCurrentPosition(4);
    EXPECT_EQ(player.duration(), 0);  // not loaded yet
    // The asked place is reported at once, although the length to clamp it to is still unknown.
    EXPECT_EQ(player.currentPosition(), 4);
    player.play();
    loop.pumpPending();
    ASSERT_TRUE(player.loaded());
    EXPECT_EQ(player.duration(), 10);
    EXPECT_EQ(player.playState(), media::VideoPlayer::Playing);
    loop.advance(2500ms);
    // 4 + 2.5 s of play; the clock had not moved before the file was loaded.
    EXPECT_DOUBLE_EQ(player.currentPosition(), 6.5);
    ASSERT_NE(player.frame(), nullptr);
    EXPECT_EQ(player.frame()->size(), (ui::Size{80, 40}));
    // The view is 80 wide, so x = 5 lies in the leftmost bar and x = 75 in the rightmost.
    EXPECT_EQ(player.frame()->pixel(5, 5).argb, 0xffffffffu);   // the white bar
    EXPECT_EQ(player.frame()->pixel(75, 5).argb, 0xff000000u);  // the black one
    EXPECT_GE(frames, 1);
}

TEST_F(SimVideo, SeeksAreClampedAndStopKeepsThePlace) {
    player.setFileName("/v/a.avi");
    // Loads the file first, so that 99 can be clamped to its length of 10.
    loop.pumpPending();
    struct Case {
        double asked, expected;
    };
    for (Case c : {Case{-3, 0}, Case{7.25, 7.25}, Case{99, 10}}) {
        player.setCurrentPosition(c.asked);
        EXPECT_EQ(player.currentPosition(), c.expected) << c.asked;
    }
    player.setCurrentPosition(2);
    player.play();
    loop.advance(3s);
    player.stop();
    loop.advance(3s);
    EXPECT_EQ(player.playState(), media::VideoPlayer::Stopped);
    // 2 + 3 s of play; the 3 s after stop() add nothing.
    EXPECT_EQ(player.currentPosition(), 5);
    EXPECT_EQ(ends, 0);
}

TEST_F(SimVideo, TheEndOfStreamComesOnlyAtTheNaturalEnd) {
    player.setFileName("/v/a.avi");
    player.play();
    loop.pumpPending();
    loop.advance(9s);
    player.pause();
    // The pause came 1 s before the end, so 5 s more would reach it if the clock still moved the
    // film.
    loop.advance(5s);
    EXPECT_EQ(ends, 0);
    player.play();
    // 9 s were played before the pause, so this stops 1 ms short of the end and the next step
    // lands right on it.
    loop.advance(999ms);
    EXPECT_EQ(ends, 0);
    loop.advance(1ms);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player.playState(), media::VideoPlayer::Stopped);
    EXPECT_EQ(player.currentPosition(), 10);

    // Opening another file while one plays is no natural end either.
    player.play();  // the file opens again from its start
    loop.pumpPending();
    EXPECT_EQ(player.currentPosition(), 0);
    loop.advance(5s);
    player.setFileName("/v/b.avi");
    // The first file had 5 s left; 20 s would bring its end if it were still playing.
    loop.advance(20s);
    EXPECT_EQ(ends, 1);
}

TEST_F(SimVideo, RefusalsThrowAndEveryCallIsRecorded) {
    player.missingFiles.insert("/v/gone.avi");
    player.refused.insert("pause");
    EXPECT_THROW(player.setFileName("/v/gone.avi"), runtime::Error);
    EXPECT_THROW(player.play(), runtime::Error);  // nothing open
    player.setFileName("/v/a.avi");
    player.setCurrentPosition(1.5);
    EXPECT_THROW(player.pause(), runtime::Error);
    player.stop();
    // Calls are recorded before they are refused, so the three that threw are listed in their
    // place too.
    EXPECT_EQ(player.calls,
              (std::vector<std::string>{"setFileName /v/gone.avi", "play", "setFileName /v/a.avi",
                                        "setCurrentPosition 1.5", "pause", "stop"}));
}
