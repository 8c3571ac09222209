// The front end's start and its footprint, headless, with the real
// vaskorune and dxamp (null audio) and a simulated mixer:
//   - from the process start to the main menu's first full paint, on a
//     demo program folder as scripts/run lays it out; target <= 0.5 s;
//   - resident memory at idle (the database pass over, the menu up) with a
//     database of 10,000 files; target <= 60 MB.
// Each figure comes from a fresh process: this program run again with
// --front-end, which starts the front end in itself and reports.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "mediadb/clsDB.h"
#include "mediadb/schema.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/process/Process.h"
#include "platform/ui/FormRegistry.h"
#include "shell/startup/startup.h"
#include "support/ProgramFolder.h"

// POSIX leaves it to the program to declare this variable; runFrontEnd copies it to build the
// child's environment.
extern char** environ;

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {

// The steady clock on Linux counts from one origin for the whole system, so a reading printed by
// the child can be compared with one taken in the parent.
long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

// Takes the number from a line such as "VmRSS:   51200 kB": substr(6) drops the label, and stol
// skips the blanks and stops before the unit, giving 51200. Returns 0 when there is no such line.
long residentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// --- The child: the front end in this process ---

int frontEnd(const std::string& folder, const std::string& what) {
    shell::Options options;
    options.programFolder = folder;
    options.headless = true;
    // Declared outside the callback so that the timer outlives onStarted and keeps ticking while
    // RunFrontEnd runs. The callbacks hold references to locals of this function, which stay valid
    // until RunFrontEnd returns.
    std::unique_ptr<event::Timer> idle;
    const Steady::time_point shown = Steady::now();
    options.onStarted = [&](event::EventLoop& loop) {
        if (what == "paint") {
            std::printf("%lld\n", nowNs());
            // Stdout is a pipe here and so is block buffered; the flush hands the figure over
            // before the forms are unloaded.
            std::fflush(stdout);
            ui::forms().unloadAll();
            return;
        }
        // Idle: the automatic pass has run and two quiet seconds followed.
        idle = std::make_unique<event::Timer>(loop, [&] {
            // Holds the time at which a tick first saw status 4, and the clock's zero point until
            // then. Being static, it keeps its value from tick to tick, and a later change of
            // status does not reset it.
            static Steady::time_point ready{};
            const auto now = Steady::now();
            if (core::settings().DBStatus == 4 && ready == Steady::time_point{}) {
                ready = now;
            }
            const bool quiet = ready != Steady::time_point{} && now - ready > std::chrono::seconds(2);
            // Reports two seconds after status 4 was first seen, or after 120 seconds in any case.
            // The status is printed with the memory figure so that the parent can reject a run
            // that ended on the time limit.
            if (quiet || now - shown > std::chrono::seconds(120)) {
                std::printf("%ld %d\n", residentKiB(), int(core::settings().DBStatus));
                std::fflush(stdout);
                // Stops the ticks before unloading, so that the report is printed only once.
                idle->setEnabled(false);
                ui::forms().unloadAll();
            }
        });
        idle->setInterval(100);
        idle->setEnabled(true);
    };
    return shell::RunFrontEnd(options);
}

// --- The parent ---

struct Child {
    // Stays empty when the pipe or the spawn fails, which the callers detect when they parse it.
    std::string output;
    long long started = 0;
};

// Runs this program with --front-end and returns what it printed.
Child runFrontEnd(const fs::path& folder, const fs::path& runtime, const char* what) {
    // Program name, switch, folder and mode make four arguments, the count main checks for before
    // it takes the child's path.
    std::vector<std::string> args = {"/proc/self/exe", "--front-end", folder.string(), what};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.push_back("DRIVOLANTIX_RUNTIME_DIR=" + runtime.string());
    env.push_back("DRIVOLANTIX_MIXER=simulated");
    env.push_back("DXAMP_AO=null");
    // These arrays point into the strings of args and env, so neither vector may change from here
    // until the spawn. Both arrays must end with a null pointer.
    std::vector<char*> argv, envp;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    int out[2];
    // Close-on-exec drops both original pipe ends in the child. The copy that dup2 makes on
    // descriptor 1 does not carry the flag, so the child's stdout stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    Child child;
    pid_t pid = 0;
    // Read just before the spawn, so that creating and loading the process counts towards the
    // start time.
    child.started = nowNs();
    const int rc = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The read loop ends only when no process holds the write end any more, which is why the
    // parent closes its own copy first. Reaping the child after the loop means it can't block on a
    // full pipe while the parent waits for it.
    if (rc == 0) {
        char buffer[256];
        ssize_t n;
        while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) {
            child.output.append(buffer, size_t(n));
        }
        ::waitpid(pid, nullptr, 0);
    }
    ::close(out[0]);
    return child;
}

void writeTagged(const fs::path& file, int i) {
    auto frame = [](const std::string& id, const std::string& t) {
        // The leading zero byte is the text encoding mark, ISO-8859-1, and counts towards the
        // frame's size.
        const std::string data = std::string(1, '\0') + t;
        const auto n = uint32_t(data.size());
        // A v2.3 frame size is a plain big-endian number: "Title 5" with its encoding byte is 8,
        // stored as 00 00 00 08. Two zero flag bytes follow.
        return id + std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + std::string(2, '\0') +
               data;
    };
    const std::string body = frame("TIT2", "Title " + std::to_string(i)) +
                             frame("TPE1", "Artist " + std::to_string(i % 300)) +
                             frame("TALB", "Album " + std::to_string(i % 900));
    // The tag size leaves out the ten-byte header and is stored with seven bits to a byte, unlike
    // the frame sizes. For i = 0 the frames take 18 + 19 + 18 = 55 bytes.
    const auto n = uint32_t(body.size());
    std::ofstream(file, std::ios::binary)
        << std::string("ID3\x03\0\0", 6)
        << std::string{char((n >> 21) & 0x7F), char((n >> 14) & 0x7F), char((n >> 7) & 0x7F), char(n & 0x7F)}
        << body << std::string(128, '\xff');
}

