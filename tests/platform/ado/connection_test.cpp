/*
 * Runs the connection, recordset and database file helpers against real database files in a
 * temporary folder that each test makes for itself. Most tests build the same small Media table
 * first, then open their own connections by a driver string that ends in the file's path. Data
 * goes in through Execute and comes back through a Recordset, which has to be closed before it can
 * be opened again. Failures arrive as runtime::Error, so the tests check the error number or text,
 * and then what state the file and the objects were left in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/ado/Connection.h"
#include "platform/ado/DatabaseFile.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Locale.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

const char* kPrefix = "Driver={Microsoft Access Driver (*.mdb)};DBQ=";

// A database with our collations: text columns compare without letter
// case, the stamp column as dates.
fs::path makeDatabase(const fs::path& folder) {
    // The file has to exist before Open, which refuses a missing one; an empty file is accepted as
    // a database without tables. The local connection is gone when this returns, so callers open
    // their own.
    fs::path file = folder / "t.mdb";
    std::ofstream(file).close();
    ado::Connection c;
    c.Open(kPrefix + file.string());
    c.Execute(
        "CREATE TABLE Media (RecID INTEGER PRIMARY KEY, Path TEXT COLLATE TEXTNOCASE, TStamp DATETIME "
        "COLLATE "
        "DATETEXT, Artist TEXT COLLATE TEXTNOCASE)");
    return file;
}

// Runs one query and collects one column as text, in row order. No rows give an empty vector, so
// callers also use its size as a row count. The recordset is closed on the way out, leaving the
// connection free of a cursor from here.
std::vector<std::string> column(ado::Connection& c, const std::string& sql, const std::string& name) {
    ado::Recordset rs;
    rs.Open(sql, c, ado::adOpenDynamic);
    std::vector<std::string> out;
    while (!rs.eof()) {
        out.push_back(rs.Fields(name).toString());
        rs.MoveNext();
    }
    rs.Close();
    return out;
}

}  // namespace

TEST(Connection, OpeningNeverCreatesTheFile) {
    testsupport::TempDir dir;
    ado::Connection c;
    fs::path missing = dir.path() / "tags.mdb";
    try {
        c.Open(kPrefix + missing.string());
        // FAIL returns from the test and does not throw, so the catch below cannot swallow it.
        FAIL() << "opened a missing file";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), ado::err::kDriverError);
        EXPECT_NE(e.description().find("unable to open database file"), std::string::npos) << e.description();
    }
    // The error alone would not prove the point: a failed open could still leave an empty file
    // behind. The connection stays closed and is used again for the next attempts.
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(c.State(), ado::adStateClosed);

    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before Open reads the file. Unlike an empty file, one with foreign content is refused.
    std::ofstream(dir.path() / "junk.mdb")
        << "this is not a database, just some text that is long enough........"
           "...................................................................";
    EXPECT_THROW(c.Open(kPrefix + (dir.path() / "junk.mdb").string()), runtime::Error);
    // Without a DBQ part the string names no file to open.
    EXPECT_THROW(c.Open("Driver={x}"), runtime::Error);
}

TEST(Connection, AccessSemanticsOnTextAndDates) {
    // The literals put the month first and one uses PM, so the test fixes the locale instead of
    // taking the machine's: 7/4/2005 is the fourth of July.
    runtime::ScopedLocale us(runtime::LocaleInfo::usEnglish());
    testsupport::TempDir dir;
    fs::path file = makeDatabase(dir.path());
    ado::Connection c;
    c.Open(kPrefix + file.string());
    EXPECT_EQ(c.State(), ado::adStateOpen);
    // This artist and the next differ just in the case of a letter outside ASCII, so a comparison
    // that folds only A to Z would count them as two.
    c.Execute("INSERT INTO Media(Path, TStamp, Artist) VALUES('a.mp3','7/4/2005 13:5:9','Ärzte')");
    c.Execute("INSERT INTO Media(Path, TStamp, Artist) VALUES('b.mp3','9/30/2005 1:00:00 PM','ärzte')");
    // Here the stamp is bound as a date value, not written as text in the statement, which gives
    // the ordering below a third form to deal with.
    c.Execute("INSERT INTO Media(Path, TStamp, Artist) VALUES(?,?,?)",
              {"c.mp3", runtime::Date::fromParts(2005, 10, 1, 0, 0, 0), "Blur"});
    // The upper-case path is there for the lookup by 'd.mp3'. Its stamp from 2004 is the oldest of
    // the four, so TOP 3 by date leaves this row out.
    c.Execute("INSERT INTO Media(Path, TStamp, Artist) VALUES('D.MP3','1/2/2004 0:0:0','blur')");

    // Four rows fold into two artists. Which spelling stands for each is left open, so just the
    // count is checked.
    EXPECT_EQ(
        column(c, "SELECT DISTINCT Artist FROM Media WHERE ((Artist)<>'') ORDER BY Artist", "Artist").size(),
        2u);
    // The field is asked for as "path" though the column is Path: field names ignore letter case
    // too.
    EXPECT_EQ(column(c, "SELECT Path FROM Media WHERE Path='d.mp3'", "path"),
              std::vector<std::string>{"D.MP3"});
    EXPECT_EQ(column(c, "SELECT Path FROM Media WHERE Artist LIKE '%ÄRZ%' ORDER BY Path", "Path"),
              (std::vector<std::string>{"a.mp3", "b.mp3"}));
    // Newest first, across both writers' forms and the stored form.
    EXPECT_EQ(column(c, "SELECT TOP 3 Path, TStamp FROM Media ORDER BY TStamp DESC", "Path"),
              (std::vector<std::string>{"c.mp3", "b.mp3", "a.mp3"}));
    // A stamp reads back as a date, whichever form wrote it.
    ado::Recordset rs;
    rs.Open("SELECT TStamp FROM Media WHERE Path=?", c, ado::adOpenDynamic, {"a.mp3"});
    // Reading a field without a current row throws, so the test stops here if the row was not
    // found.
    ASSERT_FALSE(rs.eof());
    runtime::Variant v = rs.Fields("TStamp");
    ASSERT_EQ(v.kind(), runtime::Variant::Kind::Date);
    EXPECT_EQ(v.toDate(), runtime::Date::fromParts(2005, 7, 4, 13, 5, 9));
}

TEST(Connection, RecordsetStatesAndErrors) {
    testsupport::TempDir dir;
    fs::path file = makeDatabase(dir.path());
    ado::Connection c;
    c.Open(kPrefix + file.string());
    ado::Recordset rs;
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_THROW(rs.Open("SELECT Path FROM Media"), runtime::Error);  // no connection yet
    rs.Open("SELECT COUNT(RecID) AS fileCount FROM Media", c, ado::adOpenDynamic);
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    // A count over an empty table still yields one row, so there is a current record to read.
    EXPECT_EQ(rs.Fields("FILECOUNT").toLong(), 0);
    EXPECT_THROW(rs.Open("SELECT 1", c), runtime::Error);  // already open
    rs.Close();
    // The statement alone runs on the connection it was last opened with.
    rs.Open("SELECT TOP 1 Path FROM Media");
    // Being before the first and past the last row at once is how a recordset shows that it has no
    // rows.
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    // The column exists but there is no row to read it from. The unknown name further down gives a
    // different error although there is no row there either, so the name is looked up first.
    try {
        (void)rs.Fields("Path");
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), ado::err::kNoCurrentRecord);
    }
    try {
        (void)rs.Fields("Nope");
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), ado::err::kItemNotFound);
    }
    rs.Close();
    // The open fails when the statement names an unknown column and leaves the recordset closed,
    // which is why it can be opened again below without a Close.
    try {
        rs.Open("SELECT Track FROM Media");
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), ado::err::kDriverError);
        EXPECT_NE(e.description().find("no such column: Track"), std::string::npos) << e.description();
    }
    // The statement that failed a moment ago works on the same connection once the column is
    // there.
    c.Execute("ALTER TABLE Media ADD COLUMN Track LONG");
    rs.Open("SELECT TOP 1 Track FROM Media");
    rs.Close();
    c.Close();
    // The recordset remembers its connection but does not keep it open.
    EXPECT_THROW(rs.Open("SELECT Path FROM Media"), runtime::Error);  // its connection is closed
    EXPECT_THROW(c.Execute("SELECT 1"), runtime::Error);
}

TEST(Connection, AReadOnlyOpenRunsOnlyAStatementThatChangesNothing) {
    testsupport::TempDir dir;
    fs::path file = makeDatabase(dir.path());
    ado::Connection c;
    c.Open(kPrefix + file.string());
    c.Execute("INSERT INTO Media(Path) VALUES('/a.mp3')");
    ado::Recordset rs;
    rs.OpenReadOnly("SELECT Path FROM Media", c);
    EXPECT_EQ(rs.Fields("Path").toString(), "/a.mp3");
    rs.Close();
    // Some of these look like queries: the UPDATE hands back rows through RETURNING, and the last
    // text starts with a harmless SELECT. Refusal therefore cannot go by the first word or by
    // whether rows come back.
    for (const char* sql : {"DELETE FROM Media", "INSERT INTO Media(Path) SELECT Path FROM Media",
                            "UPDATE Media SET Path='x' RETURNING Path", "DROP TABLE Media",
                            "SELECT Path FROM Media; DELETE FROM Media"}) {
        EXPECT_THROW(rs.OpenReadOnly(sql, c), runtime::Error) << sql;
        // A refused open leaves the recordset closed, so the next round can use it without a
        // Close.
        EXPECT_EQ(rs.State(), ado::adStateClosed) << sql;
    }
    // One look covers all five: the DELETE would leave no row, the INSERT two, the UPDATE another
    // path, and after the DROP this query would throw.
    EXPECT_EQ(column(c, "SELECT Path FROM Media", "Path"), std::vector<std::string>{"/a.mp3"});
}

TEST(Connection, TwoConnectionsShareTheFile) {
    testsupport::TempDir dir;
    fs::path file = makeDatabase(dir.path());
    ado::Connection writer, reader;
    writer.Open(kPrefix + file.string());
    reader.Open(kPrefix + file.string());
    ado::Recordset held;
    held.Open("SELECT Path FROM Media", reader);  // left open, as the front end leaves it
    // Execute throws on failure, so a reader that blocked the writer would end the test inside
    // this loop.
    for (int i = 0; i < 50; ++i) {
        writer.Execute("INSERT INTO Media(Path) VALUES(?)", {std::to_string(i)});
    }
    held.Close();
    // A fresh query on the reader's own connection sees all fifty rows.
    held.Open("SELECT COUNT(RecID) AS n FROM Media", reader);
    EXPECT_EQ(held.Fields("n").toLong(), 50);
}

TEST(DatabaseFile, DeleteTakesTheLogsAndCopyIsWhole) {
    testsupport::TempDir dir;
    fs::path file = makeDatabase(dir.path());
    {
        ado::Connection c;
        c.Open(kPrefix + file.string());
        c.Execute("INSERT INTO Media(Path) VALUES('x')");
        fs::copy_file(file, dir.path() / "template.mdb");
        ado::Recordset rs;
        rs.Open("SELECT Path FROM Media", c);
        // Makes sure the log exists at this point; otherwise its absence further down would prove
        // nothing.
        EXPECT_TRUE(fs::exists(file.string() + "-wal"));
        // The file goes while the connection and recordset are still open. The checks wait until
        // both are destroyed, so closing them must not bring a file back.
        ado::deleteDatabaseFile(file);
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
    ado::deleteDatabaseFile(file);  // nothing there: no error

    // A log left over from an earlier database must not be taken for part of the new copy.
    std::ofstream(file.string() + "-wal") << "stale";
    ado::copyDatabaseFile(dir.path() / "template.mdb", file);
    // Checked before the open below, since an open connection may make a log of its own.
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    ado::Connection c;
    c.Open(kPrefix + file.string());
    EXPECT_THROW(ado::copyDatabaseFile(dir.path() / "missing.mdb", dir.path() / "other.mdb"), runtime::Error);
    // A copy that fails for want of its source leaves no half-made target.
    EXPECT_FALSE(fs::exists(dir.path() / "other.mdb"));
}

// A link planted beside the target under any name a copy could use leads
// nowhere: the copy is whole under the target's name, the link's file stays.
TEST(Connection, ACopyWritesOnlyTheTarget) {
    testsupport::TempDir dir;
    const fs::path tmpl = makeDatabase(dir.path());
    const fs::path target = dir.path() / "tags.mdb";
    std::ofstream(dir.path() / "victim") << "mine";
    // The link has a name a copy might pick for its temporary file. Writing through it would
    // overwrite the victim's text.
    fs::create_symlink(dir.path() / "victim", dir.path() / "tags.mdb.copying");
    ado::copyDatabaseFile(tmpl, target);
    EXPECT_EQ(fs::file_size(target), fs::file_size(tmpl));
    EXPECT_FALSE(fs::is_symlink(target));
    std::ifstream victim(dir.path() / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "mine");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "tags.mdb.copying"));
    // Looks for leftovers of the copy: a name containing tags.mdb must be the target or the
    // planted link. The template, t.mdb, and the victim do not contain it.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find("tags.mdb") == std::string::npos || name == "tags.mdb" ||
                    name == "tags.mdb.copying")
            << name;
    }
}

TEST(Connection, TransactionsShowTheirRowsToOthersWhenCommitted) {
    testsupport::TempDir dir;
    const fs::path file = makeDatabase(dir.path());
    ado::Connection writer, reader;
    writer.Open(kPrefix + file.string());
    reader.Open(kPrefix + file.string());
    // Each call runs a new query, so it shows what is committed at that moment.
    auto rows = [&] { return column(reader, "SELECT Path FROM Media", "Path").size(); };

    writer.BeginTrans();
    writer.Execute("INSERT INTO Media(Path) VALUES('/a.mp3')");
    EXPECT_EQ(rows(), 0u);  // readers go on, and see the last commit
    writer.CommitTrans();
    EXPECT_EQ(rows(), 1u);

    writer.BeginTrans();
    writer.Execute("INSERT INTO Media(Path) VALUES('/b.mp3')");
    writer.RollbackTrans();
    // A new transaction can begin right after the rollback, on the same connection.
    writer.BeginTrans();
    writer.Execute("INSERT INTO Media(Path) VALUES('/c.mp3')");
    writer.Close();  // an open transaction goes with the connection
    EXPECT_EQ(column(reader, "SELECT Path FROM Media", "Path"), std::vector<std::string>{"/a.mp3"});
}
