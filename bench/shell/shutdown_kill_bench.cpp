// The shutdown sequence (complete shutdown, then the system's shutdown)
// killed with SIGKILL at random moments, many more times than the test
// does: how many kills left settings.ini or winamp.ini broken (target 0),
// and how long one sequence takes.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "KillTrials.h"

namespace {

void BM_KillDuringShutdown(benchmark::State& state) {
    testsupport::ShutdownUnderKill rig;
    if (!rig.ready()) {
        state.SkipWithError("the program did not start");
        return;
    }
    const int trials = static_cast<int>(state.range(0));
    unsigned seed = 1;
    double failures = 0;
    double span = 0;
    for (auto _ : state) {
        span = double(rig.measure().count()) / 1000.0;
        for (const std::string& failure : rig.run(trials, seed++)) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            ++failures;
        }
    }
    state.counters["kills"] = double(trials) * double(state.iterations());
    state.counters["broken_files"] = failures;
    state.counters["sequence_ms"] = span;
}

BENCHMARK(BM_KillDuringShutdown)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
