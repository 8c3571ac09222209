/*
 * Exercises the media database on real files in a program folder: opening it, filling it from
 * media files, reading tags back and swapping it for a rebuild. The tests call InitDB first, which
 * opens the connection that the later library calls and queries share. Rows then come from
 * UpdateMediaRecord or plain SQL. DBStatus in the shared settings steers the outcome, so a test
 * sets it just before the call it checks.
 */
#include <gtest/gtest.h>

#include "MediaTree.h"
#include "core/dbstatus.h"
#include "core/settings.h"
#include "library/modDB.h"
#include "platform/ado/Connection.h"

namespace fs = std::filesystem;

namespace {

class ModDBTest : public ::testing::Test {
protected:
    ModDBTest() {
        auto& s = core::settings();
        s.MediaDir = (folder.path() / "music").string();
        s.AudioExt = {"MP3"};
        s.VideoExt = {"AVI"};
    }
    // This body runs before the folder member is destroyed, so the recordset and the connection
    // are closed while their files still exist.
    ~ModDBTest() override {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    fs::path media() const { return folder.path() / "music"; }
    std::string log() const { return folder.read("debug.log"); }
    // Takes the database file's path instead of the library's connection, so it counts what has
    // reached tags.mdb itself.
    int32_t count(const std::string& sql) { return mediatree::count(folder.path() / "tags.mdb", sql); }

    testsupport::ProgramFolder folder;
};

}  // namespace

TEST_F(ModDBTest, InitDBStatuses) {
    // The argument `keep` and the setting `manual` decide the status together. From 3 with keep
    // set, a fresh copy gives 1, an existing database gives 2, and manual mode leaves the 3 alone.
    // Manual mode without keep turns 0 into 4.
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
        // Only the database goes; tags_empty.mdb stays from case to case, so the first case has to
        // make the template and the second copies the one already there.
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
        // The next case deletes or recreates tags.mdb, so the connection must not hold the file
        // open.
        library::dbConn().Close();
    }
}

TEST_F(ModDBTest, UpdateMediaRecordAddsAndRefreshes) {
    library::InitDB(false);
    const std::string song = (media() / "Rock" / "Don't Stop.mp3").string();
    mediatree::writeFile(song, mediatree::mp3("Don't Stop", "Band", "Rock", "LP", "3"));
    library::UpdateMediaRecord(song);
    ado::Recordset rs;
    rs.Open("SELECT * FROM Media", library::dbConn());
    ASSERT_EQ(rs.RecordCount(), 1);
    // The media folder is cut off the front and the "/" after it stays, as does the one that ends
    // ParentDir. The apostrophe survives in Path, while Title stores it as a double quote.
    EXPECT_EQ(rs.Fields("Path").toString(), "/Rock/Don't Stop.mp3");
    EXPECT_EQ(rs.Fields("ParentDir").toString(), "/Rock/");
    EXPECT_EQ(rs.Fields("Title").toString(), "Don\"t Stop");
    EXPECT_EQ(rs.Fields("MediaType").toLong(), 1);
    EXPECT_EQ(rs.Fields("Track").toLong(), 3);
    EXPECT_EQ(rs.Fields("TStamp").toDate(), runtime::Date::fromParts(2005, 7, 4, 13, 5, 9));
    rs.Close();

    // Unchanged: nothing written (a row from the updater's stamp form counts too).
    library::dbConn().Execute("UPDATE Media SET TStamp='7/4/2005 13:5:9', Title='Kept'");
    // 'Kept' is a marker: a rewrite would put the title from the file's tag back, so finding it
    // afterwards proves that the row was left alone.
    library::UpdateMediaRecord(song);
    EXPECT_EQ(count("SELECT RecID FROM Media WHERE Title='Kept'"), 1);
    // Written again: the row is refreshed, not doubled.
    mediatree::writeFile(song, mediatree::mp3("Don't Stop", "Band", "Pop"), 1120482400);
    // The new tag has another genre, so the join below matches only if GenreID now leads to 'Pop';
    // a count of 1 in Media rules out a second row for the same path.
    library::UpdateMediaRecord(song);
    EXPECT_EQ(count("SELECT RecID FROM Media"), 1);
    EXPECT_EQ(count("SELECT Media.RecID FROM Media INNER JOIN Genres ON Genres.GenreID = Media.GenreID WHERE "
                    "Title='Don\"t Stop' AND Genres.Description='Pop'"),
              1);

    // The extension lst is in neither AudioExt nor VideoExt, yet it gets a row with type 4. The
    // txt file gets none, so the total ends at 2: the song and the radio list.
    mediatree::writeFile(media() / "radio.lst", "88.1:88.1 MHz");
    library::UpdateMediaRecord((media() / "radio.lst").string());
    EXPECT_EQ(count("SELECT RecID FROM Media WHERE MediaType=4 AND Path='/radio.lst'"), 1);
    mediatree::writeFile(media() / "notes.txt", "x");
    library::UpdateMediaRecord((media() / "notes.txt").string());
    EXPECT_EQ(count("SELECT RecID FROM Media"), 2);
}

