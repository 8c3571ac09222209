/*
 * Checks the upkeep of the table of launched programs in core::settings(): removing records,
 * looking them up, ending their processes and noting their windows. The table is shared state, so
 * the tests that use it fill it themselves before they call anything. A record is trusted by its
 * process identity, which includes a start time, and not by the process id alone, because ids are
 * used again. Window tests run against a simulated window system and a manual clock.
 */
#include <gtest/gtest.h>

#include "navigation/apps/LaunchedApps.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/SimWindows.h"
#include "platform/process/Process.h"
#include "platform/runtime/Error.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;
using core::ExtAppInfo;

namespace {

// Takes the identity of the process that has this id at the moment of the call. A test makes a
// stale record by changing Program afterwards.
ExtAppInfo app(int32_t pid, std::string commandLine) {
    ExtAppInfo a;
    a.ProcessID = pid;
    a.CommandLine = std::move(commandLine);
    a.Program = process::identityOf(pid);
    return a;
}

std::vector<std::string> commandLines() {
    std::vector<std::string> out;
    for (const auto& a : core::settings().LaunchedApps) {
        out.push_back(a.CommandLine);
    }
    return out;
}

}  // namespace

TEST(LaunchedApps, RemovalKeepsTheOrderWithoutGaps) {
    testsupport::ProgramFolder folder;
    struct Case {
        std::vector<std::pair<int32_t, const char*>> table;
        int32_t remove;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{{1, "a"}, {2, "b"}, {3, "c"}}, 1, {"b", "c"}},
        {{{1, "a"}, {2, "b"}, {1, "c"}}, 1, {"b"}},  // every record of the process
        {{{1, "a"}}, 1, {}},
        {{{1, "a"}}, 9, {"a"}},
        {{}, 1, {}},
    };
    for (const auto& c : cases) {
        auto& apps = core::settings().LaunchedApps;
        // The table outlives a case, so records of the last one would otherwise be counted in this
        // one.
        apps.clear();
        for (const auto& [pid, line] : c.table) {
            apps.push_back(app(pid, line));
        }
        navigation::RemoveLaunchedApp(c.remove);
        EXPECT_EQ(commandLines(), c.left);
        EXPECT_EQ(navigation::HasLaunchedApps(), !c.left.empty());
    }
}

TEST(LaunchedApps, ARecordWhoseProgramHasGoneIsDroppedWhenLookedUp) {
    testsupport::ProgramFolder folder;
    // The test's own process is sure to be running, so only the identity can decide whether a
    // record is kept.
    const int32_t self = process::currentProcessId();
    auto& apps = core::settings().LaunchedApps;
    ExtAppInfo reused = app(self, "nav");
    reused.Program->startTime += 1;  // the id now names another process
    ExtAppInfo unknown = app(self, "nav");
    // A record without an identity cannot be matched to a process and is dropped as well.
    unknown.Program.reset();
    apps = {reused, app(self, "web"), unknown, app(self, "nav")};

    // The table starts as stale nav, web, unidentified nav, live nav. The lookup drops the first
    // and the third, so the live nav moves from index 3 to 1, and the index returned is valid for
    // the shortened table.
    EXPECT_EQ(navigation::FindLaunchedApp("nav"), 1);
    EXPECT_EQ(commandLines(), (std::vector<std::string>{"web", "nav"}));
    EXPECT_EQ(navigation::FindLaunchedApp("web"), 0);
    EXPECT_EQ(navigation::FindLaunchedApp("mail"), -1);
    EXPECT_NE(
        folder.read("debug.log").find("dropping ended application nav (PID " + std::to_string(self) + ")"),
        std::string::npos);
}

TEST(LaunchedApps, EndsAProgramOnlyWhileItIsStillTheOneStarted) {
    const int32_t pid = process::start({"/bin/sleep", {"30"}, {}, {}});
    ExtAppInfo stale = app(pid, "sleep 30");
    // Same id but another start time, as if the id had passed to a new process.
    stale.Program->startTime -= 1;
    EXPECT_TRUE(navigation::EndLaunchedApp(stale));  // not ours any more: left alone
    EXPECT_TRUE(process::isRunning(pid));
    // The record made here carries the current identity, so the process is ended. The check right
    // after it needs EndLaunchedApp to return only once the process is gone.
    EXPECT_TRUE(navigation::EndLaunchedApp(app(pid, "sleep 30")));
    EXPECT_FALSE(process::isRunning(pid));
}

TEST(RecordAppWindows, CollectsEveryWindowAndTakesTheLastVisibleMainOne) {
    testsupport::ProgramFolder folder;
    const int32_t self = process::currentProcessId();
    extwin::SimWindows sim;
    // Window 1 belongs to another process. Of the windows of this one, 3 is hidden, 4 has another
    // type and 5 is transient for 2, which leaves 2 as the main window; the others are still
    // collected.
    sim.add(1, "other", "", self + 1);
    sim.add(2, "main", "", self);
    sim.add(3, "hidden main", "", self).info.visible = false;
    sim.add(4, "tool", "", self).info.type = extwin::WindowType::Other;
    sim.add(5, "pop-up", "", self).info.transientFor = 2;
    extwin::ScopedSystem installed(sim);
    // The loop takes its time from this clock, so the wait of ten seconds below is measured on it.
    event::ManualClock clock;
    event::EventLoop loop(clock);
    auto& apps = core::settings().LaunchedApps;
    apps = {app(self, "a"), app(self, "b")};

    EXPECT_EQ(navigation::RecordAppWindows(loop, self, 1), 2);
    EXPECT_EQ(apps[1].WindowHandles, (std::vector<int32_t>{5, 4, 3, 2}));  // top of the stack first
    sim.add(6, "second main", "", self);
    // The walk goes from the top down and meets 6 before 2; a later match replaces an earlier one.
    EXPECT_EQ(navigation::RecordAppWindows(loop, self, 1), 2);  // the lower one is the last found

    // No visible main window: the wait ends on its bound.
    sim.find(2)->info.visible = false;
    sim.find(6)->info.visible = false;
    const auto start = clock.now();
    // 0 means that no main window was found. The handles are stored all the same: windows 2 to 6
    // make the five counted below.
    EXPECT_EQ(navigation::RecordAppWindows(loop, self, 0), 0);
    EXPECT_GE(clock.now() - start, 10s);
    EXPECT_EQ(apps[0].WindowHandles.size(), 5u);
    EXPECT_NE(folder.read("debug.log").find("no visible main window of process"), std::string::npos);

    try {
        // The table has two records, so index 2 is the first one past its end and raises an error
        // instead of being ignored.
        navigation::RecordAppWindows(loop, self, 2);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), 9);
    }
}
