// The audio player as the front end sees it, with null audio output:
//   - the round trip of one request (play state); target: median <= 0.2 ms;
//   - from the play command to a playing state with a position > 0;
//     target: median <= 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/app.h"
#include "core/winamp.h"
#include "dxamp/wavfile.h"
#include "platform/event/EventLoop.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "playerlink/protocol.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// One dxamp for all benchmarks, in a program folder of its own.
struct Player {
    // The members are already constructed here, so the variables reach only what reads the
    // environment later, such as the process started below.
    Player() {
        ::setenv("DRIVOLANTIX_RUNTIME_DIR", (runtime.path() / "rt").c_str(), 1);
        ::setenv("DXAMP_AO", "null", 1);
        fs::create_symlink(DXAMP_PROGRAM, folder.path() / core::kPlayerProgram);
        testsupport::writeWav(folder.path() / "track.wav", 60.0, 44100, 2);
        // The window is looked for only after a successful start. On failure exit skips this
        // object's destructor, as its construction never finished, so no kClose is sent.
        if (!winamp.WinAMP_Start() || !winamp.WinAMP_FindWindow()) {
            std::fprintf(stderr, "dxamp did not start\n");
            std::exit(1);
        }
        winamp.WinAMP_OpenFile((folder.path() / "track.wav").string());
        window = static_cast<ipc::WindowHandle>(winamp.hWndWinAMP);
    }
    // Runs at program exit, while winamp and both folders still exist, since members are destroyed
    // after this body.
    ~Player() { winamp.WinAMP_SCM(dxamp::kClose); }

    int32_t ask(int32_t data, int32_t id) const { return ipc::sendMessage(window, ipc::kWmUser, data, id); }

    testsupport::ProgramFolder folder;
    testsupport::TempDir runtime;
    event::EventLoop loop;
    core::cWinamp winamp{loop};
    ipc::WindowHandle window = 0;
};

// Started by the first call, which each benchmark makes before its timed loop, so start-up enters
// no sample.
Player& player() {
    static Player p;
    return p;
}

// Sorts its own copy. An even count gives the upper middle value: {1, 2, 3, 4} yields 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double millisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void BM_RequestRoundTrip(benchmark::State& state) {
    Player& p = player();
    std::vector<double> samples;
    for (auto _ : state) {
        auto t = Clock::now();
        benchmark::DoNotOptimize(p.ask(0, dxamp::kGetPlayState));
        samples.push_back(millisecondsSince(t));
    }
    state.counters["median_ms"] = median(samples);
}
BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_PlayToPosition(benchmark::State& state) {
    Player& p = player();
    std::vector<double> samples;
    for (auto _ : state) {
        // Stopping and reloading come before the clock is read, so the samples leave them out,
        // though the framework's own time includes them.
        p.winamp.WinAMP_SCM(dxamp::kStop);
        p.winamp.WinAMP_loadtracknum(0);
        auto t = Clock::now();
        p.winamp.WinAMP_SCM(dxamp::kPlay);
        // Polls without pausing, and asks for the position only once the state is playing. Each
        // sample thus includes the round trips of the last poll.
        while (!(p.ask(0, dxamp::kGetPlayState) == dxamp::kStatePlaying &&
                 p.ask(0, dxamp::kGetOutputTime) > 0)) {
            if (millisecondsSince(t) > 5000) {
                state.SkipWithError("no position within 5 s");
                return;
            }
        }
        samples.push_back(millisecondsSince(t));
    }
    // The empty case is tested first because max_element would return end(), which must not be
    // dereferenced.
    auto longest = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
    state.counters["median_ms"] = median(samples);
    state.counters["max_ms"] = longest;
    std::printf(
        "play to playing with a position: median %.1f ms, longest %.1f ms over %zu plays (target <= 50 ms)\n",
        median(samples), longest, samples.size());
}
// The fixed count gives 40 samples, whose median is the 21st smallest.
BENCHMARK(BM_PlayToPosition)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
