/*
 * Exercises the simulated navigator, whose answers, result codes, failures and NMEA bytes come
 * from a script and whose calls are written to a list. The script and the list belong to the
 * SimNavigation object, not to the navigators it creates, so a test can change the script after
 * creating a navigator and the next call follows it. Timed delivery runs on a manual clock. The
 * last tests cover the simulated window and the choice of simulation through an environment
 * variable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/extwin/SimWindows.h"
#include "platform/nav/SimNavigator.h"
#include "platform/runtime/Error.h"

using namespace std::chrono_literals;

namespace {

// The name is the key by which the script selects an operation to fail, and the recorded text is
// the entry expected in the call list. Numbers are set apart by blanks and address fields by bars,
// empty ones included: five fields with two filled give "Springfield|Elm St|||".
struct Operation {
    const char* name;
    std::function<void(nav::Navigator&)> call;
    const char* recorded;
};

// The table is built on the first call and kept for the rest of the run. An operation added to the
// navigator needs an entry here to be covered by the test below.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> table = {
        {"start", [](nav::Navigator& n) { n.start(4); }, "start 4"},
        {"showCurrentRoute", [](nav::Navigator& n) { n.showCurrentRoute(); }, "showCurrentRoute"},
        {"currentPosition", [](nav::Navigator& n) { n.currentPosition(); }, "currentPosition"},
        {"readSettings", [](nav::Navigator& n) { n.readSettings(); }, "readSettings"},
        {"writeSettings",
         [](nav::Navigator& n) {
             // All eight settings are recorded in the order they are given, the zeros too.
             n.writeSettings({1, 2, 3, 4, 5, 6, 0, 0});
         },
         "writeSettings 1 2 3 4 5 6 0 0"},
        {"routeToAddress", [](nav::Navigator& n) { n.routeToAddress("Springfield", "Elm St", "", "", ""); },
         "routeToAddress Springfield|Elm St|||"},
        {"reverseGeocode", [](nav::Navigator& n) { n.reverseGeocode(11.5, -48.25); },
         "reverseGeocode 11.5 -48.25"},
        {"openGpsPort", [](nav::Navigator& n) { n.openGpsPort(); }, "openGpsPort"},
        {"closeGpsPort", [](nav::Navigator& n) { n.closeGpsPort(); }, "closeGpsPort"},
        {"shutDown", [](nav::Navigator& n) { n.shutDown(); }, "shutDown"},
        {"readViewState", [](nav::Navigator& n) { n.readViewState(); }, "readViewState"},
        {"writeViewState", [](nav::Navigator& n) { n.writeViewState(1); }, "writeViewState 1"},
        {"cancelRoute", [](nav::Navigator& n) { n.cancelRoute(); }, "cancelRoute"},
    };
    return table;
}

}  // namespace

TEST(SimNavigator, EveryOperationIsRecordedAndFailsWhenScripted) {
    event::ManualClock clock;
    event::EventLoop loop(clock);
    for (const auto& op : operations()) {
        SCOPED_TRACE(op.name);
        // A new simulation for each entry starts with an empty call list and no scripted failure,
        // so entries cannot affect each other.
        nav::SimNavigation sim;
        auto navigator = sim.create(loop);
        op.call(*navigator);
        // Set only after the first call, which therefore has to succeed; the same navigator must
        // fail on the second.
        sim.script.failing = {op.name};
        // Caught by hand because the error number matters as well as the type.
        try {
            op.call(*navigator);
            ADD_FAILURE() << "no failure";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), nav::err::kCallFailed);
        }
        // The operation stands in the list twice, so a call is recorded even when it then fails.
        EXPECT_EQ(sim.calls, (std::vector<std::string>{"create", op.recorded, op.recorded}));
    }
}

TEST(SimNavigator, AnswersAndCodesComeFromTheScript) {
    event::EventLoop loop;
    nav::SimNavigation sim;
    // Codes are looked up by operation name. An operation without an entry returns 0, as
    // showCurrentRoute does below, and a number such as 7 is passed on as it is.
    sim.script.codes = {{"routeToAddress", nav::result::kNotRoutable}, {"start", 7}};
    sim.script.position = {11.5, 48.25};
    sim.script.address = {"Springfield", "", "12", "", 0};
    sim.script.settings = {1, 0, 1, 1, 0, 1, 90, 1};
    sim.script.viewState = 1;
    auto n = sim.create(loop);

    EXPECT_EQ(n->start(4), 7);
    // The scripted code decides the result; the address given plays no part.
    EXPECT_EQ(n->routeToAddress("a", "b", "c", "", ""), nav::result::kNotRoutable);
    EXPECT_EQ(n->showCurrentRoute(), 0);
    EXPECT_EQ(n->currentPosition(), (nav::Position{11.5, 48.25}));
    EXPECT_EQ(n->reverseGeocode(11.5, 48.25), sim.script.address);
    EXPECT_EQ(n->readSettings(), (nav::Settings{1, 0, 1, 1, 0, 1, 90, 1}));
    EXPECT_EQ(n->readViewState(), 1);
    // A written view state replaces the scripted 1, so the next read gives 0.
    n->writeViewState(0);
    EXPECT_EQ(n->readViewState(), 0);

    // Refusal applies to create itself, which throws instead of returning a navigator.
    sim.refuseCreate = true;
    EXPECT_THROW(sim.create(loop), runtime::Error);
}

TEST(SimNavigator, NmeaStreamArrivesInScriptedBatchesOnlyWhileThePortIsOpen) {
    event::ManualClock clock;
    event::EventLoop loop(clock);
    nav::SimNavigation sim;
    sim.script.nmea = "$GPRMC,1\r\n$GPRMC,2\n";  // 19 bytes
    // Sizes are in bytes and are used in turn, starting over after the last. The first round takes
    // 3, 1 and 9 bytes, 13 of the 19; the second takes 3 and 1, and its 9 is cut to the 2 that are
    // left.
    sim.script.batches = {3, 1, 9};
    sim.script.intervalMs = 100;
    auto n = sim.create(loop);
    std::vector<std::string> batches;
    n->setOnGetDataFromCOMPort([&](int32_t count, const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(static_cast<std::size_t>(count), bytes.size());
        batches.emplace_back(bytes.begin(), bytes.end());
    });

    loop.advance(1s);
    EXPECT_TRUE(batches.empty()) << "nothing before the port opens";

    n->openGpsPort();
    // One millisecond short of the interval nothing may arrive. The next millisecond brings the
    // first batch, and the 200 ms after it bring two more.
    loop.advance(99ms);
    EXPECT_TRUE(batches.empty());
    loop.advance(1ms);
    loop.advance(200ms);
    EXPECT_EQ(batches, (std::vector<std::string>{"$GP", "R", "MC,1\r\n$GP"}));

    n->closeGpsPort();
    // Ten intervals pass with the port closed, and the count must stay at three.
    loop.advance(1s);
    EXPECT_EQ(batches.size(), 3u);

    // Opened again, it goes on where it stopped, and ends with the stream.
    n->openGpsPort();
    // There is time for ten batches but only six bytes remain, so three arrive and the stream
    // ends, since repeat is not set.
    loop.advance(1s);
    EXPECT_EQ(batches, (std::vector<std::string>{"$GP", "R", "MC,1\r\n$GP", "RMC", ",", "2\n"}));
}

TEST(SimNavigator, RepeatingStreamStartsOverAndWholeStreamWithoutBatches) {
    event::ManualClock clock;
    event::EventLoop loop(clock);
    nav::SimNavigation sim;
    // No batch sizes are given, so each tick delivers the whole stream: 150 ms at 50 ms a tick
    // make three copies.
    sim.script.nmea = "$A\n";
    sim.script.intervalMs = 50;
    sim.script.repeat = true;
    auto n = sim.create(loop);
    std::string received;
    n->setOnGetDataFromCOMPort(
        [&](int32_t, const std::vector<uint8_t>& bytes) { received.append(bytes.begin(), bytes.end()); });
    n->openGpsPort();
    loop.advance(150ms);
    EXPECT_EQ(received, "$A\n$A\n$A\n");
}

TEST(SimNavigator, DestinatorWindowLivesFromStartToShutDown) {
    event::EventLoop loop;
    extwin::SimWindows windows;
    nav::SimNavigation sim;
    // The simulation puts its window into this table, where the test can look it up by the
    // scripted handle.
    sim.windows = &windows;
    sim.script.window = true;
    EXPECT_EQ(sim.windowTitle(), "Destinator");

    auto n = sim.create(loop);
    // Creating a navigator is not enough; the window appears with start.
    EXPECT_TRUE(windows.topLevelWindows().empty());
    n->start(4);
    ASSERT_EQ(windows.topLevelWindows(), (std::vector<extwin::Handle>{sim.script.windowHandle}));
    EXPECT_EQ(windows.info(sim.script.windowHandle)->title, "Destinator");
    n->shutDown();
    EXPECT_TRUE(windows.topLevelWindows().empty());

    // Without the option there is no window; a navigator that goes takes its window along.
    sim.script.window = false;
    sim.create(loop)->start(4);
    EXPECT_TRUE(windows.topLevelWindows().empty());
    sim.script.window = true;
    // The navigator is a temporary and is destroyed at the end of this statement, so its window
    // must already be gone when the table is checked, without any shutDown.
    sim.create(loop)->start(4);
    EXPECT_TRUE(windows.topLevelWindows().empty());

    // The program's window system, when it is the simulated table.
    sim.windows = nullptr;
    extwin::SimWindows program;
    // With no table of its own, the simulation falls back to the window system installed here. The
    // guard is declared after the table it refers to and is therefore destroyed before it.
    extwin::ScopedSystem installed(program);
    auto again = sim.create(loop);
    again->start(4);
    EXPECT_EQ(program.topLevelWindows().size(), 1u);
    again->shutDown();
    EXPECT_TRUE(program.topLevelWindows().empty());
}

TEST(SimNavigator, ChosenByTheEnvironment) {
    ::unsetenv("DRIVOLANTIX_NAV");
    EXPECT_EQ(nav::simulatedNavigationFromEnvironment(), nullptr);
    ::setenv("DRIVOLANTIX_NAV", "simulated", 1);
    // The variable is set just for this call and removed right after, so later tests in the same
    // process do not pick it up.
    auto sim = nav::simulatedNavigationFromEnvironment();
    ::unsetenv("DRIVOLANTIX_NAV");
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->installation().installed);
    EXPECT_NE(sim->installation().version.find('2'), std::string::npos);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(sim->script.nmea.rfind("$GPRMC", 0), 0u);
    EXPECT_TRUE(sim->script.repeat);

    // It names the address where its drive starts and routes as a
    // navigator does: to the streets it knows, typed in any case.
    event::EventLoop loop;
    auto n = sim->create(loop);
    const nav::Position at = n->currentPosition();
    // The position is a pair, and its halves go to the lookup in the same order.
    const nav::Address here = n->reverseGeocode(at.first, at.second);
    EXPECT_FALSE(here.city.empty() || here.street.empty() || here.houseNumber.empty());
    struct Case {
        std::string city, street, houseNumber;
        int32_t result;
    };
    // A route needs a known street in its own city: the address just looked up works, and so does
    // a street in capitals without a house number. An unknown street, a known street under another
    // city and an empty address are not routable.
    const Case cases[] = {
        {here.city, here.street, here.houseNumber, nav::result::kOk},
        {"MUNICH", "LEOPOLDSTRASSE", "", nav::result::kOk},
        {"Munich", "Nowhere Lane", "1", nav::result::kNotRoutable},
        {"Springfield", here.street, "", nav::result::kNotRoutable},
        {"", "", "", nav::result::kNotRoutable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(n->routeToAddress(c.city, c.street, c.houseNumber, "", ""), c.result)
            << c.city << ", " << c.street;
    }
}
