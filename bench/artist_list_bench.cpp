// deps: dx_library dx_controls dx_test_support
// The library's artist list (the first level of BrowseArtist) from a
// tags.mdb of 100,000 rows made here as a database pass leaves it (with the
// planner's statistics): the query, one entry per artist added to the touch
// list, and LoadList. Target: at most 5 ms. The second figure is the same
// without the MediaArtist index, for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "controls/UCListBox.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "library/browsesql.h"
#include "mediadb/schema.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Form.h"
#include "support/ProgramFolder.h"

namespace {

constexpr int kRows = 100000;
constexpr int kTracksPerArtist = 20;

// Artist names of several shapes: plain, accented, with a stored apostrophe,
// in other letter case (the same artist), and now and then none.
std::string artistOf(int i) {
    const int a = i / kTracksPerArtist;
    switch (i % 50) {
        case 0:
            return "";
        case 1:
            return "ARTIST " + std::to_string(a);
        default:
            break;
    }
    switch (a % 4) {
        case 0:
            return "Émile Band " + std::to_string(a);
        case 1:
            return "Guns N\" Roses " + std::to_string(a);
        default:
            return "Artist " + std::to_string(a);
    }
}

void makeDatabase(const std::string& file) {
    mediadb::CreateMediaDatabase(file);
    ado::Connection c;
    c.Open(mediadb::ConnectionString(file));
    c.Execute("INSERT INTO Genres(Description) VALUES('Rock')");
    c.BeginTrans();
    for (int i = 0; i < kRows; ++i) {
        const std::string folder = "Artist " + std::to_string(i / kTracksPerArtist) + "/";
        c.Execute(mediadb::kInsertMediaSql,
                  {folder + "Song " + std::to_string(i) + ".mp3",
                   runtime::Date::fromParts(2005, 1, 1, 0, 0, 0), "Song " + std::to_string(i), artistOf(i),
                   int16_t{1}, "Album " + std::to_string(i / 10), int16_t{1}, folder, int16_t(i % 12 + 1)});
    }
    c.CommitTrans();
    mediadb::RefreshStatistics(c);
}

void artistList(benchmark::State& state) {
    const bool indexed = state.range(0) != 0;
    testsupport::ProgramFolder folder;
    core::Settings& s = core::settings();
    s.ScaleFactorY = 1;
    s.ListSpacing = "3";
    s.ScreenHeight = 720;
    s.bTSModeEnabled = true;
    const std::string file = folder.file("tags.mdb");
    makeDatabase(file);
    ado::Connection conn;
    conn.Open(mediadb::ConnectionString(file));
    if (!indexed) {
        conn.Execute("DROP INDEX MediaArtist");
    }
    ado::Recordset rs;

    event::ManualClock clock;
    event::EventLoop loop(clock);
    ui::Form form("bench");
    controls::UCListBox list(form, loop);
    list.setFontName("Verdana");
    list.setFontSize(18);
    list.move({0, 0, 1024, 720});
    ui::Image backdrop(1280, 720);
    const ui::Picture bg(backdrop);
    const ui::Picture folderpic(ui::Image(32, 32));
    list.SetiMaxVis(bg, 0, 0, 18, 15, folderpic, folderpic, true);

    using Clock = std::chrono::steady_clock;
    Clock::duration query{}, whole{};
    for (auto _ : state) {
        const auto start = Clock::now();
        library::OpenBrowseQuery(rs, conn, library::ArtistListSql());
        query += Clock::now() - start;
        list.ClearAllArrays();
        if (!rs.eof() && !rs.bof()) {
            for (; !rs.eof(); rs.MoveNext()) {
                const std::string artist = rs.Fields("Artist").toString();
                if (!artist.empty()) {
                    list.AddItem(library::UnFixQuotes(artist), "",
                                 "SQL:BrowseArtist|" + library::ArtistCondition(artist), folderpic);
                }
            }
        }
        rs.Close();
        list.LoadList();
        benchmark::DoNotOptimize(list.surface().row(0));
        whole += Clock::now() - start;
    }
    state.counters["artists"] = list.ilistCount;
    // The query's share (the recordset filled), in ms per list.
    const double iterations = static_cast<double>(state.iterations());
    state.counters["query_ms"] = std::chrono::duration<double, std::milli>(query).count() / iterations;
    if (indexed) {
        std::printf("artist list from %d rows, query and LoadList: %.1f ms (target <= 5 ms)\n", kRows,
                    std::chrono::duration<double, std::milli>(whole).count() / iterations);
    }
}

// A set number of turns: each run makes its database once and prints its figure once.
BENCHMARK(artistList)->ArgName("indexed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
