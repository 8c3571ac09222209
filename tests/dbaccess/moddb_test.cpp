/*
 * Runs the media database layer against a real tags.mdb: creating or opening it, writing one
 * file's row, reading tags back, swapping the file for a rebuild and recovering from a damaged
 * one. InitDB opens the shared connection that the other library calls work on, so it comes before
 * them in each test. DBStatus in the global settings steers these calls: the tests set it to
 * choose a branch and check it afterwards. Row counts go through a helper that takes the file's
 * path and not the shared connection.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "MediaTree.h"
#include "core/dbstatus.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"

namespace fs = std::filesystem;

namespace {

class ModDBTest : public ::testing::Test {
protected:
    // The settings are global, so what these tests depend on is set anew for each one. Members are
    // built before this body runs, so folder already has its path here.
    ModDBTest() {
        auto& s = core::settings();
        s.MediaDir = (folder.path() / "music").string();
        // Upper case here still matches the ".mp3" files below, because the extension is compared
        // without regard to letter case.
        s.AudioExt = {"MP3"};
        s.VideoExt = {"AVI"};
    }
    // The recordset and the connection are global and outlive the fixture. This body runs before
    // the members are destroyed, so the database is closed before folder goes.
    ~ModDBTest() override {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    fs::path media() const { return folder.path() / "music"; }
    std::string log() const { return folder.read("debug.log"); }
    // Gives the number of rows a query returns, not a value from them, so pass it a plain SELECT
    // of a column and no COUNT(*).
    int32_t count(const std::string& sql) { return mediatree::count(folder.path() / "tags.mdb", sql); }

    testsupport::ProgramFolder folder;
};

}  // namespace

TEST_F(ModDBTest, InitDBStatuses) {
    // One InitDB call: keep is its argument, before and after are DBStatus around it. A manual
    // database ends at 4, or stays at 3 with keep. Otherwise the result is 2, except for a fresh
    // copy made with keep, which gives 1.
    struct Case {
        bool manual;
        bool keep;
        bool haveDb;
        int16_t before;
        int16_t after;
    } cases[] = {
        {false, false, false, 0, 2},  // start-up, template copied
        {false, true, false, 3, 1},   // inside the handshake: a fresh copy stays 1
        {false, true, true, 3, 2},   {true, false, true, 0, 4}, {true, true, false, 3, 3},
    };
    for (const auto& c : cases) {
        // The file of the previous round must go, or haveDb false would not hold. Removing a file
        // that is not there is no error, so the first round passes too.
        fs::remove(folder.path() / "tags.mdb");
        if (c.haveDb) {
            mediadb::CreateMediaDatabase(folder.path() / "tags.mdb");
        }
        core::settings().manualdb = c.manual;
        core::settings().DBStatus = c.before;
        library::InitDB(c.keep);
        EXPECT_EQ(core::settings().DBStatus, c.after) << c.manual << c.keep << c.haveDb;
        EXPECT_EQ(library::dbConn().State(), ado::adStateOpen);
        // The template was made on the first start-up, the database copied from it.
        EXPECT_TRUE(fs::exists(folder.path() / "tags_empty.mdb"));
        EXPECT_TRUE(fs::exists(folder.path() / "tags.mdb"));
        // Closed in each round so that the next one removes a file that is no longer open and
        // InitDB starts from a closed connection.
        library::dbConn().Close();
    }
}

TEST_F(ModDBTest, UpdateMediaRecordAddsAndRefreshes) {
    library::InitDB(false);
    // The apostrophe is there on purpose: the path must keep it, while the title is stored with a
    // double quote in its place.
    const std::string song = (media() / "Rock" / "Don't Stop.mp3").string();
    mediatree::writeFile(song, mediatree::mp3("Don't Stop", "Band", "Rock", "LP", "3"));
    library::UpdateMediaRecord(song);
    ado::Recordset rs;
    rs.Open("SELECT * FROM Media", library::dbConn());
    // An ASSERT, because the field checks below need a current row to read.
    ASSERT_EQ(rs.RecordCount(), 1);
    // Paths are stored relative to MediaDir with the leading slash kept, and ParentDir ends in a
    // slash as well: <media>/Rock/Don't Stop.mp3 gives "/Rock/Don't Stop.mp3" and "/Rock/".
    EXPECT_EQ(rs.Fields("Path").toString(), "/Rock/Don't Stop.mp3");
    EXPECT_EQ(rs.Fields("ParentDir").toString(), "/Rock/");
    EXPECT_EQ(rs.Fields("Title").toString(), "Don\"t Stop");
    EXPECT_EQ(rs.Fields("MediaType").toLong(), 1);
    EXPECT_EQ(rs.Fields("Track").toLong(), 3);
    EXPECT_EQ(rs.Fields("TStamp").toDate(), runtime::Date::fromParts(2005, 7, 4, 13, 5, 9));
    rs.Close();

    // Unchanged: nothing written (a row from the updater's stamp form counts too).
    library::dbConn().Execute("UPDATE Media SET TStamp='7/4/2005 13:5:9', Title='Kept'");
    // 'Kept' is a marker: a rewrite would put the file's own title back. Finding it shows that the
    // row was left alone and that a stamp without leading zeros still equals the file's time.
    library::UpdateMediaRecord(song);
    EXPECT_EQ(count("SELECT RecID FROM Media WHERE Title='Kept'"), 1);
    // Written again: the row is refreshed, not doubled.
    mediatree::writeFile(song, mediatree::mp3("Don't Stop", "Band", "Pop"), 1120482400);
    library::UpdateMediaRecord(song);
    EXPECT_EQ(count("SELECT RecID FROM Media"), 1);
    // Media holds only a GenreID, so the join proves both that "Pop" got a row in Genres and that
    // the refreshed media row points to it.
    EXPECT_EQ(count("SELECT Media.RecID FROM Media INNER JOIN Genres ON Genres.GenreID = Media.GenreID WHERE "
                    "Title='Don\"t Stop' AND Genres.Description='Pop'"),
              1);

    // A .lst file is in neither extension list and still gets a row, with a MediaType of its own.
    mediatree::writeFile(media() / "radio.lst", "88.1:88.1 MHz");
    library::UpdateMediaRecord((media() / "radio.lst").string());
    EXPECT_EQ(count("SELECT RecID FROM Media WHERE MediaType=4 AND Path='/radio.lst'"), 1);
    mediatree::writeFile(media() / "notes.txt", "x");
    library::UpdateMediaRecord((media() / "notes.txt").string());
    // Still the song and radio.lst: a file of an unknown type adds no row and raises no error.
    EXPECT_EQ(count("SELECT RecID FROM Media"), 2);
}

TEST_F(ModDBTest, GetDBTagByStatus) {
    library::InitDB(false);
    const std::string song = (media() / "Artist - Title.mp3").string();
    // Without a tag the file can answer only from its name, so the answers of the file and of the
    // database differ and show which one was asked.
    mediatree::writeFile(song, "no tag at all");
    // Inserted first into the empty table, so it gets GenreID 1, the number the media row below
    // refers to.
    library::dbConn().Execute("INSERT INTO Genres(Description) VALUES('Rock')");
    library::dbConn().Execute(
        "INSERT INTO Media(Path, TStamp, Title, Artist, GenreID, Album, MediaType, ParentDir, Track) VALUES("
        "'/Artist - Title.mp3','7/4/2005 13:5:9','Don\"t',' Stored ',1,'LP',1,'/',0)");
    core::settings().DBStatus = core::dbstatus::kReady;
    tagreader::TagInfo t = library::GetDBTag(song);
    // The stored double quote comes back as an apostrophe, and the blanks around the stored artist
    // are trimmed.
    EXPECT_EQ(t.Title, "Don't");
    EXPECT_EQ(t.Artist, "Stored");
    EXPECT_EQ(t.Genre, "Rock");
    core::settings().DBStatus = core::dbstatus::kRebuilding;  // a pass runs: the file itself
    t = library::GetDBTag(song);
    // The untagged file's name is split at " - ": "Artist - Title.mp3" gives artist and title.
    EXPECT_EQ(t.Title, "Title");
    EXPECT_EQ(t.Artist, "Artist");
    EXPECT_EQ(library::UnFixQuotes("  Rock \"n\" Roll "), "Rock 'n' Roll");
}

TEST_F(ModDBTest, RowsAreFoundByTheExactPath) {
    // With a trailing "/" on the media folder a top-level folder's blank
    // begins the relative path.
    core::settings().MediaDir = media().string() + "/";
    library::InitDB(false);
    // Each name breaks a different shortcut: two differ only in letter case, one has a double
    // quote that must not be taken for a stored apostrophe, and one begins with a blank that
    // trimming would lose.
    const std::vector<std::pair<std::string, std::string>> files{
        {"Song.mp3", "Upper"}, {"song.mp3", "Lower"}, {"12\" Mix.mp3", "Mix"}, {" Live/x.mp3", "Live"}};
    for (const auto& [name, title] : files) {
        mediatree::writeFile(media() / name, mediatree::mp3(title, "Band", "Rock"));
        library::UpdateMediaRecord((media() / name).string());
    }
    ado::Recordset rs;
    rs.Open("SELECT Path FROM Media ORDER BY Path", library::dbConn());
    std::vector<std::string> paths;
    for (; !rs.eof(); rs.MoveNext()) {
        paths.push_back(rs.Fields("Path").toString());
    }
    // Plain byte order: blank, digit, upper case, lower case. A sort that ignored case would not
    // fix the order of the last two.
    EXPECT_EQ(paths, (std::vector<std::string>{" Live/x.mp3", "12\" Mix.mp3", "Song.mp3", "song.mp3"}));
    // Every row answers for its own file only.
    library::dbConn().Execute("UPDATE Media SET Title='db ' || Title");
    // With this status GetDBTag answers from the database. The "db " prefix exists only there, so
    // a match cannot come from the file's own tag.
    core::settings().DBStatus = 4;
    for (const auto& [name, title] : files) {
        EXPECT_EQ(library::GetDBTag((media() / name).string()).Title, "db " + title) << name;
    }
}

TEST_F(ModDBTest, ReplaceDatabaseForRebuild) {
    library::InitDB(false);
    // A marker row: its absence after the swap shows that the database is a fresh one.
    library::dbConn().Execute("INSERT INTO Media(Path) VALUES('/x.mp3')");
    core::settings().DBStatus = core::dbstatus::kRebuilding;
    ASSERT_TRUE(library::ReplaceDatabaseForRebuild());
    EXPECT_EQ(core::settings().DBStatus, 1);
    EXPECT_EQ(count("SELECT RecID FROM Media"), 0);
    EXPECT_EQ(library::dbConn().State(), ado::adStateOpen);
    EXPECT_NE(log().find("db checkpoint"), std::string::npos);

    // A swap that cannot be made is reported, not answered as done.
    library::dbConn().Execute("INSERT INTO Media(Path) VALUES('/x.mp3')");
    core::settings().DBStatus = core::dbstatus::kRebuilding;
    // A folder under the template's name can neither be copied as a database file nor be replaced
    // by simply creating the template again, so the swap has to fail.
    fs::remove(folder.path() / "tags_empty.mdb");
    fs::create_directory(folder.path() / "tags_empty.mdb");
    EXPECT_FALSE(library::ReplaceDatabaseForRebuild());
    // The status stays as it was before the call, so a failed swap does not look like a fresh
    // database.
    EXPECT_EQ(core::settings().DBStatus, 3);
    EXPECT_EQ(count("SELECT RecID FROM Media"), 1);  // the old file is still there, and open
    EXPECT_EQ(library::dbConn().State(), ado::adStateOpen);
    EXPECT_NE(log().find("could not be replaced for the rebuild"), std::string::npos);
}

// A power cut on the card can leave tags.mdb cut short, overwritten or
// empty: it goes aside and the start goes on with a fresh copy and a pass
// asked for, instead of the fatal report at every start.
TEST_F(ModDBTest, ADamagedDatabaseIsSetAsideAndReplacedByTheTemplate) {
    // A database with rows on many pages, as a filled library has.
    const fs::path good = folder.path() / "good.mdb";
    mediadb::CreateMediaDatabase(good);
    {
        // The block destroys this connection before the file's bytes are read below.
        ado::Connection c;
        c.Open(mediatree::connection(good));
        for (int i = 0; i < 300; ++i) {
            c.Execute("INSERT INTO Media(Path, Title) VALUES(?, 'A title long enough to fill pages')",
                      {"/Band/" + std::to_string(i) + ".mp3"});
        }
    }
    const std::string goodBytes = folder.read("good.mdb");
    // The cut after 4096 bytes must lose real content, so the file has to be well over one page
    // long.
    ASSERT_GT(goodBytes.size(), 3 * 4096u);
    // make writes the broken file at the path it is given; why is the reason that has to appear in
    // the log.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    // The text is captured by value because the returned function runs long after this call has
    // ended. The schema helper below can keep a bare pointer, since it is given string literals.
    auto bytes = [](std::string b) {
        return [b](const fs::path& p) { std::ofstream(p, std::ios::binary) << b; };
    };
    auto schema = [](const char* sql) {
        return [sql](const fs::path& p) {
            // An empty file opens as a database without tables, so the statement that follows
            // makes the only table in it.
            std::ofstream(p, std::ios::binary).flush();
            ado::Connection c;
            c.Open(mediatree::connection(p));
            c.Execute(sql);
        };
    };
    // The first two cannot be read as a database. The other three open normally and fail only when
    // tables and columns are asked for, so opening the file is not enough of a check.
    const Case cases[] = {
        {"cut after its first page", bytes(goodBytes.substr(0, 4096)), "database disk image is malformed"},
        {"overwritten", bytes(std::string(8192, 'x')), "file is not a database"},
        {"empty", bytes(""), "no such table: Media"},
        {"without its genres",
         schema("CREATE TABLE Media (RecID INTEGER PRIMARY KEY, Path TEXT, TStamp TEXT, "
                "Title TEXT, Artist TEXT, GenreID SMALLINT, Album TEXT, MediaType "
                "INTEGER, ParentDir TEXT, Track LONG)"),
         "no such table: Genres"},
        {"short of a column", schema("CREATE TABLE Media (RecID INTEGER PRIMARY KEY, Path TEXT)"),
         "no such column: Media.TStamp"},
    };
    // Counts the files already set aside, all under the same time: n 0 gives the bare name, n 1
    // the suffix "-2", n 4 the suffix "-5".
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(folder.path() / "tags.mdb");
        c.make(folder.path() / "tags.mdb");
        // Read before InitDB, which moves this file away and puts a new one under its name.
        const std::string damaged = folder.read("tags.mdb");
        auto& s = core::settings();
        s.DBStatus = core::dbstatus::kOffline;
        // Cleared so that a true afterwards comes from this InitDB call and not from the round
        // before.
        s.UpdateDBRequested = false;

        library::InitDB(false);
        // The text after << is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(folder.messageBox().shown().empty()) << folder.messageBox().shown().front().prompt;
        EXPECT_EQ(s.DBStatus, core::dbstatus::kInitialized);
        EXPECT_TRUE(s.UpdateDBRequested) << "a pass fills the fresh copy";
        ASSERT_EQ(library::dbConn().State(), ado::adStateOpen);
        EXPECT_EQ(count("SELECT RecID FROM Media"), 0);
        // Kept for a look later; a second one in the same second gets a number.
        const std::string aside =
            "tags.mdb.damaged-20050307-140509" + (n == 0 ? std::string() : "-" + std::to_string(n + 1));
        ASSERT_TRUE(fs::exists(folder.path() / aside)) << aside;
        // (An empty file got a header at the open.)
        EXPECT_TRUE(damaged.empty() || folder.read(aside) == damaged) << aside;
        EXPECT_NE(log().find("tags.mdb is damaged (" + std::string(c.why)), std::string::npos) << log();
        EXPECT_NE(log().find("moved to " + aside + " and is rebuilt from the media folder"),
                  std::string::npos);
        library::dbConn().Close();
        ++n;
    }
}
