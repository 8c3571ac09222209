// A query whose text comes from a list file runs within its bounds.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ado/Connection.h"
#include "platform/event/Clock.h"
#include "platform/runtime/Error.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

const char* kPrefix = "Driver={Microsoft Access Driver (*.mdb)};DBQ=";

// A clock that moves a second each time it is read, so a query that runs
// on meets its time limit without the test waiting.
class TickingClock final : public event::Clock {
public:
    // The first read gives second 1, the next second 2, so a limit of a few seconds is met after a
    // few reads, however fast the machine.
    event::SteadyTime now() const override { return t_ += std::chrono::seconds(1); }
    event::WallTime wallNow() const override { return {}; }

private:
    // Mutable because now() is const and yet has to advance it.
    mutable event::SteadyTime t_{};
};

// Gives each test a fresh database with 40 Media rows, /0.mp3 to /39.mp3, all of genre 1, and
// bounds wide enough for ordinary queries. Other is left out of the permitted tables so that tests
// can try to reach it. Members are destroyed in reverse order, so the connection goes before the
// folder holding its file.
struct BoundedQuery : ::testing::Test {
    BoundedQuery() {
        const fs::path file = dir.path() / "t.mdb";
        // An empty file is enough to open: SQLite takes one of zero length as an empty database.
        std::ofstream(file).close();
        c.Open(kPrefix + file.string());
        c.Execute("CREATE TABLE Media (Path TEXT COLLATE TEXTNOCASE, Artist TEXT, GenreID INTEGER)");
        c.Execute("CREATE TABLE Genres (GenreID INTEGER, Description TEXT)");
        c.Execute("CREATE TABLE Other (Secret TEXT)");
        c.Execute("INSERT INTO Genres VALUES (1, 'Rock')");
        for (int i = 0; i < 40; ++i) {
            c.Execute("INSERT INTO Media VALUES (?, 'Band', 1)", {"/" + std::to_string(i) + ".mp3"});
        }
        bounds.tables = {"Media", "Genres"};
        bounds.maxRows = 1000;
        bounds.maxLength = 4096;
        bounds.timeLimit = std::chrono::seconds(2);
        // No test here advances this clock, so a slow machine cannot bring a query to its time
        // limit.
        bounds.clock = &manual;
    }

    testsupport::TempDir dir;
    ado::Connection c;
    event::ManualClock manual;
    ado::QueryBounds bounds;
};

TEST_F(BoundedQuery, ReadsTheListTablesWithHarmlessFunctions) {
    // The 11 rows are /1.mp3 and /10.mp3 to /19.mp3, and likewise for 3 in the last query. The
    // join gives 40, as each Media row meets the one genre.
    const std::pair<const char*, int32_t> cases[] = {
        {"SELECT Path, Artist FROM Media WHERE Path LIKE '/1%' ORDER BY lower(Path)", 11},
        {"SELECT TOP 5 Path FROM Media", 5},
        {"SELECT Media.Path, Genres.Description FROM Genres INNER JOIN Media ON Genres.GenreID = "
         "Media.GenreID",
         40},
        {"SELECT COUNT(*) AS n, max(length(Path)) FROM Media", 1},
        {"SELECT Path FROM Media WHERE Path IN (SELECT Path FROM Media WHERE substr(Path, 2, 1) = '3')", 11},
    };
    ado::Recordset rs;
    for (const auto& [sql, rows] : cases) {
        ASSERT_NO_THROW(rs.OpenReadOnly(sql, c, bounds)) << sql;
        EXPECT_EQ(rs.RecordCount(), rows) << sql;
        EXPECT_FALSE(rs.rowsCut()) << sql;
        rs.Close();
    }
}

TEST_F(BoundedQuery, RefusesWhatAListHasNoUseFor) {
    // The recursion and one read of Other sit in a subquery of a plain SELECT on Media, so looking
    // at the first word or the first table would not be enough to refuse them.
    const char* refused[] = {
        // Recursion never ends by itself.
        "SELECT Path FROM Media WHERE Path IN (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM "
        "n) "
        "SELECT x FROM n)",
        // Gigabytes, or a pointer into the program.
        "SELECT zeroblob(1000000000) FROM Media",
        "SELECT randomblob(1000000000)",
        "SELECT fts3_tokenizer('simple')",
        "SELECT printf('%.*c', 1000000000, 'x')",
        "SELECT load_extension('/tmp/x.so')",
        // Other tables than the lists'.
        "SELECT Secret FROM Other",
        "SELECT name FROM sqlite_master",
        "SELECT Path FROM Media WHERE Path IN (SELECT Secret FROM Other)",
    };
    ado::Recordset rs;
    for (const char* sql : refused) {
        EXPECT_THROW(rs.OpenReadOnly(sql, c, bounds), runtime::Error) << sql;
        // A refused open has to leave the recordset closed, as the same one is used for the next
        // query.
        EXPECT_EQ(rs.State(), ado::adStateClosed) << sql;
    }
    // The connection's own queries are not bounded.
    rs.Open("SELECT Secret FROM Other", c);
    rs.Close();
}

TEST_F(BoundedQuery, LongTextsAreRefusedAtTheLengthBound) {
    // Each result would be 125 or 126 characters long, 120 of them x, against the bound of 100.
    // With 'xx' it is 7 or 8.
    bounds.maxLength = 100;
    ado::Recordset rs;
    EXPECT_THROW(
        rs.OpenReadOnly("SELECT replace(Path, '/', '" + std::string(120, 'x') + "') FROM Media", c, bounds),
        runtime::Error);
    rs.OpenReadOnly("SELECT replace(Path, '/', 'xx') FROM Media", c, bounds);
    EXPECT_EQ(rs.RecordCount(), 40);
}

TEST_F(BoundedQuery, ACrossJoinIsCutAtTheRowBoundAndStoppedAtTheTimeLimit) {
    const std::string cross = "SELECT a.Path FROM Media a, Media b, Media c";  // 64,000 rows
    ado::Recordset rs;
    rs.OpenReadOnly(cross, c, bounds);
    // Too many rows are no error: the first 1000 are kept and rowsCut() tells that there were
    // more. Running out of time throws instead.
    EXPECT_EQ(rs.RecordCount(), 1000);
    EXPECT_TRUE(rs.rowsCut());
    rs.Close();

    // A join that gives no row, on a clock that runs on.
    TickingClock ticking;
    bounds.clock = &ticking;
    try {
        // In SQLite || joins text and binds tighter than =, so a.Path is compared with values such
        // as none/0.mp3, which no path equals. With no rows coming out, the row bound cannot end
        // the search through 40 to the fourth, 2,560,000, combinations; that is left to the time
        // limit.
        rs.OpenReadOnly(cross + ", Media d WHERE a.Path = 'none' || d.Path", c, bounds);
        ADD_FAILURE() << "not stopped";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.description(), "The query ran past its time limit.");
    }
    // Within its time a query runs whole, and the connection is itself again.
    bounds.clock = &manual;
    rs.OpenReadOnly("SELECT Path FROM Media", c, bounds);
    EXPECT_EQ(rs.RecordCount(), 40);
}

TEST_F(BoundedQuery, NoConnectionSwapsAnFts3Tokenizer) {
    ado::Recordset rs;
    // This goes through Open, without bounds, so the refusal has to come from the connection
    // itself. The form with two arguments would register a tokenizer under the given name.
    EXPECT_THROW(rs.Open("SELECT fts3_tokenizer('simple', fts3_tokenizer('porter'))", c), runtime::Error);
}

}  // namespace
