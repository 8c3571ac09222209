// deps: dx_navigation_toolbar dx_navigation_apps dx_test_support dx_platform_extwin dx_platform_process
// dx_platform_event The tool bar's watchdog tick over an external program among 200 windows of other programs
// on the simulated window table: whether the program and its main window are still there, and whether it
// fills the work area. The figure is the time of one 500 ms tick; the budget is 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/settings.h"
#include "navigation/toolbar/ExtAppTools.h"
#include "platform/event/Clock.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/SimWindows.h"
#include "platform/process/Process.h"
#include "shell/screens/LibraryScreen.h"
#include "support/ProgramFolder.h"

namespace {

using namespace std::chrono_literals;

class Library final : public shell::LibraryScreen {};

void BM_ToolBarWatchdogTickAmong200Windows(benchmark::State& state) {
    testsupport::ProgramFolder folder;
    extwin::SimWindows sim;
    extwin::ScopedSystem installed{sim};
    event::ManualClock clock;
    event::EventLoop loop{clock};
    const int32_t pid = process::start({"/bin/sleep", {"60"}, {}, {}});
    core::Settings& s = core::settings();
    s.ActiveSkin = "Zoveze.skn";
    s.ScreenWidthTwips = 800 * 15;
    s.ScreenHeightTwips = 480 * 15;
    core::ExtAppInfo app;
    app.CommandLine = "/usr/bin/sketch";
    app.ProcessID = pid;
    app.Program = process::identityOf(pid);
    app.MainWnd = 100;
    app.WindowHandles = {100};
    s.LaunchedApps.push_back(app);
    for (int32_t w = 0; w < 200; ++w) {
        sim.add(1000 + w, "Other " + std::to_string(w), "", 50000 + w);
    }
    sim.add(100, "Sketch", "", pid);
    Library library;
    library.Load();
    {
        navigation::ExtAppTools bar{loop};
        bar.Load();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            loop.advance(500ms);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(took.count());
        }
        if (!bar.Timer1.enabled()) {
            state.SkipWithError("the watchdog stopped: the program was not found");
        }
    }
    if (auto who = process::identityOf(pid)) {
        process::terminate(*who, 0ms);
    }
}
BENCHMARK(BM_ToolBarWatchdogTickAmong200Windows)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace
