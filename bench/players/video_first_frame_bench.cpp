// A video tapped to its first frame on the screen: the hand-over makes the
// video player afresh (Form_Load, DoLayout), sets its fields and calls
// ReShow; the figure runs until the desktop presents a frame that holds
// the movie's picture. Headless at 1280 x 720 with the default skin, the
// real libmpv (null audio, software rendering) and a 1280 x 720 H.264 clip
// that ffmpeg makes when the benchmark starts; target: median <= 300 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SimMachine.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "platform/event/EventLoop.h"
#include "platform/media/MpvMedia.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "players/video/playmovie.h"
#include "shell/FormSet.h"
#include "shell/startup/bundledfiles.h"
#include "support/ProgramFolder.h"
#include "support/VideoMedia.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
constexpr ui::Size kScreen{1280, 720};

// Several colours across the middle of a picture: the test pattern, not a
// black, blank or one-coloured screen.
bool showsPattern(const ui::Image& image) {
    std::set<uint32_t> colours;
    for (int g = 1; g < 12; ++g) {
        colours.insert(image.pixel(image.width() * g / 12, image.height() / 2).argb & 0xffc0c0c0u);
    }
    return colours.size() >= 4;
}

// The presented frame holds the player's frame across the middle band,
// where no bar comes.
bool holds(const ui::Image& presented, const ui::Image& movie) {
    if (presented.size() != movie.size()) {
        return false;
    }
    for (int g = 1; g < 12; ++g) {
        const int x = movie.width() * g / 12, y = movie.height() / 2;
        if (!(presented.pixel(x, y) == movie.pixel(x, y))) {
            return false;
        }
    }
    return true;
}

// The headless screen, noting when a presented frame first shows what
// `shows` looks for.
class WatchedBackend final : public ui::Backend {
public:
    ui::Size screenSize() const override { return kScreen; }
    int dpi() const override { return ui::kStandardDpi; }
    void present(const ui::Image& frame, const ui::Rect& /*damage*/) override {
        if (!shownAt && shows && shows(frame)) {
            shownAt = Clock::now();
        }
    }

    std::function<bool(const ui::Image&)> shows;
    std::optional<Clock::time_point> shownAt;
};

// The program's screens on a real-clock loop: simulated machine, the shipped
// skin, players on libmpv with null audio.
struct Program {
    Program() {
        auto watched = std::make_unique<WatchedBackend>();
        backend = watched.get();
        desktop.emplace(loop, std::move(watched));
        desktopInstalled.emplace(*desktop);
        shell::InstallBundledFiles({std::filesystem::path(DX_ASSETS_DIR)});
        core::Settings& s = core::settings();
        s.ScreenWidth = kScreen.width;
        s.ScreenHeight = kScreen.height;
        s.ScreenWidthTwips = kScreen.width * 15;
        s.ScreenHeightTwips = kScreen.height * 15;
        s.ActiveSkin = "Zoveze.skn";
        s.bTSModeEnabled = true;
        s.UseAnimation = true;
        s.CDDriveLetter = "NONE";
        layout::LoadSkin();
        forms.emplace(loop, shell::ScreenFactories{{core::form::kVideoPlayer, [this] {
                                                        return std::make_unique<players::playmovie>(loop);
                                                    }}});
    }

    testsupport::ProgramFolder folder;
    event::EventLoop loop;
    testsupport::SimMachine machine{loop};
    media::MpvMediaSystem mpv{media::MpvMediaSystem::Options{"null"}};
    media::ScopedSystem mpvInstalled{mpv};
    WatchedBackend* backend = nullptr;
    std::optional<ui::Desktop> desktop;
    std::optional<ui::ScopedDesktop> desktopInstalled;
    std::optional<shell::FormSet> forms;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_TappedToFirstFrame(benchmark::State& state) {
    Program p;
    const std::filesystem::path clip = p.folder.path() / "media" / "Highway.mp4";
    std::filesystem::create_directories(clip.parent_path());
    if (!testsupport::haveFfmpeg() || !testsupport::writeVideoClip(clip, 5, 1280, 720, 30)) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    p.folder.write("dx_video.m3u", clip.string() + "\r\n");
    std::vector<double> samples;
    for (auto _ : state) {
        p.backend->shownAt.reset();
        const auto tapped = Clock::now();
        // The hand-over: the screen made afresh, its fields, ReShow.
        auto* screen = dynamic_cast<players::playmovie*>(
            shell::screenFor<shell::VideoPlayerScreen>(core::form::kVideoPlayer));
        if (screen == nullptr) {
            state.SkipWithError("no video player");
            return;
        }
        screen->PlaylistFilename = p.folder.file("dx_video.m3u");
        screen->PlayDVD = false;
        screen->Listpos = 1;
        screen->ResumePlaying = false;
        screen->CurrentPosition = 0;
        screen->VolumeSerial = -1;
        p.backend->shows = [screen](const ui::Image& presented) {
            const ui::Image* frame = screen->MediaPlayer1.player().frame();
            return frame != nullptr && showsPattern(*frame) && holds(presented, *frame);
        };
        screen->ReShow();
        if (!p.loop.waitFor([&] { return p.backend->shownAt.has_value(); }, 5000ms)) {
            state.SkipWithError("no frame shown within 5 s");
            return;
        }
        samples.push_back(std::chrono::duration<double, std::milli>(*p.backend->shownAt - tapped).count());
        // Out of the figure: back to the menu, the screen let go.
        state.PauseTiming();
        p.backend->shows = nullptr;
        screen->doquit();
        p.loop.waitFor([] { return false; }, 200ms);
        state.ResumeTiming();
    }
    state.counters["median_ms"] = median(samples);
    std::printf(
        "video tapped to its first frame shown (1280x720 H.264): median %.1f ms over %zu taps, "
        "slowest %.1f ms (target <= 300 ms)\n",
        median(samples), samples.size(), *std::max_element(samples.begin(), samples.end()));
}
BENCHMARK(BM_TappedToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
