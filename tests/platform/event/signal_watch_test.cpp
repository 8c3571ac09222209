/*
 * Raises SIGUSR1 in the test process and checks that the watch's handler runs only when the loop
 * is pumped, and that destroying the watch puts back the earlier disposition.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <stdexcept>

#include "platform/event/EventLoop.h"
#include "platform/event/SignalWatch.h"
#include "platform/runtime/Error.h"

TEST(SignalWatch, ASignalIsHandledOnTheLoopAndTheOldDispositionComesBack) {
    event::ManualClock clock;
    event::EventLoop loop(clock);
    struct sigaction ignore {};
    // Ignoring differs from the default, so the check at the end can tell a restored disposition
    // from a merely reset one.
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGUSR1, &ignore, &before), 0);
    {
        int seen = 0;
        event::SignalWatch watch(loop, SIGUSR1, [&] {
            ++seen;
            throw std::runtime_error("a failing handler stays in the watch");
        });
        ::raise(SIGUSR1);
        ::raise(SIGUSR1);
        EXPECT_EQ(seen, 0) << "nothing runs inside the signal handler";
        loop.pumpPending();
        EXPECT_EQ(seen, 1) << "signals that came together are one";
        ::raise(SIGUSR1);
        loop.pumpPending();
        EXPECT_EQ(seen, 2);
        // The first watch is still alive here, which is why a second one for the signal throws.
        EXPECT_THROW(event::SignalWatch(loop, SIGUSR1, [] {}), runtime::Error) << "one watch per signal";
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGUSR1, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    ::sigaction(SIGUSR1, &before, nullptr);
}
