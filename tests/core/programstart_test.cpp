/*
 * Checks starting a program and finding its main window. The window tests use a simulated window
 * list, installed with ScopedSystem, and an event loop on a manual clock, so time limits are
 * measured on that clock. They pass the test's own process id, because the wait gives up on a
 * process that is not running. The OpenProgram test runs a real shell script on a real loop and
 * reads back what the script wrote.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "core/programstart.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/extwin/SimWindows.h"
#include "platform/process/Process.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;
using extwin::WindowType;

namespace {

// An id no process can have (beyond the kernel's largest).
constexpr int32_t kNoProcess = 0x7ffffff0;

struct Manual {
    // Declared before loop, which takes the clock in its initializer and is destroyed first.
    event::ManualClock clock;
    event::EventLoop loop{clock};
};

std::string logOf(const testsupport::ProgramFolder& folder) {
    // A missing log reads as empty text, so a search in it simply finds nothing.
    return std::filesystem::exists(folder.file("debug.log")) ? folder.read("debug.log") : "";
}

}  // namespace

TEST(WaitForMainWindow, TakesTheLowestMainWindowOfTheProcess) {
    testsupport::ProgramFolder folder;
    const int32_t self = process::currentProcessId();
    struct Win {
        extwin::Handle handle;
        int32_t pid;
        WindowType type;
        extwin::Handle owner;
        bool mapped;
    };
    struct Case {
        const char* name;
        std::vector<Win> windows;  // bottom of the stack first
        // The handle expected from the wait, or 0 when no window qualifies within the limit.
        int32_t main;
        bool hasWindow;
    };
    // In the third case none can be the main window: 4 has an owner, 5 is neither normal nor
    // dialog, 6 is unmapped and 7 belongs to another process. ProcessHasWindow is less strict and
    // still says true there, but an owned dialog alone, as in the last case, is not enough for it.
    const Case cases[] = {
        {"two qualify: the lower one",
         {{1, self, WindowType::Normal, 0, true}, {2, self, WindowType::Normal, 0, true}},
         1,
         true},
        {"a dialog alone", {{3, self, WindowType::Dialog, 0, true}}, 3, true},
        {"owned pop-up, splash, unmapped",
         {{4, self, WindowType::Normal, 9, true},
          {5, self, WindowType::Other, 0, true},
          {6, self, WindowType::Normal, 0, false},
          {7, self + 1, WindowType::Normal, 0, true}},
         0,
         true},
        {"only an owned pop-up", {{8, self, WindowType::Dialog, 2, true}}, 0, false},
    };
    for (const auto& c : cases) {
        extwin::SimWindows sim;
        for (const Win& w : c.windows) {
            auto& added = sim.add(w.handle, "w", "", w.pid);
            added.info.type = w.type;
            added.info.transientFor = w.owner;
            added.info.mapped = w.mapped;
        }
        extwin::ScopedSystem installed(sim);
        Manual m;
        EXPECT_EQ(core::WaitForMainWindow(m.loop, self, 200ms), c.main) << c.name;
        EXPECT_EQ(core::ProcessHasWindow(self), c.hasWindow) << c.name;
    }
}

TEST(WaitForMainWindow, IsBoundedByTheProcessAndTheClock) {
    testsupport::ProgramFolder folder;
    extwin::SimWindows sim;
    extwin::ScopedSystem installed(sim);
    const int32_t self = process::currentProcessId();

    // The window comes while the wait lets the loop run.
    Manual m;
    const auto t0 = m.clock.now();
    // The window appears only if the wait runs the loop, 3000 ms in on the manual clock. The bound
    // of 3100 ms leaves the wait 100 ms to notice it.
    event::Timer shows(m.loop, [&] { sim.add(5, "late", "", self); });
    shows.setInterval(3000);
    shows.setEnabled(true);
    EXPECT_EQ(core::WaitForMainWindow(m.loop, self), 5);
    EXPECT_LT(m.clock.now() - t0, 3100ms);
    shows.setEnabled(false);

    const auto start = m.clock.now();
    // Window 5 is still listed, but for another process; the wait must end early because this id
    // is not running, not because the limit ran out.
    EXPECT_EQ(core::WaitForMainWindow(m.loop, kNoProcess), 0);
    EXPECT_LT(m.clock.now() - start, 100ms);
    EXPECT_EQ(core::WaitForMainWindow(m.loop, self, 10s), 5);
    sim.remove(5);
    // The process lives but its window is gone, so the default limit runs out; the log line below
    // puts it at 10000 ms.
    EXPECT_EQ(core::WaitForMainWindow(m.loop, self), 0);
    EXPECT_GE(m.clock.now() - start, 10s);
    const std::string log = logOf(folder);
    EXPECT_NE(log.find("no main window of process " + std::to_string(kNoProcess) + ": it has ended"),
              std::string::npos);
    EXPECT_NE(log.find("no main window of process " + std::to_string(self) + " after 10000 ms"),
              std::string::npos);
    EXPECT_FALSE(core::ProcessHasWindow(0));
}

TEST(OpenProgram, StartsTheProgramInItsOwnFolderWithItsArguments) {
    testsupport::ProgramFolder folder;
    extwin::SimWindows sim;
    extwin::ScopedSystem installed(sim);
    const std::filesystem::path dir = folder.path() / "my apps";
    std::filesystem::create_directories(dir);
    // Both the folder and the file name contain a blank, so the quotes in the command line have to
    // be honoured.
    const std::filesystem::path script = dir / "show args";
    // The script records its working folder and then each argument followed by a bar, so "a b"
    // passed as one argument shows up as "a b|" and not "a|b|".
    std::ofstream(script) << "#!/bin/sh\npwd > \"$0.out\"\nprintf '%s|' \"$@\" >> \"$0.out\"\n";
    ::chmod(script.c_str(), 0755);

    event::EventLoop loop;  // a real program runs: the wait ends when it does
    // -5 is a marker: a call that leaves the outputs alone can be told from one that stores 0.
    int32_t pid = -5, window = -5;
    ASSERT_TRUE(core::OpenProgram(loop, "\"" + script.string() + "\" /data/maps \"a b\"", 1, pid, window));
    EXPECT_GT(pid, 0);
    EXPECT_EQ(window, 0);  // it showed none and ended
    EXPECT_EQ(folder.read("my apps/show args.out"), dir.string() + "\n/data/maps|a b|");

    // Nothing to start: quiet; no program at all: the error box.
    pid = window = -5;
    EXPECT_FALSE(core::OpenProgram(loop, "/no/such/program -x", 1, pid, window));
    EXPECT_TRUE(folder.messageBox().shown().empty());
    EXPECT_FALSE(core::OpenProgram(loop, "   ", 1, pid, window));
    // Both failed calls must have left the outputs untouched.
    EXPECT_EQ(pid, -5);
    EXPECT_EQ(window, -5);
    ASSERT_EQ(folder.messageBox().shown().size(), 1u);
    EXPECT_EQ(folder.messageBox().shown()[0].title.rfind("  Error  -  ", 0), 0u);
    EXPECT_NE(
        folder.messageBox().shown()[0].prompt.find(" encountered the following error:\r\rError Number = 5\r"),
        std::string::npos);
}
