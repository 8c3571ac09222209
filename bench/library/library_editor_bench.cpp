// The play-list editor opened on a list of 1,000 lines (each a file on the
// disk whose tag comes from GetDBTag) over a tags.mdb of 100,000 rows: from
// the "<Edit This List>" row to the two lists shown. Target: at most 50 ms
// (a Release build; the sanitizer build takes several times as long).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "LibraryFixture.h"
#include "core/dbstatus.h"
#include "mediadb/schema.h"

namespace {

constexpr int kRows = 100000;
constexpr int kListLines = 1000;
constexpr int kSongsPerFolder = 20;

std::string storedPath(int i) {
    return "/Music/Artist " + std::to_string(i / kSongsPerFolder) + "/Song " + std::to_string(i) + ".mp3";
}

// 100,000 rows, the list's songs spread among them; only those songs are
// files on the disk.
std::string makeLibrary(testsupport::LibraryFixture& l) {
    library::InitDB(false);
    core::settings().DBStatus = core::dbstatus::kReady;
    ado::Connection& c = library::dbConn();
    c.Execute("INSERT INTO Genres(Description) VALUES('Rock')");
    c.BeginTrans();
    for (int i = 0; i < kRows; ++i) {
        const std::string path = storedPath(i);
        c.Execute(
            mediadb::kInsertMediaSql,
            {path, runtime::Date::fromParts(2005, 1, 1, 0, 0, 0), "Song " + std::to_string(i),
             "Artist " + std::to_string(i / kSongsPerFolder), int16_t{1}, "Album " + std::to_string(i / 10),
             int16_t{1}, path.substr(0, path.rfind('/') + 1), int16_t(i % 12 + 1)});
    }
    c.CommitTrans();
    const std::string list = (l.media() / "Lists" / "Long.m3u").string();
    std::filesystem::create_directories(l.media() / "Lists");
    std::ofstream out(list, std::ios::binary);
    for (int n = 0; n < kListLines; ++n) {
        const std::string path = core::settings().MediaDir + storedPath(n * (kRows / kListLines) + 7);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path).put('\0');
        out << path << "\r\n";
    }
    return list;
}

void editorOpened(benchmark::State& state) {
    testsupport::LibraryFixture l({1280, 720});
    const std::string list = makeLibrary(l);
    // Set up as the editing layout sets it up.
    l.lib->UCListBox2.move({640, 0, 640, 600});
    l.lib->UCListBox2.SetiMaxVis(l.lib->picFILLER, 0, 0, 12, 15, l.lib->picFILLER, l.lib->picFILLER);
    l.open();
    for (auto _ : state) {
        state.PauseTiming();
        l.lib->Mode = shell::librarymode::kMediaBrowser;
        l.lib->UCListBox.ClearAllArrays();
        l.lib->UCListBox.AddItem("<Edit This List>", "", "EDIT:" + list);
        l.lib->UCListBox.LoadList();
        l.lib->UCListBox.SelectItem(0);
        state.ResumeTiming();
        l.lib->runok();
    }
    state.counters["rows"] = l.lib->UCListBox2.ilistCount;
    state.SetLabel("target <= 50 ms");
}

BENCHMARK(editorOpened)->Unit(benchmark::kMillisecond);

}  // namespace
