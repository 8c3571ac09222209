// The library screen's idle timer tick: Timer2 and Timer4 once each with
// nothing to change (no button held, the status line settled, the clock
// text unchanged, alwaysontop off), target at most 50 us, and no frame drawn.
#include <benchmark/benchmark.h>

#include <chrono>

#include "LibraryFixture.h"

namespace {

void idleTick(benchmark::State& state) {
    testsupport::LibraryFixture l({800, 480});
    core::Settings& s = core::settings();
    s.alwaysontop = false;
    s.DBStatus = 3;
    l.open();
    // Settle: the status word and the clock line are written once.
    l.f.loop.advance(std::chrono::seconds(2));
    l.f.loop.pumpPending();
    const long framesBefore = l.f.desktop.presentCount();
    for (auto _ : state) {
        l.lib->Timer2_Timer();
        l.lib->Timer4_Timer();
    }
    l.f.loop.pumpPending();
    state.counters["frames_drawn"] = double(l.f.desktop.presentCount() - framesBefore);
}
BENCHMARK(idleTick)->Unit(benchmark::kMicrosecond);

}  // namespace
