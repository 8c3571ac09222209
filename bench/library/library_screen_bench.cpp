// The library screen: a folder of 1,000 songs listed (Populate, reached by
// activating the folder's row) from the database and from the disk with the
// files in the page cache, targets at most 12 ms and 15 ms; and the screen
// shown (ReShow to the first full paint of the root list at 1280 x 720),
// target at most 50 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "LibraryFixture.h"
#include "core/dbstatus.h"
#include "mediadb/mdlDB.h"
#include "mediadb/schema.h"
#include "shell/mainmenu/drivolantix.h"

namespace {

constexpr int kSongs = 1000;

std::string songName(int i) {
    return "Song " + std::to_string(1000 + i) + ".mp3";
}

// A folder of 1,000 tagged songs, and their rows in tags.mdb when `database`.
void makeFolder(testsupport::LibraryFixture& l, bool database) {
    for (int i = 0; i < kSongs; ++i) {
        mediatree::writeFile(
            l.media() / "Big" / songName(i),
            mediatree::mp3("Title " + std::to_string(i), "Artist " + std::to_string(i % 40), "Rock",
                           "Album " + std::to_string(i % 80), std::to_string(i % 12 + 1)));
    }
    if (!database) {
        core::settings().DBStatus = core::dbstatus::kOffline;
        return;
    }
    library::InitDB(false);
    core::settings().DBStatus = core::dbstatus::kReady;
    ado::Connection& c = library::dbConn();
    c.BeginTrans();
    for (int i = 0; i < kSongs; ++i) {
        c.Execute(mediadb::kInsertMediaSql,
                  {"/Big/" + songName(i), runtime::Date::fromParts(2005, 1, 1, 0, 0, 0),
                   "Title " + std::to_string(i), "Artist " + std::to_string(i % 40), int16_t{1},
                   "Album " + std::to_string(i % 80), int16_t{1}, std::string("/Big/"), int16_t(i % 12 + 1)});
    }
    c.CommitTrans();
}

void folderListing(benchmark::State& state) {
    const bool database = state.range(0) != 0;
    testsupport::LibraryFixture l({1280, 720});
    makeFolder(l, database);
    l.open();
    const std::string tag = "PATH:" + (l.media() / "Big").string();
    using Clock = std::chrono::steady_clock;
    Clock::duration listing{};
    for (auto _ : state) {
        state.PauseTiming();
        l.lib->BrowseHistory.clear();
        l.lib->UCListBox.ClearAllArrays();
        l.lib->UCListBox.AddItem("Big", "", tag);
        l.lib->UCListBox.LoadList();
        l.lib->UCListBox.SelectItem(0);
        state.ResumeTiming();
        const auto start = Clock::now();
        l.lib->runok();
        listing += Clock::now() - start;
    }
    state.counters["rows"] = l.lib->UCListBox.ilistCount;
    state.SetLabel(database ? "from the database" : "from the disk (warm)");
    std::printf(
        "folder of %d songs %s: %.1f ms (target <= %d ms)\n", kSongs,
        database ? "from the database" : "from the disk, warm",
        std::chrono::duration<double, std::milli>(listing).count() / static_cast<double>(state.iterations()),
        database ? 12 : 15);
}

void screenShown(benchmark::State& state) {
    testsupport::LibraryFixture l({1280, 720}, true);
    shell::menuForm(*l.forms).DoLayout();
    l.lib->DoLayout(1);
    for (int i = 0; i < 20; ++i) {
        std::filesystem::create_directories(l.media() / ("Folder_" + std::to_string(i)));
    }
    for (int i = 0; i < 10; ++i) {
        l.song(songName(i), "Title " + std::to_string(i), "Artist");
    }
    library::InitDB(false);
    core::settings().DBStatus = core::dbstatus::kReady;
    for (int i = 0; i < 10; ++i) {
        library::dbConn().Execute(mediadb::kInsertMediaSql,
                                  {"/" + songName(i), runtime::Date::fromParts(2005, 1, 1, 0, 0, 0),
                                   "Title " + std::to_string(i), std::string("Artist"), int16_t{1},
                                   std::string("Album"), int16_t{1}, std::string("/"), int16_t{1}});
    }
    for (auto _ : state) {
        l.open();
        l.f.desktop.repaintNow();
        benchmark::DoNotOptimize(l.f.desktop.frame().pixel(0, 0));
    }
    state.counters["rows"] = l.lib->UCListBox.ilistCount;
}

// A set number of turns: each run fills its folder once and prints its figure once.
BENCHMARK(folderListing)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(screenShown)->Unit(benchmark::kMillisecond);

}  // namespace
