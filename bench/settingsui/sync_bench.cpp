// Synchronisation runs of the page headless (status line and one event pump
// per entry included) over 10,000 small files in 500 folders:
// - a run that finds every file unchanged; target at most 1 s;
// - a first run copying every file into an empty media folder, each handed
//   to the media database; reported as files per second and the share of
//   the time spent in UpdateMediaRecord.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "settingsui/sync/settingsSYNC.h"
#include "support/ProgramFolder.h"
#include "support/WidgetDriver.h"

namespace {

namespace fs = std::filesystem;
// Fills a source folder with small files, points the synchronisation page at it and at an empty
// target, and times taps on the page's button. Bench writes both paths to the settings file before
// it loads the page. unchangedRun makes one untimed run first, so that the timed ones meet files
// already copied, while firstRun empties the target and the Media table before each round.
// UpdateRecord is the page's hook for record work: one benchmark makes it do nothing, the other
// times the library call inside it.
constexpr int kFolders = 500;
constexpr int kPerFolder = 20;

struct Bench {
    Bench() {
        for (int f = 0; f < kFolders; ++f) {
            const fs::path dir = src / ("Artist " + std::to_string(f));
            fs::create_directories(dir);
            for (int i = 0; i < kPerFolder; ++i) {
                // The text differs per file: Song 7 of Artist 3 holds "not really a song 3 7". The
                // temporary stream closes at the end of the statement, so the file is complete
                // before the page looks at it.
                std::ofstream(dir / ("Song " + std::to_string(i) + ".mp3"), std::ios::binary)
                    << "not really a song " << f << ' ' << i;
            }
        }
        fs::create_directories(dst);
        core::Settings& s = core::settings();
        s.MediaDir = dst.string();
        s.AudioExt = {"MP3"};
        core::WriteINI(core::settingsFile(), "Sync", "source", src.string());
        core::WriteINI(core::settingsFile(), "Sync", "dest", dst.string());
        page.Load();
    }
    // The timings rely on the whole synchronisation being over when the tap returns.
    void run() { widgetdriver::tap(page.cmdSync); }

    // Comes first because src and dst are built from its path.
    testsupport::ProgramFolder folder;
    fs::path src = folder.path() / "stick";
    fs::path dst = folder.path() / "media";
    event::EventLoop loop;
    ui::Desktop desktop{loop, ui::makeHeadlessBackend({800, 480})};
    ui::ScopedDesktop installed{desktop};
    settingsui::settingsSYNC page{loop};
};

void unchangedRun(benchmark::State& state) {
    Bench b;
    // Keeps the database out of this benchmark, which never calls InitDB.
    b.page.UpdateRecord = [](const std::string&) {};
    b.run();
    for (auto _ : state) {
        b.run();
    }
    state.counters["checked"] = b.page.checkedCount();
    state.counters["copied"] = b.page.copiedCount();
}
BENCHMARK(unchangedRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void firstRun(benchmark::State& state) {
    Bench b;
    library::InitDB(false);
    std::chrono::steady_clock::duration inRecord{};
    b.page.UpdateRecord = [&](const std::string& path) {
        // Adds up the time of the library call over all rounds, on the same clock as total, so
        // that the two can be divided.
        const auto start = std::chrono::steady_clock::now();
        library::UpdateMediaRecord(path);
        inRecord += std::chrono::steady_clock::now() - start;
    };
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        state.PauseTiming();
        // Files and rows are both cleared, untimed; otherwise the second round would find
        // everything already copied.
        fs::remove_all(b.dst);
        fs::create_directories(b.dst);
        library::dbConn().Execute("DELETE FROM Media");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        b.run();
        total += std::chrono::steady_clock::now() - start;
    }
    const double seconds = std::chrono::duration<double>(total).count();
    // copiedCount is taken as the count of one run, hence the factor: 2 rounds of 10,000 files in
    // 40 s give 500 files per second.
    state.counters["files_per_s"] = b.page.copiedCount() * static_cast<double>(state.iterations()) / seconds;
    // With 10 s in the library call out of 40 s, the share is 0.25.
    state.counters["record_share"] = std::chrono::duration<double>(inRecord).count() / seconds;
    library::dbRS().Close();
    library::dbConn().Close();
}
BENCHMARK(firstRun)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
