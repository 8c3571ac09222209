#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/event/FdWatch.h"
#include "platform/event/Timer.h"

using namespace std::chrono_literals;
using event::EventLoop;
using event::ManualClock;
using event::Timer;

TEST(EventLoop, TimersFireInOrderAsTheManualClockAdvances) {
    ManualClock clock;
    EventLoop loop(clock);
    std::vector<std::string> fired;
    Timer fast(loop, [&] { fired.push_back("fast"); });
    Timer slow(loop, [&] { fired.push_back("slow"); });
    fast.setInterval(400);
    slow.setInterval(1000);
    fast.setEnabled(true);
    slow.setEnabled(true);

    loop.advance(399ms);
    EXPECT_TRUE(fired.empty());
    loop.advance(1ms);
    EXPECT_EQ(fired, std::vector<std::string>{"fast"});
    loop.advance(800ms);  // t = 1200: fast at 800, slow at 1000, fast at 1200
    EXPECT_EQ(fired, (std::vector<std::string>{"fast", "fast", "slow", "fast"}));
}

TEST(EventLoop, IntervalZeroOrDisabledStopsAndARestartCountsFromNow) {
    ManualClock clock;
    EventLoop loop(clock);
    int ticks = 0;
    Timer t(loop, [&] { ++ticks; });
    t.setInterval(100);
    t.setEnabled(true);
    loop.advance(250ms);
    EXPECT_EQ(ticks, 2);
    t.setInterval(0);
    loop.advance(1s);
    EXPECT_EQ(ticks, 2);
    t.setInterval(100);  // t = 1250, next at 1350
    loop.advance(99ms);
    EXPECT_EQ(ticks, 2);
    loop.advance(1ms);
    EXPECT_EQ(ticks, 3);
    t.setEnabled(false);
    loop.advance(1s);
    EXPECT_EQ(ticks, 3);
}

TEST(EventLoop, NestedPumpingRunsOtherHandlersButNotTheSameTickAgain) {
    ManualClock clock;
    EventLoop loop(clock);
    int outerTicks = 0;
    int otherTicks = 0;
    int posted = 0;
    bool inside = false;
    Timer other(loop, [&] { ++otherTicks; });
    Timer outer(loop, [&] {
        ++outerTicks;
        inside = true;
        // Wait inside the handler the way the system's waits do: move time
        // and let pending work run.
        loop.post([&] { ++posted; });
        for (int i = 0; i < 5; ++i) {
            clock.advance(100ms);
            loop.pumpPending();
        }
        inside = false;
    });
    other.setInterval(100);
    other.setEnabled(true);
    outer.setInterval(1000);
    outer.setEnabled(true);

    loop.advance(1000ms);
    EXPECT_EQ(outerTicks, 1);
    EXPECT_EQ(posted, 1);
    // 10 ticks up to t = 1000, then 5 more while the outer handler pumped.
    EXPECT_EQ(otherTicks, 15);
    EXPECT_FALSE(inside);
}

TEST(EventLoop, ATimerMayDestroyItselfInItsTick) {
    ManualClock clock;
    EventLoop loop(clock);
    auto timer = std::make_unique<Timer>(loop, nullptr);
    int ticks = 0;
    timer->setTick([&] {
        ++ticks;
        timer.reset();
    });
    timer->setInterval(10);
    timer->setEnabled(true);
    loop.advance(100ms);
    EXPECT_EQ(ticks, 1);
}

TEST(EventLoop, PostFromAnotherThreadWakesTheLoop) {
    EventLoop loop;
    int ran = 0;
    std::thread worker([&] {
        loop.post([&] {
            ++ran;
            loop.quit(7);
        });
    });
    EXPECT_EQ(loop.exec(), 7);
    worker.join();
    EXPECT_EQ(ran, 1);
}

