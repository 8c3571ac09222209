// deps: dx_mediadb dx_test_support
// A full database pass over 10,000 generated files (tags only, tiny audio),
// then a second pass with nothing changed; peak memory of the full pass.
#include <benchmark/benchmark.h>
#include <sys/time.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include "mediadb/clsDB.h"
#include "mediadb/schema.h"
#include "platform/event/EventLoop.h"
#include "support/ProgramFolder.h"

namespace {

constexpr int kFiles = 10000;

struct Quiet : mediadb::clsDBEvents {
    int32_t status = 0;
    std::string error;
    void DBError(const std::string& m1, const std::string& m2, int32_t, bool) override {
        error = m1 + " " + m2;
    }
    void StatusChanged(int32_t s) override { status = s; }
    void ShowProgress(int32_t, int16_t, int32_t, const std::string&) override {}
    void UnhookDB() override {}
};

std::string mp3(int i) {
    auto frame = [](const std::string& id, const std::string& t) {
        std::string data = std::string(1, '\0') + t;
        uint32_t n = static_cast<uint32_t>(data.size());
        return id +
               std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                           static_cast<char>(n)} +
               std::string(2, '\0') + data;
    };
    std::string body =
        frame("TIT2", "Title " + std::to_string(i)) + frame("TPE1", "Artist " + std::to_string(i % 300)) +
        frame("TALB", "Album " + std::to_string(i % 900)) + frame("TCON", "Genre " + std::to_string(i % 40)) +
        frame("TRCK", std::to_string(i % 20 + 1));
    uint32_t n = static_cast<uint32_t>(body.size());
    return std::string("ID3\x03\0\0", 6) +
           std::string{static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F),
                       static_cast<char>((n >> 7) & 0x7F), static_cast<char>(n & 0x7F)} +
           body + std::string(256, '\xff');
}

long peakKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_DatabasePass_10000Files(benchmark::State& state) {
    testsupport::TempDir dir;
    const auto media = dir.path() / "music";
    for (int i = 0; i < kFiles; ++i) {
        auto folder = media / ("Artist " + std::to_string(i % 100)) / ("Album " + std::to_string(i % 7));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / ("track " + std::to_string(i) + ".mp3"), std::ios::binary) << mp3(i);
    }
    const auto warm = dir.path() / "warm.mdb";
    const auto db = dir.path() / "tags.mdb";
    mediadb::CreateMediaDatabase(warm);
    mediadb::CreateMediaDatabase(db);
    event::ManualClock clock;
    event::EventLoop loop(clock);
    Quiet events;
    mediadb::clsDB obj(loop, events);
    auto pass = [&](int32_t status, const std::filesystem::path& file) {
        obj.UpdateDB(file.string(), media.string(), status, 3, std::vector<std::string>{"MP3"},
                     std::vector<std::string>{"AVI"});
        auto start = std::chrono::steady_clock::now();
        loop.advance(std::chrono::milliseconds(100));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pass(1, warm);  // the files and folders in the page cache
    for (auto _ : state) {
        resetPeak();
        const long before = peakKiB();
        const double full = pass(1, db);
        const long peak = peakKiB();
        const double again = pass(4, db);
        state.counters["full_pass_s"] = full;
        state.counters["files_per_s"] = kFiles / full;
        state.counters["unchanged_pass_s"] = again;
        state.counters["peak_rss_growth_KiB"] = static_cast<double>(peak - before);
        if (!events.error.empty() || events.status != 4) {
            state.SkipWithError(events.error.c_str());
        }
    }
}

}  // namespace

BENCHMARK(BM_DatabasePass_10000Files)->Iterations(1)->Unit(benchmark::kMillisecond);