TEST_F(ModDBTest, GetDBTagByStatus) {
    library::InitDB(false);
    const std::string song = (media() / "Artist - Title.mp3").string();
    // With no tag in the file, title and artist can only come from its name. The row below holds
    // other values, so each answer shows which source it came from.
    mediatree::writeFile(song, "no tag at all");
    library::dbConn().Execute("INSERT INTO Genres(Description) VALUES('Rock')");
    library::dbConn().Execute(
        "INSERT INTO Media(Path, TStamp, Title, Artist, GenreID, Album, MediaType, ParentDir, Track) VALUES("
        "'/Artist - Title.mp3','7/4/2005 13:5:9','Don\"t',' Stored ',1,'LP',1,'/',0)");
    core::settings().DBStatus = core::dbstatus::kReady;
    // The stored texts are cleaned on the way out: Don"t becomes Don't, ' Stored ' loses its
    // blanks, and GenreID 1 is looked up as Rock.
    tagreader::TagInfo t = library::GetDBTag(song);
    EXPECT_EQ(t.Title, "Don't");
    EXPECT_EQ(t.Artist, "Stored");
    EXPECT_EQ(t.Genre, "Rock");
    core::settings().DBStatus = core::dbstatus::kRebuilding;  // a pass runs: the file itself
    t = library::GetDBTag(song);
    EXPECT_EQ(t.Title, "Title");
    EXPECT_EQ(t.Artist, "Artist");
    EXPECT_EQ(library::UnFixQuotes("  Rock \"n\" Roll "), "Rock 'n' Roll");
}

TEST_F(ModDBTest, RowsAreFoundByTheExactPath) {
    // With a trailing "/" on the media folder a top-level folder's blank
    // begins the relative path.
    core::settings().MediaDir = media().string() + "/";
    library::InitDB(false);
    // Each name tries one way a lookup could hit the wrong row or miss its own: two names that
    // differ only in case, a double quote, which is also what stands for an apostrophe in titles,
    // and a leading blank that trimming would lose.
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
    // The order is by bytes: blank (0x20), "1" (0x31), "S" (0x53), "s" (0x73). No path starts with
    // "/", because MediaDir already ends in one.
    EXPECT_EQ(paths, (std::vector<std::string>{" Live/x.mp3", "12\" Mix.mp3", "Song.mp3", "song.mp3"}));
    // Every row answers for its own file only.
    library::dbConn().Execute("UPDATE Media SET Title='db ' || Title");
    core::settings().DBStatus = 4;
    for (const auto& [name, title] : files) {
        EXPECT_EQ(library::GetDBTag((media() / name).string()).Title, "db " + title) << name;
    }
}

TEST_F(ModDBTest, ReplaceDatabaseForRebuild) {
    library::InitDB(false);
    // This row shows whether the file was swapped: it is gone after a rebuild that worked and
    // still there after one that failed.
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
    fs::remove(folder.path() / "tags_empty.mdb");
    // A directory under the template's name leaves no file to copy and also blocks making a new
    // template there, which forces the swap to fail.
    fs::create_directory(folder.path() / "tags_empty.mdb");
    EXPECT_FALSE(library::ReplaceDatabaseForRebuild());
    EXPECT_EQ(core::settings().DBStatus, 3);
    EXPECT_EQ(count("SELECT RecID FROM Media"), 1);  // the old file is still there, and open
    EXPECT_EQ(library::dbConn().State(), ado::adStateOpen);
    EXPECT_NE(log().find("could not be replaced for the rebuild"), std::string::npos);
}
