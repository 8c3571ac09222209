// deps: dx_mediadb dx_test_support
// A full database pass over a generated library of 10,000 files in
// artist/album folders (80% ID3v2.3, a tenth of them with a 100 KB picture;
// 10% ID3v2.4; 10% Ogg Vorbis), warm; then a second pass with nothing
// changed (best of three runs each); then a full pass with the detailed
// progress events on, which commits before every event. Peak memory of the
// full pass, and the bare walk of the same tree (every folder listed, every
// file looked at once) as the floor under the unchanged pass.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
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

std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}
std::string le32(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}
std::string syncsafe(uint32_t v) {
    return {static_cast<char>((v >> 21) & 0x7F), static_cast<char>((v >> 14) & 0x7F),
            static_cast<char>((v >> 7) & 0x7F), static_cast<char>(v & 0x7F)};
}

struct Tag {
    std::string title, artist, album, genre, track;
};

Tag tagOf(int i) {
    return {"Title " + std::to_string(i), "Artist " + std::to_string(i / 50),
            "Album " + std::to_string(i / 10), "Genre " + std::to_string(i % 40), std::to_string(i % 10 + 1)};
}

std::string id3v2(int major, const Tag& t, bool picture) {
    auto frame = [major](const std::string& id, const std::string& data) {
        const auto n = static_cast<uint32_t>(data.size());
        return id + (major == 3 ? be32(n) : syncsafe(n)) + std::string(2, '\0') + data;
    };
    auto text = [](const std::string& s) { return std::string(1, '\0') + s; };
    std::string body = frame("TIT2", text(t.title)) + frame("TPE1", text(t.artist)) +
                       frame("TALB", text(t.album)) + frame("TCON", text(t.genre)) +
                       frame("TRCK", text(t.track));
    if (picture) {
        body += frame("APIC", std::string(1, '\0') + "image/jpeg" + '\0' + '\x03' + '\0' +
                                  std::string(100 * 1024, 'j'));
    }
    body += std::string(512, '\0');
    return "ID3" + std::string(1, static_cast<char>(major)) + std::string(2, '\0') +
           syncsafe(static_cast<uint32_t>(body.size())) + body + std::string(2048, '\xff');
}

std::string ogg(const Tag& t) {
    const std::string vendor = "Xiph.Org libVorbis I 20050304";
    std::string out = std::string("OggS") + std::string(54, '\0') + "OggS" + std::string(24, '\0') +
                      std::string("\x03vorbis", 7) + le32(static_cast<uint32_t>(vendor.size())) + vendor +
                      le32(5);
    for (std::string c : {"TITLE=" + t.title, "ARTIST=" + t.artist, "ALBUM=" + t.album, "GENRE=" + t.genre,
                          "TRACKNUMBER=" + t.track}) {
        out += le32(static_cast<uint32_t>(c.size())) + c;
    }
    return out + '\x01' + std::string("\x05vorbis", 7) + std::string(1000, 's') + std::string(2048, 'a');
}

// File i of the library: 0-7 of every ten ID3v2.3 (every tenth of those with
// a picture), 8 ID3v2.4, 9 Ogg.
void writeLibrary(const std::filesystem::path& media) {
    for (int i = 0; i < kFiles; ++i) {
        const Tag t = tagOf(i);
        const auto folder = media / t.artist / t.album;
        std::filesystem::create_directories(folder);
        const int kind = i % 10;
        const std::string name = folder / (t.track + " " + t.title);
        if (kind < 8) {
            std::ofstream(name + ".mp3", std::ios::binary) << id3v2(3, t, (i / 10) % 10 == 0);
        } else if (kind == 8) {
            std::ofstream(name + ".mp3", std::ios::binary) << id3v2(4, t, false);
        } else {
            std::ofstream(name + ".ogg", std::ios::binary) << ogg(t);
        }
    }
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

// The floor under any pass: list every folder and look at every file once
// (opendir, readdir, fstatat), nothing else.
long bareWalk(int fd) {
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        return 0;
    }
    long files = 0;
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') {
            continue;
        }
        if (e->d_type == DT_DIR) {
            files += bareWalk(::openat(::dirfd(dir), e->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            continue;
        }
        struct stat st {};
        files += ::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0 && st.st_size > 0 ? 1 : 0;
    }
    ::closedir(dir);
    return files;
}

double cpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_DatabasePass_10000Files(benchmark::State& state) {
    testsupport::TempDir dir;
    const auto media = dir.path() / "music";
    writeLibrary(media);
    const auto warm = dir.path() / "warm.mdb";
    const auto db = dir.path() / "tags.mdb";
    const auto detailed = dir.path() / "detailed.mdb";
    mediadb::CreateMediaDatabase(warm);
    event::ManualClock clock;
    event::EventLoop loop(clock);
    Quiet events;
    mediadb::clsDB obj(loop, events);
    double cpu = 0;  // processor time of the last pass: what other work on the machine does not add to
    auto pass = [&](int32_t status, const std::filesystem::path& file) {
        obj.UpdateDB(file.string(), media.string(), status, 3, std::vector<std::string>{"MP3", "OGG"},
                     std::vector<std::string>{"AVI"});
        const double cpuStart = cpuSeconds();
        auto start = std::chrono::steady_clock::now();
        loop.advance(std::chrono::milliseconds(100));
        cpu = cpuSeconds() - cpuStart;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pass(1, warm);  // the files and folders in the page cache
    for (auto _ : state) {
        // The best of three runs, as other work on the machine only ever
        // adds to a figure.
        double full = 1e9, again = 1e9, fullCpu = 1e9, againCpu = 1e9, walk = 1e9;
        long peak = 0;
        for (int run = 0; run < 3; ++run) {
            mediadb::CreateMediaDatabase(db);
            resetPeak();
            const long before = peakKiB();
            full = std::min(full, pass(1, db));
            fullCpu = std::min(fullCpu, cpu);
            peak = std::max(peak, peakKiB() - before);
            again = std::min(again, pass(4, db));
            againCpu = std::min(againCpu, cpu);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(bareWalk(::open(media.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
            walk = std::min(walk,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        mediadb::CreateMediaDatabase(detailed);
        obj.ShowAllStatusEvents(true);
        const double withEvents = pass(1, detailed);
        obj.ShowAllStatusEvents(false);
        state.counters["full_pass_s"] = full;
        state.counters["files_per_s"] = kFiles / full;
        state.counters["full_pass_cpu_s"] = fullCpu;
        state.counters["unchanged_pass_s"] = again;
        state.counters["unchanged_pass_cpu_s"] = againCpu;
        state.counters["bare_walk_s"] = walk;
        state.counters["full_pass_detailed_events_s"] = withEvents;
        state.counters["peak_rss_growth_KiB"] = static_cast<double>(peak);
        if (!events.error.empty() || events.status != 4) {
            state.SkipWithError(events.error.c_str());
        }
    }
}

}  // namespace

BENCHMARK(BM_DatabasePass_10000Files)->Iterations(1)->Unit(benchmark::kMillisecond);