TEST(EventLoop, FdWatchCallsBackWhenReadable) {
    EventLoop loop;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string got;
    event::FdWatch watch(loop, fds[0], POLLIN, [&](short) {
        char buf[16];
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        got.append(buf, static_cast<size_t>(n));
    });
    ASSERT_EQ(::write(fds[1], "hi", 2), 2);
    EXPECT_TRUE(loop.waitFor([&] { return got == "hi"; }, 2s));
    ::close(fds[0]);
    ::close(fds[1]);
}

// A post from the loop's own thread is not told to the kernel: the loop
// must see it before it blocks. Here a watch posts from inside the poll
// that precedes the loop's wait for ever; missing it would hang the loop.
TEST(EventLoop, APostFromTheLoopsOwnThreadRunsBeforeTheLoopWaits) {
    ManualClock clock;
    EventLoop loop(clock);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    event::FdWatch watch(loop, fds[0], POLLIN, [&](short) {
        char buf[16];
        [[maybe_unused]] ssize_t n = ::read(fds[0], buf, sizeof buf);
        loop.post([&] { loop.quit(5); });
    });
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    EXPECT_EQ(loop.exec(), 5);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(EventLoop, ExecOnAManualClockRunsSimulatedTimeUntilQuit) {
    ManualClock clock;
    EventLoop loop(clock);
    int ticks = 0;
    Timer t(loop, [&] {
        if (++ticks == 3) {
            loop.quit();
        }
    });
    t.setInterval(400);
    t.setEnabled(true);
    auto start = clock.now();
    loop.exec();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(clock.now() - start, 1200ms);
}

TEST(EventLoop, AnEscapingErrorDoesNotStopTheLoopAndIsLogged) {
    ManualClock clock;
    EventLoop loop(clock);
    std::vector<std::string> logged;
    event::setEscapedErrorLog([&](const std::string& line) { logged.push_back(line); });
    int ticks = 0;
    Timer t(loop, [&] {
        ++ticks;
        throw std::runtime_error("boom");
    });
    t.setInterval(10);
    t.setEnabled(true);
    loop.advance(30ms);
    event::setEscapedErrorLog(nullptr);
    EXPECT_EQ(ticks, 3);
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos) << logged[0];
}

// A preview drawn on a 1 ms timer whose frames take longer than that: the
// frames follow each other as fast as they come, yet posted input, ready
// watches and the other timers are each served between two frames.
TEST(EventLoop, ASlowOneMillisecondTimerLeavesTheLoopServingEverythingElse) {
    ManualClock clock;
    EventLoop loop(clock);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::vector<std::string> seen;
    std::vector<std::chrono::steady_clock::duration> otherAt;
    const auto start = clock.now();
    int frames = 0;
    Timer frame(loop, [&] {
        ++frames;
        seen.push_back("frame");
        if (frames == 3) {
            loop.post([&] { seen.push_back("input"); });
        }
        clock.advance(5ms);
    });
    Timer other(loop, [&] {
        otherAt.push_back(clock.now() - start);
        if (otherAt.size() == 2) {
            loop.quit();
        }
    });
    event::FdWatch watch(loop, fds[0], POLLIN, [&](short) {
        char buf[4];
        ASSERT_EQ(::read(fds[0], buf, sizeof buf), 1);
        seen.push_back("watch");
    });
    frame.setInterval(1);
    frame.setEnabled(true);
    other.setInterval(1000);
    other.setEnabled(true);
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    loop.exec();

    // Back to back: no waiting between frames; the other timer is late by
    // at most the frame under way.
    EXPECT_GE(frames, 398);
    EXPECT_LE(frames, 403);
    ASSERT_EQ(otherAt.size(), 2u);
    EXPECT_LE(otherAt[0], 1006ms);
    EXPECT_LE(otherAt[1], 2006ms);
    // The watch before the second frame, the input right after the third.
    const auto at = [&](const std::string& what, int nth) {
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i] == what && --nth == 0) {
                return static_cast<long>(i);
            }
        }
        return -1L;
    };
    EXPECT_LT(at("watch", 1), at("frame", 2));
    EXPECT_EQ(at("input", 1), at("frame", 3) + 1);
    ::close(fds[0]);
    ::close(fds[1]);
}
