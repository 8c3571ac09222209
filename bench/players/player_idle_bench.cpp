// The audio player screen at idle while a track plays: the processor time
// the front end takes over ten seconds of wall time with the player in
// front (its status timer and the scrolling title running), as a share of
// one core; target <= 1 % headless and <= 1.5 % on a virtual X server. The
// player program dxamp (null audio) decodes the track meanwhile; its share
// is printed apart.
//
// The front end is this program run again with --front-end, headless and
// on a virtual X server, with the real dxamp and a simulated mixer. It enters the player as the Music icon
// does, on a saved queue, and marks in the program folder when the track plays.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "XvfbServer.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/event/Timer.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "playerlink/protocol.h"
#include "players/walk/PlayerProbe.h"
#include "players/walk/TestMedia.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/bundledfiles.h"
#include "shell/startup/shellforms.h"
#include "shell/startup/startup.h"
#include "support/FrontEndChild.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

namespace {

constexpr const char* kReadyFile = "bench-ready";

// --- The child: the front end in this process ---

int frontEnd(const std::string& folder, bool headless) {
    shell::Options options;
    options.programFolder = folder;
    options.headless = headless;
    std::unique_ptr<event::Timer> watch;
    bool asked = false;
    options.onStarted = [&](event::EventLoop& loop) {
        watch = std::make_unique<event::Timer>(loop, [&] {
            const core::Settings& s = core::settings();
            auto* player = dynamic_cast<players::playmp3*>(ui::forms().find(core::form::kAudioPlayer));
            if (!asked && s.CurrentForm == core::form::kMainMenu && !s.IsBusy && s.DBStatus == 4) {
                // The Music icon, the first of the default skin.
                if (auto* menu = dynamic_cast<shell::drivolantix*>(ui::forms().find(core::form::kMainMenu))) {
                    asked = true;
                    menu->MenuIcon_Click(1);
                }
            } else if (asked && player != nullptr && s.CurrentForm == core::form::kAudioPlayer && !s.IsBusy &&
                       player->FormIsLoadedCompletely && player->dTrackPos >= 0) {
                // In front and playing: out of the way of the figure.
                walkprobe::writeWhole(core::appFile(kReadyFile), std::to_string(int(player->dTrackPos)));
                watch->setEnabled(false);
            }
        });
        watch->setInterval(100);
        watch->setEnabled(true);
    };
    const int code = shell::RunFrontEnd(options, shell::withShellForms(walkprobe::shippedScreens()));
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The parent ---

// User and system time of a process so far, in seconds.
std::optional<double> cpuSeconds(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Fields 3 to 13, then utime (14) and stime (15).
    for (int i = 3; i <= 13; ++i) {
        rest >> field;
    }
    rest >> utime >> stime;
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

struct Installation {
    Installation() {
        const fs::path media = folder.path() / "media";
        const fs::path cover = folder.path() / "cover.jpg";
        made = testmedia::cover(cover);
        std::string queue = "# Evening Drive\r\n";
        for (int t = 1; t <= 3; ++t) {
            testmedia::Song song{"Song " + std::to_string(t) + " of a long evening drive along the coast",
                                 "The Night Drivers",
                                 "Coast",
                                 t,
                                 120,
                                 300 + 60 * t,
                                 cover};
            const fs::path file = media / ("song" + std::to_string(t) + ".mp3");
            made = made && testmedia::mp3(file, song);
            queue += file.string() + "\r\n";
        }
        fs::create_symlink(DX_VASKORUNE, folder.path() / "vaskorune");
        fs::create_symlink(DX_DXAMP, folder.path() / "dxamp");
        fs::create_directories(media / "lists");
        // The database server registers itself once, as after an install.
        const int32_t pid =
            process::start({DX_VASKORUNE, {"--program-folder", folder.path().string()}, folder.path(), {}});
        process::waitUntil([pid] { return !process::isRunning(pid); }, 20s);
        core::ScopedAppPath appPath(folder.path());
        shell::InstallBundledFiles({fs::path(DX_ASSETS_DIR)});
        core::MakeSettingsFile();
        const std::string settings = (folder.path() / "settings.ini").string();
        core::WriteINI(settings, "main", "Setup", "true");
        core::WriteINI(settings, "main", "MediaDir", media.string());
        core::WriteINI(settings, "main", "PlayListDir", (media / "lists").string());
        core::WriteINI(settings, "audio_player", "CurrentTrack", "1");
        core::WriteINI(settings, "audio_player", "CurrentPosition", "10");
        core::WriteINI(settings, "audio_player", "CurrentPlaylist", "Evening_Drive");
        core::WriteINI(settings, "audio_player", "VolumeSerial", "-1");
        std::ofstream(folder.path() / "dx_audio.m3u", std::ios::binary) << queue;
        ::setenv("DRIVOLANTIX_RUNTIME_DIR", runtimeDir().c_str(), 1);
    }
    ~Installation() {
        if (ipc::WindowHandle player = ipc::findWindow(dxamp::kWindowClass)) {
            if (auto who = process::identityOf(ipc::windowProcessId(player))) {
                process::terminate(*who);
            }
        }
        ::unsetenv("DRIVOLANTIX_RUNTIME_DIR");
    }
    std::string runtimeDir() const { return (folder.path() / "rt").string(); }

    testsupport::TempDir folder;
    bool made = false;
};

struct Share {
    double frontEnd = 0, dxamp = 0, wall = 0;
};

// Runs the front end (on `display`, headless when empty) until the player
// plays, then measures ten seconds; nullopt with `why` when it failed.
std::optional<Share> measure(const std::string& display, std::string& why) {
    Installation at;
    if (!at.made) {
        why = "ffmpeg could not make the songs";
        return std::nullopt;
    }
    testsupport::FrontEndChild program(
        "/proc/self/exe",
        {"/proc/self/exe", "--front-end", at.folder.path().string(), display.empty() ? "headless" : "x11"},
        display, at.runtimeDir(), at.folder.path() / "output");
    const fs::path ready = at.folder.path() / kReadyFile;
    const auto bound = Steady::now() + 90s;
    while (!fs::exists(ready) && Steady::now() < bound) {
        std::this_thread::sleep_for(50ms);
    }
    const ipc::WindowHandle player = ipc::findWindow(dxamp::kWindowClass);
    if (!fs::exists(ready) || !player) {
        why = "the player did not come up: " + program.errors();
        return std::nullopt;
    }
    const int dxampPid = ipc::windowProcessId(player);
    // Let the entry's work settle, then measure.
    std::this_thread::sleep_for(2s);
    const auto front0 = cpuSeconds(program.pid()), amp0 = cpuSeconds(dxampPid);
    const auto wall0 = Steady::now();
    std::this_thread::sleep_for(10s);
    const auto front1 = cpuSeconds(program.pid()), amp1 = cpuSeconds(dxampPid);
    const double wall = std::chrono::duration<double>(Steady::now() - wall0).count();
    const bool playing =
        ipc::sendMessage(player, ipc::kWmUser, 0, dxamp::kGetPlayState) == dxamp::kStatePlaying;
    program.terminate(20s);
    if (!front0 || !front1 || !amp0 || !amp1 || !playing) {
        why = "the front end or the player program went away, or the track stopped";
        return std::nullopt;
    }
    return Share{100.0 * (*front1 - *front0) / wall, 100.0 * (*amp1 - *amp0) / wall, wall};
}

void report(benchmark::State& state, const char* how, const char* counter, double target, const Share& s) {
    state.counters[counter] = s.frontEnd;
    std::printf(
        "player screen idle while a track plays (%s): front end %.2f %% of one core (target <= %g %%); "
        "dxamp %.2f %% over %.1f s\n",
        how, s.frontEnd, target, s.dxamp, s.wall);
    // Before the next child is forked: it would print this again.
    std::fflush(stdout);
}

// Headless (the program's own work: timers, text, drawing), then on a
// virtual X server, where each change travels to the server.
void BM_PlayerIdleWhileATrackPlays(benchmark::State& state) {
    if (!testmedia::available()) {
        state.SkipWithError("no ffmpeg to make the songs");
        return;
    }
    for (auto _ : state) {
        std::string why;
        const auto headless = measure("", why);
        if (!headless) {
            state.SkipWithError(why.c_str());
            return;
        }
        report(state, "headless", "headless_pct", 1, *headless);
        testsupport::XvfbServer server("800x480x24");
        if (!server.running()) {
            std::printf("no virtual X server: %s\n", server.why().c_str());
            continue;
        }
        if (const auto x11 = measure(server.display(), why)) {
            report(state, "on Xvfb", "xvfb_pct", 1.5, *x11);
        }
    }
}
BENCHMARK(BM_PlayerIdleWhileATrackPlays)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--front-end") == 0) {
        return frontEnd(argv[2], std::strcmp(argv[3], "headless") == 0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
