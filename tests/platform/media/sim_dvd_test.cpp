/*
 * Drives the simulated DVD player on a manual clock, so minutes of film pass at once and positions
 * can be compared exactly. The player queues its notices on the loop; take() delivers them and
 * empties the list, so each check sees just what came since the one before. Tests that look at
 * position or time move the clock with loop.advance(), which also runs what falls due. The last
 * test checks the packed time codes alone, without a player.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/media/SimDvdPlayer.h"
#include "platform/media/TimeCode.h"
#include "platform/runtime/Error.h"

using namespace std::chrono_literals;
using media::DvdPlayer;

namespace {

using Notices = std::vector<std::pair<int32_t, int32_t>>;

struct SimDvd : ::testing::Test {
    event::ManualClock clock;
    event::EventLoop loop{clock};
    media::SimDvdPlayer dvd{loop};
    Notices notices;
    std::vector<bool> pauseOn;

    void SetUp() override {
        dvd.onNotify = [this](int32_t code, int32_t p1) {
            // The time comes every second of play and would bury the other notices; the test of
            // the time codes puts in its own handler.
            if (code != DvdPlayer::CurrentTime) {
                notices.emplace_back(code, p1);
            }
        };
        dvd.onPauseOn = [this](bool on) { pauseOn.push_back(on); };
    }
    // Pumps first because notices wait in the loop; the exchange leaves an empty list for the next
    // call.
    Notices take() {
        loop.pumpPending();
        return std::exchange(notices, {});
    }
};

}  // namespace

TEST_F(SimDvd, PlaysTheTitleWithItsNoticesAndStopsAtItsEnd) {
    EXPECT_EQ(dvd.currentDomain(), DvdPlayer::Stop);
    dvd.play();
    EXPECT_TRUE(notices.empty());  // notices come through the loop
    EXPECT_EQ(take(), (Notices{{257, 4}, {258, 1}, {259, 1}}));
    EXPECT_EQ(pauseOn, std::vector<bool>{true});
    EXPECT_EQ(dvd.playState(), DvdPlayer::Playing);
    loop.advance(60s);
    // Code 259 carries the chapter: 1 at the start, 2 after a minute of play, and 3 after
    // nextChapter() below.
    EXPECT_EQ(take(), (Notices{{259, 2}}));
    dvd.nextChapter();
    EXPECT_EQ(take(), (Notices{{259, 3}}));
    EXPECT_FALSE(dvd.isUserOperationValid(DvdPlayer::NextChapter));  // the last chapter
    EXPECT_THROW(dvd.nextChapter(), runtime::Error);
    loop.advance(60s);
    // The title ends within a minute of the jump to chapter 3. The same two notices come when a
    // playing disc is ejected.
    EXPECT_EQ(take(), (Notices{{257, 5}, {274, 0}}));
    EXPECT_EQ(dvd.currentDomain(), DvdPlayer::Stop);
    EXPECT_FALSE(dvd.isUserOperationValid(DvdPlayer::PreviousChapter));
}

TEST_F(SimDvd, SendsTheTimeEverySecondAsAPackedCode) {
    std::vector<std::string> times;
    dvd.onNotify = [&](int32_t code, int32_t p1) {
        if (code == DvdPlayer::CurrentTime) {
            times.push_back(dvd.timeCodeText(p1));
        }
    };
    dvd.play();
    loop.advance(3s);
    EXPECT_EQ(times, (std::vector<std::string>{"0:00:01", "0:00:02", "0:00:03"}));
}

TEST_F(SimDvd, ScansAtARateAndBackToTheStart) {
    dvd.play();
    loop.advance(10s);
    dvd.playForwards(3);
    loop.advance(10s);
    // 10 s at normal speed and 10 s at three times that: 10 + 30 = 40.
    EXPECT_DOUBLE_EQ(dvd.position(), 40);
    dvd.playBackwards(3);
    // Going back 40 s at 3x takes 13.3 s, counted as 14 whole seconds, which leaves 6 s of the 20
    // for playing forwards.
    loop.advance(20s);
    EXPECT_DOUBLE_EQ(dvd.position(), 6);  // reached 0 after 14 s, then plays on at 1x
    EXPECT_EQ(dvd.rate(), 1);
    EXPECT_EQ(dvd.calls, (std::vector<std::string>{"play", "playForwards 3", "playBackwards 3"}));
}

TEST_F(SimDvd, StopKeepsThePlaceUnlessTheResetIsAsked) {
    dvd.play();
    loop.advance(30s);
    dvd.stop();
    dvd.play();
    EXPECT_EQ(dvd.position(), 30);
    dvd.setResetOnStop(true);
    dvd.stop();
    dvd.play();
    EXPECT_EQ(dvd.position(), 0);
}

TEST_F(SimDvd, VolumeOutsideItsRangeIsRefusedAndKept) {
    for (int32_t v : {0, -10000, -5050}) {
        dvd.setVolume(v);
        EXPECT_EQ(dvd.volume(), v);
    }
    for (int32_t v : {1, -10001}) {
        EXPECT_THROW(dvd.setVolume(v), runtime::Error) << v;
        // -5050 is the last value the loop above set, so a refused call must leave it untouched.
        EXPECT_EQ(dvd.volume(), -5050);
    }
}

TEST_F(SimDvd, EjectStopsAndReportsTheDiscGoneThenPlayIsRefused) {
    dvd.play();
    take();
    dvd.eject();
    EXPECT_EQ(take(), (Notices{{257, 5}, {274, 0}, {280, 0}}));
    EXPECT_THROW(dvd.play(), runtime::Error);
    EXPECT_THROW(dvd.id(), runtime::Error);
    dvd.insertDisc();
    EXPECT_EQ(take(), (Notices{{281, 0}}));
    EXPECT_EQ(dvd.id(), "SIMDVD");
}

TEST_F(SimDvd, RefusedOperationsThrow) {
    dvd.refused = {"volume", "showMenu", "directory"};
    EXPECT_THROW(dvd.volume(), runtime::Error);
    EXPECT_THROW(dvd.showMenu(3), runtime::Error);
    EXPECT_THROW(dvd.directory(), runtime::Error);
    dvd.resume();
    // A refused showMenu is still recorded, with its argument, while volume and directory leave no
    // entry.
    EXPECT_EQ(dvd.calls, (std::vector<std::string>{"showMenu 3", "resume"}));
}

TEST(TimeCode, PacksAndWritesHoursMinutesSeconds) {
    struct Case {
        double seconds;
        int32_t code;
        const char* text;
    };
    // One byte each for hours, minutes, seconds and frames, from the top. 3723.17 s is 1 h 2 min 3
    // s, and 0.17 * 25 = 4.25 gives frame 4, so 0x01020304. Half a second is 12.5 frames, cut to
    // 12 (0x0c). The text leaves the frames out.
    for (Case c : {Case{0, 0, "0:00:00"}, Case{59.5, 0x00003b0c, "0:00:59"},
                   Case{3723.17, 0x01020304, "1:02:03"}, Case{36000, 0x0a000000, "10:00:00"}}) {
        EXPECT_EQ(media::packTimeCode(c.seconds, 25), c.code) << c.seconds;
        EXPECT_EQ(media::timeCodeText(c.code), c.text);
    }
    EXPECT_THROW(media::timeCodeText(0x00003c00), runtime::Error);  // 60 seconds
}
