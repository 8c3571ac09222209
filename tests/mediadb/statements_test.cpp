/*
 * Sends the SQL of the updater and the front end to a fresh database and checks what comes back,
 * so that the database layer accepts both forms of each value. The first test fills one genre and
 * two media rows, changes one of them and reads them through joins and filters; its steps build on
 * each other. The second calls GenreIdOf() in turn on one database, where each call may find a
 * genre added by an earlier one.
 */
#include <gtest/gtest.h>

#include "MediaTree.h"
#include "mediadb/genres.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Locale.h"

namespace fs = std::filesystem;

// Every statement the two writers and the front end's reads send, as text,
// on a database made from the template.
TEST(MediaStatements, RunAsWritten) {
    // The stamps below are text with the month first, so 7/4/2005 must be read as 4 July; the
    // locale has to last for the whole test.
    runtime::ScopedLocale us(runtime::LocaleInfo::usEnglish());
    testsupport::TempDir dir;
    const fs::path db = dir.path() / "tags.mdb";
    mediadb::CreateMediaDatabase(db);
    ado::Connection c;
    c.Open(mediatree::connection(db));
    ado::Recordset rs;

    rs.Open("SELECT COUNT(RecID) AS fileCount FROM Media", c, ado::adOpenDynamic);
    EXPECT_EQ(rs.Fields("fileCount").toLong(), 0);
    rs.Close();
    // No connection is given here: the recordset goes on with the one from its earlier Open(),
    // also after Close().
    rs.Open("SELECT TOP 1 Track FROM Media");
    EXPECT_TRUE(rs.eof());
    rs.Close();

    c.Execute("INSERT INTO Genres(Description) VALUES('Rock \"n\" Roll')");
    // The letter case differs from the inserted text on purpose; genre names must match without
    // regard to it.
    rs.Open("SELECT GenreID FROM Genres WHERE Description='rock \"N\" roll'", c, ado::adOpenDynamic);
    ASSERT_FALSE(rs.bof());
    const int16_t genre = rs.Fields("GenreID").toInteger();
    rs.Close();

    // The updater's insert: MediaType as a number, its own stamp form.
    c.Execute(
        "INSERT INTO Media(Path, TStamp, Title, Artist, GenreID, Album, MediaType, ParentDir, Track) VALUES('"
        "Rock/Don\"t Stop.mp3','7/4/2005 13:5:9','Don\"t Stop','Band'," +
        std::to_string(genre) + ",'LP',1,'Rock/',3)");
    // The front end's insert: MediaType quoted, its regional stamp.
    c.Execute(
        "INSERT INTO Media(Path, TStamp, Title, Artist, GenreID, Album, MediaType, ParentDir, Track) VALUES('"
        "Lists/radio.lst','7/5/2005 9:00:00 AM','radio','','" +
        std::to_string(genre) + "','','4','Lists/',0)");
    rs.Open("SELECT TStamp FROM Media WHERE Path='Rock/Don\"t Stop.mp3'", c, ado::adOpenDynamic);
    // The text stamp must come back as a date, with the minute 5 and second 9 read without leading
    // zeros.
    EXPECT_EQ(rs.Fields("TStamp").toDate(), runtime::Date::fromParts(2005, 7, 4, 13, 5, 9));
    rs.Close();
    // Writes a quoted MediaType over the number stored by the updater's insert, and a stamp in the
    // front end's form.
    c.Execute("UPDATE Media SET TStamp='7/6/2005 1:00:00 PM', Title='New', Artist='Band', GenreID=" +
              std::to_string(genre) +
              ", Album='LP', MediaType='1', ParentDir='Rock/', Track=4 WHERE Path='Rock/"
              "Don\"t Stop.mp3'");
    rs.Open(std::string("SELECT Genres.Description, Genres.GenreID FROM Genres ") +
                "INNER JOIN Media ON Genres.GenreID = Media.GenreID " +
                "WHERE Media.Path='Rock/Don\"t Stop.mp3'",
            c, ado::adOpenDynamic);
    EXPECT_EQ(rs.Fields("Description").toString(), "Rock \"n\" Roll");
    rs.Close();
    rs.Open(std::string("SELECT Media.Title, Media.Artist, Media.Album, Genres.Description ") +
                "FROM Genres INNER JOIN Media ON Genres.GenreID = Media.GenreID " +
                "WHERE Media.Path='Rock/Don\"t Stop.mp3'",
            c, ado::adOpenDynamic);
    EXPECT_EQ(rs.Fields("Title").toString(), "New");
    EXPECT_EQ(rs.Fields("Album").toString(), "LP");
    rs.Close();
    // The first row is the updater's, so this reads the 4 set by the update and not the 0 of the
    // radio list.
    rs.Open("SELECT TOP 1 Track FROM Media");
    EXPECT_EQ(rs.Fields("Track").toLong(), 4);
    rs.Close();
    // The value was inserted as the text '4' and is found by the number 4.
    rs.Open("SELECT Path, Artist, Title, TStamp FROM Media WHERE MediaType=4 ORDER BY TStamp DESC", c);
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.Close();
    rs.Open("SELECT Description, GenreID FROM Genres WHERE Description <> '(Empty)' ORDER BY Description", c);
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST(MediaStatements, GenreLookupOrInsert) {
    testsupport::TempDir dir;
    const fs::path db = dir.path() / "tags.mdb";
    mediadb::CreateMediaDatabase(db);
    ado::Connection c;
    c.Open(mediatree::connection(db));
    ado::Recordset rs;
    std::string marker;
    // An empty genre is stored as "(Empty)". The marker tells which way was taken: 8b after an
    // insert, 8c when the row was there already, as the next call shows.
    const int16_t empty = mediadb::GenreIdOf(c, rs, "", &marker);
    EXPECT_EQ(marker, "8b");
    EXPECT_EQ(mediadb::GenreIdOf(c, rs, "(Empty)", &marker), empty);
    EXPECT_EQ(marker, "8c");
    const int16_t rock = mediadb::GenreIdOf(c, rs, "Rock");
    EXPECT_NE(rock, empty);
    EXPECT_EQ(mediadb::GenreIdOf(c, rs, "  ROCK "), rock);    // stored form: trimmed; compared without case
    // The test for empty comes before the trimming, so blanks get a row of their own with an empty
    // description.
    const int16_t blanks = mediadb::GenreIdOf(c, rs, "   ");  // not empty: trims to ""
    EXPECT_NE(blanks, empty);
    // The apostrophe becomes a double quote before the lookup, so both spellings share one row,
    // whichever call runs first.
    EXPECT_EQ(mediadb::GenreIdOf(c, rs, "Don't"), mediadb::GenreIdOf(c, rs, "Don\"t"));
    // The four rows are "(Empty)", Rock, the empty text and Don"t; the other calls found one of
    // these.
    EXPECT_EQ(mediatree::count(db, "SELECT GenreID FROM Genres"), 4);
    EXPECT_EQ(mediatree::count(db, "SELECT GenreID FROM Genres WHERE Description=''"), 1);
}
