// The visualisation page in the real settings screen, headless. While it is
// shown: a whole preview frame as the 1 ms timer draws it, shown on the
// screen (target: at least 30 frames/s; a touch waits at most one frame,
// target 50 ms). The tab change to the page up to the painted frame
// (target: 100 ms at most).
#include <benchmark/benchmark.h>

#include "VisualsHost.h"

namespace {

ui::Size screenOf(const benchmark::State& state) {
    return {int(state.range(0)), int(state.range(1))};
}

void previewFrame(benchmark::State& state) {
    testsupport::HostWithVisuals h(screenOf(state));
    h.host().TabStrip1.setSelectedItem(testsupport::kVisualsTab);
    settingsui::settingsVisuals* page = h.page();
    for (auto _ : state) {
        page->cTmr_Timer();
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(previewFrame)->Args({800, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime();

void tabChange(benchmark::State& state) {
    testsupport::HostWithVisuals h(screenOf(state));
    auto& host = h.host();
    for (auto _ : state) {
        state.PauseTiming();
        host.TabStrip1.setSelectedItem(1);
        h.f.desktop.repaintNow();
        state.ResumeTiming();
        host.TabStrip1.setSelectedItem(testsupport::kVisualsTab);
        h.f.desktop.repaintNow();
    }
}
BENCHMARK(tabChange)->Args({800, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
