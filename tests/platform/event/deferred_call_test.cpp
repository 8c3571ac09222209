/*
 * Queues calls through a DeferredCall and runs them by pumping the EventLoop by hand. Each test
 * posts first, then pumps, and reads a shared list of strings to see which calls ran and in what
 * order. The DeferredCall ties queued calls to its own lifetime: once it is destroyed, those still
 * waiting must not run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/event/DeferredCall.h"
#include "platform/event/EventLoop.h"

using event::DeferredCall;
using event::EventLoop;
using event::ManualClock;

namespace {

using Calls = std::vector<std::string>;

TEST(DeferredCall, RunsOnTheLoopsNextTurnInOrderFromAnyThread) {
    ManualClock clock;
    EventLoop loop(clock);
    Calls calls;
    DeferredCall later(loop);
    later.post([&] { calls.push_back("here"); });
    std::thread other([&] {
        later.post([&] { calls.push_back("there 1"); });
        later.post([&] { calls.push_back("there 2"); });
    });
    // Joining before the pump makes the order certain: "here" was posted before the thread began,
    // and both of its calls are queued by now.
    other.join();
    EXPECT_TRUE(calls.empty()) << "nothing runs inside post()";
    loop.pumpPending();
    EXPECT_EQ(calls, (Calls{"here", "there 1", "there 2"}));
}

TEST(DeferredCall, AnOwnerGoneBeforeTheLoopRunsDropsWhatItQueued) {
    ManualClock clock;
    EventLoop loop(clock);
    Calls calls;
    struct Owner {
        explicit Owner(EventLoop& loop) : later(loop) {}
        std::string name = "owner";
        DeferredCall later;
    };
    auto owner = std::make_unique<Owner>(loop);
    Owner* o = owner.get();
    // The raw pointer is captured on purpose: it dangles after owner.reset(), so only dropping the
    // call keeps it from being used.
    o->later.post([&, o] { calls.push_back(o->name + " here"); });
    std::thread other([&, o] { o->later.post([&, o] { calls.push_back(o->name + " there"); }); });
    other.join();
    owner.reset();
    loop.pumpPending();  // under ASan a call that ran would read freed memory
    EXPECT_TRUE(calls.empty());

    // Another member on the same loop is not affected.
    DeferredCall survivor(loop);
    survivor.post([&] { calls.push_back("survivor"); });
    loop.pumpPending();
    EXPECT_EQ(calls, Calls{"survivor"});
}

TEST(DeferredCall, ACallMayDestroyItsOwnerAndTheRestOfItsCallsAreDropped) {
    ManualClock clock;
    EventLoop loop(clock);
    Calls calls;
    // The optional lets a running call destroy the very DeferredCall that queued it.
    std::optional<DeferredCall> later(std::in_place, loop);
    later->post([&] {
        calls.push_back("first");
        later.reset();
    });
    later->post([&] { calls.push_back("second"); });
    loop.pumpPending();
    EXPECT_EQ(calls, Calls{"first"});
}

}  // namespace