// A program folder as scripts/run lays it out.
struct Demo {
    Demo() {
        const fs::path f = dir.path();
        fs::create_symlink(DX_VASKORUNE, f / "vaskorune");
        fs::create_symlink(DX_DXAMP, f / "dxamp");
        fs::copy(fs::path(DX_VASKORUNE).parent_path() / "tags_empty.mdb", f / "tags_empty.mdb");
        fs::create_directories(f / "skins");
        fs::copy(fs::path(DX_ASSETS_DIR) / "skins" / "Zoveze.skn", f / "skins");
        // Copying a directory puts its contents straight into the target, so the skin's folder
        // name has to be repeated here; the single file above keeps its own name inside skins.
        fs::copy(fs::path(DX_ASSETS_DIR) / "skins" / "Zoveze", f / "skins" / "Zoveze",
                 fs::copy_options::recursive);
        fs::copy(fs::path(DX_ASSETS_DIR) / "program", f, fs::copy_options::recursive);
        run({DX_MAKE_DEMO, {"--brief", f.string()}, f, {}});
        run({DX_VASKORUNE, {"--program-folder", f.string()}, f, {}});
    }
    // Starts a program and waits for it to go, with a limit of 60 seconds, so the constructor's
    // two runs follow one another.
    static void run(const process::StartInfo& info) {
        const int32_t pid = process::start(info);
        process::waitUntil([pid] { return !process::isRunning(pid); }, std::chrono::seconds(60));
    }
    fs::path runtime() const { return dir.path() / "rt"; }

    testsupport::TempDir dir;
};

// Sorts its own copy, so the caller's samples keep their order. An even count takes the upper
// middle value: of ten samples, the sixth smallest. An empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartToMainMenuPaint(benchmark::State& state) {
    Demo demo;
    runFrontEnd(demo.dir.path(), demo.runtime(), "paint");  // the first pass fills the database
    std::vector<double> samples;
    for (auto _ : state) {
        const Child c = runFrontEnd(demo.dir.path(), demo.runtime(), "paint");
        // Empty output converts to 0, so a child that never started or never painted ends the
        // benchmark here.
        const long long painted = std::atoll(c.output.c_str());
        if (painted <= 0) {
            state.SkipWithError("the front end did not come up");
            return;
        }
        // Nanoseconds to milliseconds: a difference of 412,000,000 becomes 412.
        samples.push_back(double(painted - c.started) / 1e6);
    }
    state.counters["median_ms"] = median(samples);
    std::printf(
        "process start to the main menu's first full paint: median %.0f ms, longest %.0f ms over %zu "
        "starts (target <= 500 ms)\n",
        median(samples), *std::max_element(samples.begin(), samples.end()), samples.size());
}
// The benchmark's own time also covers the child's unloading and exit, because runFrontEnd waits
// for both; the start figure is the median_ms counter.
BENCHMARK(BM_StartToMainMenuPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleMemoryWith10000Files(benchmark::State& state) {
    Demo demo;
    const fs::path media = demo.dir.path() / "media";
    for (int i = 0; i < 10000; ++i) {
        // 100 and 7 share no factor, so the pairs spread the files over 700 folders of 14 or 15
        // files each. The folder names do not follow the tags, which use other remainders.
        const fs::path folder =
            media / ("Artist " + std::to_string(i % 100)) / ("Album " + std::to_string(i % 7));
        fs::create_directories(folder);
        writeTagged(folder / ("track " + std::to_string(i) + ".mp3"), i);
    }
    // The database filled beforehand, as a front end that ran before left it.
    {
        // The enclosing scope destroys the database object and its loop before the child is
        // launched on the same folder.
        const fs::path db = demo.dir.path() / "tags.mdb";
        mediadb::CreateMediaDatabase(db);
        struct Quiet : mediadb::clsDBEvents {
            void DBError(const std::string&, const std::string&, int32_t, bool) override {}
            void StatusChanged(int32_t) override {}
            void ShowProgress(int32_t, int16_t, int32_t, const std::string&) override {}
            void UnhookDB() override {}
        } events;
        event::ManualClock clock;
        event::EventLoop loop(clock);
        mediadb::clsDB obj(loop, events);
        obj.UpdateDB(db.string(), media.string(), 1, 3, std::vector<std::string>{"MP3", "WAV"},
                     std::vector<std::string>{"AVI"});
        loop.advance(std::chrono::milliseconds(100));
    }
    for (auto _ : state) {
        const Child c = runFrontEnd(demo.dir.path(), demo.runtime(), "idle");
        long kib = 0;
        int status = 0;
        // Both numbers must parse and the status must be 4, so empty output and a run that hit the
        // time limit are both refused.
        if (std::sscanf(c.output.c_str(), "%ld %d", &kib, &status) != 2 || status != 4) {
            state.SkipWithError(("the front end did not settle: " + c.output).c_str());
            return;
        }
        state.counters["resident_MiB"] = double(kib) / 1024.0;
        std::printf("resident memory at idle with a 10,000-file database: %.1f MiB (target <= 60 MB)\n",
                    double(kib) / 1024.0);
    }
}
BENCHMARK(BM_IdleMemoryWith10000Files)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The child's path is taken before the benchmark library starts; otherwise each child would run
// the benchmarks and start children of its own.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--front-end") {
        return frontEnd(argv[2], argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
