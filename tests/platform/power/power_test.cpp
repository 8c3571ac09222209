/*
 * Covers the power service in three states: none installed, where actions return false; the logind
 * one, which is only watched; and the simulated one, which records actions and delivers notices
 * through the event loop. Notices reach a handler when the loop is pumped.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <stdexcept>

#include "platform/event/EventLoop.h"
#include "platform/power/LogindPower.h"
#include "platform/power/SimPower.h"

TEST(Power, NothingHappensUntilAServiceIsInstalled) {
    EXPECT_FALSE(power::service().powerOff(true));
    EXPECT_FALSE(power::service().suspend(false));
}

TEST(LogindPower, WatchesOnlyWhenTheBusIsThere) {
    // Never asks for an action here: this machine could be the one that
    // goes down.
    event::ManualClock clock;
    event::EventLoop loop(clock);
    power::LogindPower logind;
    // Checked in one direction only: without the socket there can be no connection, but a socket
    // that exists does not promise one.
    if (!std::filesystem::exists("/run/dbus/system_bus_socket")) {
        EXPECT_FALSE(logind.connected());
    }
    logind.watch(loop);
    loop.pumpPending();
}

TEST(LogindPower, SIGTERMIsTheShutdownNotice) {
    event::ManualClock clock;
    event::EventLoop loop(clock);
    power::LogindPower logind;
    std::vector<power::Notice> seen;
    logind.setNoticeHandler([&](power::Notice n) { seen.push_back(n); });
    // Watching must begin before the signal is raised, since SIGTERM would otherwise end the test
    // program by default.
    logind.watch(loop);
    loop.pumpPending();
    seen.clear();  // whatever the bus had to say
    ::raise(SIGTERM);
    loop.pumpPending();
    EXPECT_EQ(seen, (std::vector<power::Notice>{power::Notice::Shutdown}));
}

TEST(SimPower, RecordsActionsAndDeliversNoticesOnTheLoop) {
    event::ManualClock clock;
    event::EventLoop loop(clock);
    power::SimPower sim(loop);
    power::ScopedService installed(sim);
    std::vector<power::Notice> seen;
    sim.setNoticeHandler([&](power::Notice n) {
        // The notice is noted before the throw, so both are seen. The exception must not come out
        // of pumpPending, or the test would fail.
        seen.push_back(n);
        if (seen.size() == 2) {
            throw std::runtime_error("handler failure stays in the handler");
        }
    });

    EXPECT_TRUE(power::service().powerOff(true));
    // A refused action returns false but is still recorded.
    sim.refuse = true;
    EXPECT_FALSE(power::service().hibernate(false));
    EXPECT_EQ(sim.actions, (std::vector<std::string>{"poweroff forced", "hibernate"}));

    // Injecting only queues the notice; the handler runs at the pump, in the order of injection.
    sim.inject(power::Notice::BeforeSleep);
    sim.inject(power::Notice::AfterResume);
    EXPECT_TRUE(seen.empty());
    loop.pumpPending();
    EXPECT_EQ(seen, (std::vector<power::Notice>{power::Notice::BeforeSleep, power::Notice::AfterResume}));
}
