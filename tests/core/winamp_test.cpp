/*
 * Tests the player controller core::cWinamp against a fake window that records each message and
 * answers through a callback. The controller first searches for the window and keeps its handle in
 * hWndWinAMP; each request is then a message whose answer is mapped to a text or number, or to a
 * fallback when none comes. The callbacks run while the controller waits, so values shared with
 * them are atomic or guarded by a mutex. Further tests cover the bounds on waiting and what the
 * destructor sends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "core/winamp.h"
#include "core/windowfunctions.h"
#include "platform/event/EventLoop.h"
#include "platform/ipc/Window.h"
#include "platform/ipc/fake_window.h"
#include "playerlink/protocol.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;
using testsupport::FakeWindow;

namespace {

// One request as the fake window saw it: (message, wParam, lParam).
struct Sent {
    uint32_t msg;
    int32_t wParam;
    int32_t lParam;
    friend bool operator==(const Sent&, const Sent&) = default;
};

// Keeps just the three compared values, so a test can match the whole traffic, order included,
// with one comparison.
std::vector<Sent> sentTo(const FakeWindow& window) {
    std::vector<Sent> out;
    for (const auto& m : window.messages()) {
        out.push_back({m.msg, m.wParam, m.lParam});
    }
    return out;
}

// The data travels in wParam and the number of the request in lParam, the reverse of what the
// argument names of a message might suggest.
Sent request(int32_t data, int32_t id) {
    return {ipc::kWmUser, data, id};
}

// The order of the members matters: the runtime folder exists before the environment variable
// points to it, and both are in place before the loop and the controller. A fake window declared
// inside a test is gone before winamp_ is destroyed.
class WinampController : public ::testing::Test {
protected:
    // A controller that has found the (fake) player's window.
    core::cWinamp& found(FakeWindow& window) {
        // The search itself asks for the version, so the record is cleared to leave only the
        // messages a test causes.
        EXPECT_TRUE(winamp_.WinAMP_FindWindow());
        window.clearMessages();
        return winamp_;
    }

    testsupport::ProgramFolder folder_;
    testsupport::TempDir runtime_;
    testsupport::ScopedEnv env_{"DRIVOLANTIX_RUNTIME_DIR", runtime_.path().string()};
    event::EventLoop loop_;
    core::cWinamp winamp_{loop_};
};

}  // namespace

// With no window there is nothing to ask, so each getter gives its fallback: 0, "0" or "UNKNOWN".
// A missing player is an ordinary state and raises no message box.
TEST_F(WinampController, WithoutAWindowEveryRequestAnswersZero) {
    EXPECT_FALSE(winamp_.WinAMP_FindWindow());
    EXPECT_EQ(winamp_.hWndWinAMP, 0);
    EXPECT_EQ(winamp_.WinAMP_GetHwnd(), 0);
    EXPECT_EQ(winamp_.WinAMP_GetStatus(), "0");
    EXPECT_EQ(winamp_.WinAMP_GetTrackPosition(), 0);
    EXPECT_EQ(winamp_.WinAMP_gettracknum(), 0);
    EXPECT_EQ(winamp_.WinAMP_GetTrackLength(), 0);
    EXPECT_EQ(winamp_.WinAMP_GetVersion(), "UNKNOWN");
    EXPECT_EQ(winamp_.WinAmp_GetBitRate(), "0");
    EXPECT_TRUE(folder_.messageBox().shown().empty());
}

TEST_F(WinampController, FindsTheWindowAndWaitsForItsAnswer) {
    FakeWindow window([](const ipc::Message&) { return 0x2091; });
    EXPECT_TRUE(winamp_.WinAMP_FindWindow());
    // Handles are unsigned in the message layer but held as int32_t here, hence the cast before
    // comparing.
    EXPECT_GE(static_cast<uint32_t>(winamp_.hWndWinAMP), ipc::kFirstHandle);
    EXPECT_EQ(sentTo(window), (std::vector<Sent>{request(0, dxamp::kGetVersion)}));
    EXPECT_EQ(winamp_.WinAMP_GetHwnd(), winamp_.hWndWinAMP);
    EXPECT_EQ(winamp_.WinAMP_GetVersion(), "2.91");

    // Gone: the search says so, and the stale handle answers 0.
    int32_t stale = winamp_.hWndWinAMP;
    window.close();
    EXPECT_EQ(winamp_.WinAMP_GetVersion(), "UNKNOWN");
    EXPECT_FALSE(winamp_.WinAMP_FindWindow());
    EXPECT_EQ(winamp_.hWndWinAMP, 0);
    // The failed search has reset the handle to 0. Putting the old one back checks that a handle
    // to a vanished window also gives the fallback.
    winamp_.hWndWinAMP = stale;
    EXPECT_EQ(winamp_.WinAMP_GetStatus(), "0");
}

TEST_F(WinampController, MapsTheAnswers) {
    std::atomic<int32_t> answer{0};
    FakeWindow window([&](const ipc::Message&) { return answer.load(); });
    auto& w = found(window);
    // Only 1 and 3 have a meaning of their own, giving "1" and "2"; any other answer reads "0".
    const std::pair<int32_t, const char*> states[] = {{1, "1"}, {3, "2"}, {0, "0"}, {7, "0"}, {-1, "0"}};
    for (auto [a, want] : states) {
        answer = a;
        EXPECT_EQ(w.WinAMP_GetStatus(), want) << a;
    }
    // Milliseconds are cut to whole seconds, not rounded, so 61999 gives 61. The answer -1 is
    // passed on as it is.
    const std::pair<int32_t, int32_t> positions[] = {{61999, 61}, {62000, 62}, {-1, -1}, {0, 0}, {999, 0}};
    for (auto [a, want] : positions) {
        answer = a;
        EXPECT_EQ(w.WinAMP_GetTrackPosition(), want) << a;
    }
    // The answer is written in hexadecimal; the first digit is the major version, the second is
    // dropped and the rest follows the point. So 0x2091 gives 2.91 and -1, eight Fs, gives
    // F.FFFFFF. The three digits of 0x291 are too few and read UNKNOWN.
    const std::pair<int32_t, const char*> versions[] = {
        {0x2091, "2.91"}, {0x20A5, "2.A5"}, {0x291, "UNKNOWN"}, {0, "UNKNOWN"}, {-1, "F.FFFFFF"}};
    for (auto [a, want] : versions) {
        answer = a;
        EXPECT_EQ(w.WinAMP_GetVersion(), want) << a;
    }
    answer = 128;
    EXPECT_EQ(w.WinAmp_GetBitRate(), "128");
    EXPECT_EQ(w.WinAMP_gettracknum(), 128);
    EXPECT_EQ(w.WinAMP_GetPreAmpValue(), 128);
    EXPECT_EQ(w.WinAMP_GetEQValue(9), 128);
    // Bands run from 0 to 9. Anything outside gives -1 without a message being sent.
    window.clearMessages();
    EXPECT_EQ(w.WinAMP_GetEQValue(10), -1);
    EXPECT_EQ(w.WinAMP_GetEQValue(-1), -1);
    EXPECT_TRUE(window.messages().empty());
}

TEST_F(WinampController, SendsOnlyWhatIsInRange) {
    // The length answer for the seek's range check: 100 seconds.
    FakeWindow window([](const ipc::Message& m) { return m.lParam == 105 && m.wParam == 1 ? 100 : 0; });
    auto& w = found(window);
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<Sent> sent;
    };
    // A seek first asks for the length to check its range, so this request appears even where the
    // jump itself is held back.
    const Sent length = request(1, dxamp::kGetOutputTime);
    // Values out of range send nothing, except that WinAMP_setvol passes 300 on unchecked. Seek
    // seconds are sent as milliseconds, so 100 becomes 100000. A negative balance is sent as 255
    // plus the value: -1 becomes 254 and -127 becomes 128. An equalizer value takes two messages,
    // first the band, then the value, with the preamp as band 10; their order matters because the
    // second message does not name the band.
    const std::vector<Case> cases = {
        {"seek to the end",
         [&] { w.WinAMP_SeekToPosition(100); },
         {length, request(100000, dxamp::kJumpToTime)}},
        {"seek to 0", [&] { w.WinAMP_SeekToPosition(0); }, {length, request(0, dxamp::kJumpToTime)}},
        {"seek past the end", [&] { w.WinAMP_SeekToPosition(101); }, {length}},
        {"seek before 0", [&] { w.WinAMP_SeekToPosition(-1); }, {length}},
        {"balance -1", [&] { w.WinAMP_SetBalance(-1); }, {request(254, dxamp::kSetBalance)}},
        {"balance -127", [&] { w.WinAMP_SetBalance(-127); }, {request(128, dxamp::kSetBalance)}},
        {"balance 0", [&] { w.WinAMP_SetBalance(0); }, {request(0, dxamp::kSetBalance)}},
        {"balance 127", [&] { w.WinAMP_SetBalance(127); }, {request(127, dxamp::kSetBalance)}},
        {"balance 128", [&] { w.WinAMP_SetBalance(128); }, {}},
        {"balance -128", [&] { w.WinAMP_SetBalance(-128); }, {}},
        {"volume 255", [&] { w.WinAMP_SetVolume(255); }, {request(255, dxamp::kSetVolume)}},
        {"volume 256", [&] { w.WinAMP_SetVolume(256); }, {}},
        {"volume -1", [&] { w.WinAMP_SetVolume(-1); }, {}},
        {"setvol unchecked",
         [&] { EXPECT_TRUE(w.WinAMP_setvol(300).isEmpty()); },
         {request(300, dxamp::kSetVolume)}},
        {"eq band",
         [&] { w.WinAMP_SetEQValue(9, 63); },
         {request(9, dxamp::kGetEqData), request(63, dxamp::kSetEqData)}},
        {"eq band 10", [&] { w.WinAMP_SetEQValue(10, 20); }, {}},
        {"eq value 64", [&] { w.WinAMP_SetEQValue(0, 64); }, {}},
        {"preamp",
         [&] { w.WinAMP_SetPreAmpValue(0); },
         {request(10, dxamp::kGetEqData), request(0, dxamp::kSetEqData)}},
        {"preamp 64", [&] { w.WinAMP_SetPreAmpValue(64); }, {}},
        {"select entry", [&] { w.WinAMP_loadtracknum(2); }, {request(2, dxamp::kSetListPosition)}},
        {"clear", [&] { w.WinAMP_ClearPlaylist(); }, {request(0, dxamp::kClearPlaylist)}},
        {"command", [&] { w.WinAMP_SCM(dxamp::kPlay); }, {{ipc::kWmCommand, dxamp::kPlay, 0}}},
        {"forward", [&] { w.WinAMP_FF(); }, {{ipc::kWmCommand, dxamp::kForward5s, 0}}},
        {"back", [&] { w.WinAMP_RW(); }, {{ipc::kWmCommand, dxamp::kBack5s, 0}}},
    };
    for (const auto& c : cases) {
        window.clearMessages();
        c.call();
        EXPECT_EQ(sentTo(window), c.sent) << c.what;
    }
}

TEST_F(WinampController, PollsTheLengthAtMost101TimesLettingEventsRun) {
    std::atomic<int> asked{0};
    std::atomic<int> lengthFrom{1000};  // the answer that first gives a length
    std::atomic<int> pumped{0};
    FakeWindow window([&](const ipc::Message&) {
        int n = ++asked;
        // Something for the front end's loop to run before the next poll.
        loop_.post([&] { ++pumped; });
        return n >= lengthFrom ? 240 : 0;
    });
    auto& w = found(window);
    // The version request made by the search has already posted one task. It is run here, before
    // the counters are reset, or pumped would come out one too high.
    loop_.pumpPending();
    asked = 0;
    pumped = 0;
    // The answer stays 0 because 1000 lies beyond the number of polls, so the poll runs to its
    // limit.
    EXPECT_EQ(w.WinAMP_GetTrackLength(), 0);
    EXPECT_EQ(asked, 101);
    EXPECT_EQ(pumped, 100);  // the last answer's task waits for the next pump

    asked = 0;
    // The third answer is 240, and the first length above 0 ends the poll.
    lengthFrom = 3;
    EXPECT_EQ(w.WinAMP_GetTrackLength(), 240);
    EXPECT_EQ(asked, 3);
}

// The whole poll has one bound on the loop's clock: a player that keeps
// answering "still opening" is asked for 5 s, not 101 times.
TEST_F(WinampController, TheLengthPollEndsAtItsOverallBound) {
    // A loop of its own on a manual clock lets the 5 s pass without real waiting.
    event::ManualClock clock;
    event::EventLoop loop(clock);
    core::cWinamp w(loop);
    std::atomic<int> asked{0};
    FakeWindow window([&](const ipc::Message& m) {
        // Only length requests count and cost time; the version request made by the search must
        // not move the clock.
        if (m.lParam == dxamp::kGetOutputTime) {
            ++asked;
            // The clock is advanced from a posted task, so it moves when the controller lets the
            // loop run between two polls.
            loop.post([&] { clock.advance(100ms); });  // each answer costs 100 ms
        }
        return 0;
    });
    ASSERT_TRUE(w.WinAMP_FindWindow());
    EXPECT_EQ(w.WinAMP_GetTrackLength(), 0);
    // 50 answers at 100 ms each use up the 5 s, well before the limit of 101 polls.
    EXPECT_EQ(asked, 50);
}

// A player that does not answer at all ends the poll at its first time-out.
TEST_F(WinampController, TheLengthPollStopsAtTheFirstTimeOut) {
    // The reply time-out is shared by the whole program, so it is saved here and restored at the
    // end.
    auto saved = ipc::replyTimeout();
    ipc::setReplyTimeout(50ms);
    // Holds the window's callback back until release is called. The flag keeps a release that
    // comes before the wait from being lost.
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
        void release() {
            std::lock_guard lock(m);
            open = true;
            cv.notify_all();
        }
    };
    // Shared ownership, because the task posted to loop_ may still be queued when this test's
    // locals are gone; loop_ belongs to the fixture and lives longer.
    auto gate = std::make_shared<Gate>();
    std::atomic<int> asked{0};
    FakeWindow window([&, gate](const ipc::Message& m) {
        // The message is checked before the counter is raised, so the search's version request is
        // neither counted nor held.
        if (m.lParam == dxamp::kGetOutputTime && ++asked == 1) {
            // Hung until the front end's loop runs again, that is after the
            // front end has given up on this request.
            loop_.post([gate] { gate->release(); });
            std::unique_lock lock(gate->m);
            gate->cv.wait(lock, [&] { return gate->open; });
        }
        return 0;
    });
    auto& w = found(window);
    EXPECT_EQ(w.WinAMP_GetTrackLength(), 0);
    EXPECT_EQ(asked, 1);
    // Frees the callback even if the posted task has not run, so that it is not still waiting when
    // the window is destroyed.
    gate->release();
    ipc::setReplyTimeout(saved);
}

TEST_F(WinampController, AWindowThatNeverAnswersCostsABoundedWait) {
    auto saved = ipc::replyTimeout();
    // The window takes 300 ms to answer but the wait ends at 100 ms. The limit of 280 ms checked
    // below lies between the two, so it holds only if the controller gave up before the answer.
    ipc::setReplyTimeout(100ms);
    FakeWindow window([](const ipc::Message& m) {
        if (m.lParam == dxamp::kGetPlayState) {
            std::this_thread::sleep_for(300ms);
        }
        return 1;
    });
    auto& w = found(window);
    auto start = std::chrono::steady_clock::now();
    // The window's answer of 1 would read "1"; "0" shows that the late answer was not used.
    EXPECT_EQ(w.WinAMP_GetStatus(), "0");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 280ms);
    // Restored before the next request, which may have to wait for the rest of the window's sleep.
    ipc::setReplyTimeout(saved);
    EXPECT_EQ(w.WinAMP_gettracknum(), 1);  // and the window is still reachable afterwards
}

TEST_F(WinampController, StartingWhileTheWindowExistsStartsNothing) {
    FakeWindow window;
    // There is no player program in the folder: a start attempt would fail.
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(winamp_.WinAMP_Start());
    // A call that returns this quickly has not waited for a player to come up.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_NE(winamp_.hWndWinAMP, 0);
}

// Neither a message box nor a log entry is made: the caller learns of the failure from the result
// alone.
TEST_F(WinampController, AMissingPlayerOrFileIsFalseWithoutAReport) {
    EXPECT_FALSE(winamp_.WinAMP_Start());
    EXPECT_FALSE(winamp_.WinAMP_OpenFile(folder_.file("missing.mp3")));
    EXPECT_FALSE(winamp_.WinAMP_OpenFile(""));
    EXPECT_TRUE(folder_.messageBox().shown().empty());
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "debug.log"));
}

TEST_F(WinampController, ReleaseEmptiesStopsAndClosesInThatOrder) {
    FakeWindow window;
    {
        // The inner block ends the controller's life while the window still exists, so the
        // messages sent by its destructor can be read afterwards.
        core::cWinamp w(loop_);
        EXPECT_TRUE(w.WinAMP_FindWindow());
        window.clearMessages();
    }
    EXPECT_EQ(sentTo(window), (std::vector<Sent>{request(0, dxamp::kClearPlaylist),
                                                 {ipc::kWmCommand, dxamp::kStop, 0},
                                                 {ipc::kWmCommand, dxamp::kClose, 0}}));
}

TEST_F(WinampController, AReleaseThatFailsIsLogged) {
    // Held by pointer so that the window can be destroyed before the controller, whose destructor
    // then has to reach for a player that is gone.
    auto window = std::make_unique<FakeWindow>();
    {
        core::cWinamp w(loop_);
        EXPECT_TRUE(w.WinAMP_FindWindow());
        // The player is gone and the runtime folder no longer ours alone:
        // reaching the player again fails.
        window.reset();
        std::filesystem::permissions(runtime_.path(), std::filesystem::perms::all);
    }
    // Access is limited to the owner again before the fixture's own controller and folder are torn
    // down.
    std::filesystem::permissions(runtime_.path(), std::filesystem::perms::owner_all);
    const std::string log = folder_.read("debug.log");
    // The failure happens inside a destructor, from which an exception would end the process, so
    // the log is where it can be seen.
    EXPECT_NE(log.find("modWinamp_Control.Class_Terminate"), std::string::npos) << log;
    EXPECT_NE(log.find("Permission denied"), std::string::npos) << log;
}

TEST_F(WinampController, CloseWindowReachesOurOwnWindowsThroughTheMessageLayer) {
    FakeWindow window;
    const auto handle = ipc::findWindow("Winamp v1.x");
    ASSERT_NE(handle, 0u);
    EXPECT_TRUE(core::CloseWindow(static_cast<int32_t>(handle)));
    // The close message is posted, not sent, so it may arrive after CloseWindow has returned. The
    // assertion stops the test before element 0 of an empty list is read.
    ASSERT_TRUE(loop_.waitFor([&] { return !window.messages().empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(window.messages()[0].msg, ipc::kWmClose);
    EXPECT_TRUE(window.messages()[0].posted);
    window.close();
    EXPECT_FALSE(core::CloseWindow(static_cast<int32_t>(handle))) << "a window that has gone";
}
