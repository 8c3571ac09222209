// The video player on libmpv, null audio, frames rendered into an image:
//   - from a new player opening a 1280x720 H.264 clip to its first frame
//     with the picture in it (a hand-over makes the screen, and so the
//     player, afresh); target: median <= 300 ms;
//   - a 1280x720 30 fps clip played for DX_VIDEO_BENCH_SECONDS (default
//     60) rendered at 1280x720: libmpv's dropped and delayed frames, the
//     frames we rendered and the processor time; target: <= 1 dropped
//     frame a minute.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/media/MpvEngine.h"
#include "platform/media/MpvVideoPlayer.h"
#include "support/ProgramFolder.h"
#include "support/VideoMedia.h"

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Unset, unparsable, zero and negative values all end up as 60: atof gives 0 for text that is no
// number, and the last line replaces anything not above 0. Clip making and playback both call
// this, so the long clip's length follows the time to be played.
double playSeconds() {
    const char* text = std::getenv("DX_VIDEO_BENCH_SECONDS");
    const double s = text != nullptr ? std::atof(text) : 60.0;
    return s > 0 ? s : 60.0;
}

// The test pattern, not a black or blank surface.
bool showsPicture(const ui::Image* frame) {
    // No frame or an empty one counts as not yet, so this can be polled from the moment the player
    // starts.
    if (frame == nullptr || frame->empty()) {
        return false;
    }
    std::set<uint32_t> colours;
    // Seven points along the middle row, at 1280x720 x = 160, 320 to 1120 with y = 360. The mask
    // keeps the top two bits of each colour channel, so slight shade differences merge: 0x10 and
    // 0x3f both become 0x00. A plain surface thus yields one colour, short of the three needed.
    for (int g = 1; g < 8; ++g) {
        colours.insert(frame->pixel(frame->width() * g / 8, frame->height() / 2).argb & 0xffc0c0c0u);
    }
    return colours.size() >= 3;
}

struct Clips {
    Clips() {
        if (!testsupport::haveFfmpeg()) {
            std::fprintf(stderr, "no ffmpeg to make the clips\n");
            std::exit(1);
        }
        // The long clip runs 2 s past the measured time, 62 s for the default 60, so the position
        // can reach the mark before the file ends.
        if (!testsupport::writeVideoClip(shortClip(), 5, 1280, 720, 30) ||
            !testsupport::writeVideoClip(longClip(), playSeconds() + 2, 1280, 720, 30)) {
            std::fprintf(stderr, "ffmpeg could not make the clips\n");
            std::exit(1);
        }
    }
    std::string shortClip() const { return (dir.path() / "short.mp4").string(); }
    std::string longClip() const { return (dir.path() / "long.mp4").string(); }
    testsupport::TempDir dir;
};

// The clips are made on the first call and shared after that. Both benchmarks call this ahead of
// their timed loops, which keeps the encoding out of the figures.
Clips& clips() {
    static Clips c;
    return c;
}

// Sorts its own copy. Seven samples give index 3, the true middle; an even count gives the upper
// of the two middle values, and none gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_OpenToFirstFrame(benchmark::State& state) {
    const std::string file = clips().shortClip();
    event::EventLoop loop;
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Built inside the timed span, since the figure covers a new player. The sample is taken
        // before the player is destroyed at the end of the turn, so teardown is not in the median.
        media::MpvVideoPlayer player(loop, "null");
        player.setViewSize({1280, 720});
        player.setFileName(file);
        player.play();
        if (!loop.waitFor([&] { return showsPicture(player.frame()); }, 5s)) {
            state.SkipWithError("no frame within 5 s");
            return;
        }
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = median(samples);
    std::printf("first frame: median %.1f ms over %zu opens (target <= 300 ms)\n", median(samples),
                samples.size());
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_Playback720p30(benchmark::State& state) {
    const std::string file = clips().longClip();
    const double seconds = playSeconds();
    for (auto _ : state) {
        event::EventLoop loop;
        media::MpvVideoPlayer player(loop, "null");
        player.setViewSize({1280, 720});
        player.setFileName(file);
        player.play();
        if (!loop.waitFor([&] { return player.frame() != nullptr; }, 5s)) {
            state.SkipWithError("no frame within 5 s");
            return;
        }
        // The baselines are taken once a first frame exists, so opening the file does not count
        // towards processor time, wall time or rendered frames.
        const std::clock_t cpu0 = std::clock();
        const auto wall0 = Clock::now();
        const int64_t rendered0 = player.engine()->framesRendered();
        // Runs the event loop until the position reaches the mark, for at most 10 s more than the
        // clip should need: 70,000 ms for 60 s. The rates below divide by the wall time measured,
        // not by the time asked for.
        loop.waitFor([&] { return player.currentPosition() >= seconds; },
                     std::chrono::milliseconds(int64_t(seconds * 1000) + 10000));
        const double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        auto& h = player.engine()->handle();
        // A count of -1 means that libmpv gave no value, which keeps it apart from a real zero.
        const int64_t dropped = h.getInt64("frame-drop-count").value_or(-1);
        const int64_t delayed = h.getInt64("vo-delayed-frame-count").value_or(-1);
        const int64_t rendered = player.engine()->framesRendered() - rendered0;
        state.counters["dropped"] = double(dropped);
        state.counters["delayed"] = double(delayed);
        state.counters["rendered"] = double(rendered);
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        std::printf(
            "playback 1280x720 30 fps for %.1f s: %lld dropped (%.2f a minute; target <= 1), "
            "%lld delayed, %lld frames rendered (%.1f a second), processor %.1f s (%.0f %% of one core)\n",
            wall, static_cast<long long>(dropped), dropped * 60.0 / wall, static_cast<long long>(delayed),
            static_cast<long long>(rendered), rendered / wall, cpu, 100.0 * cpu / wall);
    }
}
// One turn already plays the whole measured time, so the count is fixed to stop the library from
// repeating it.
BENCHMARK(BM_Playback720p30)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
