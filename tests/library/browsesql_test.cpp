/*
 * Checks the queries behind the library's browse lists, first as texts and then by the rows they
 * return from a small SQLite database. A query has two forms: a text with its values written in,
 * and a statement with question marks plus the values to bind. The fixture fills a new database
 * for each test from one table of rows, runs both forms of a query and expects the same result
 * from them. Other tests check that conditions of an unknown form throw, how folder paths become
 * stored parent folders, and that the artist index exists and is used.
 */
#include "library/browsesql.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MediaTree.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "mediadb/mediatype.h"
#include "platform/runtime/Error.h"

namespace fs = std::filesystem;
using library::BrowseQuery;

namespace {

struct Row {
    const char* path;
    const char* title;
    const char* artist;  // stored form: an apostrophe is a double quote
    // Number of the genre by the order in which the fixture inserts them: 1 is Rock, 2 is (Empty),
    // 3 is Pop.
    int16_t genre;
    const char* album;
    int16_t type;
    const char* parentDir;
    int16_t track;
};

// Rows in RecID order; the stamps grow with it.
const Row kRows[] = {
    {"Rock/Back in Black.mp3", "Back in Black", "AC/DC", 1, "Back in Black", 1, "Rock/", 6},
    {"Rock/Hells Bells.mp3", "Hells Bells", "AC/DC", 1, "Back in Black", 1, "Rock/", 1},
    {"Rock/Live/Thunder.mp3", "Thunderstruck", "ac/dc", 1, "Live", 1, "Rock/Live/", 3},
    {"Rockabilly/Cry.mp3", "Don\"t Cry", "Guns N\" Roses", 1, "Use Your Illusion", 1, "Rockabilly/", 4},
    {"rock/quiet.mp3", "Quiet", "Band", 3, "", 1, "rock/", 1},
    {"a_c/x.mp3", "X", "Band", 3, "Best", 1, "a_c/", 1},
    {"abc/y.mp3", "Y", "Band", 3, "Best", 1, "abc/", 2},
    {"100%/z.mp3", "Z", "", 3, "", 1, "100%/", 1},
    {"100 x/w.avi", "W", "Band", 2, "", 2, "100 x/", 0},
    {"lists/Mix.m3u", "Mix", "", 2, "", 3, "lists/", 0},
    {"root.mp3", "Root", "Band", 3, "", 1, "", 1},
};

class BrowseSqlTest : public ::testing::Test {
protected:
    BrowseSqlTest() {
        const fs::path db = dir.path() / "tags.mdb";
        mediadb::CreateMediaDatabase(db);
        conn.Open(mediatree::connection(db));
        // The order matters: the new table numbers them from 1, and the rows refer to these
        // numbers.
        for (const char* genre : {"Rock", "(Empty)", "Pop"}) {
            conn.Execute("INSERT INTO Genres(Description) VALUES(?)", {std::string(genre)});
        }
        // One day later for each row, from 1 to 11 January 2005, so that the order by stamp has no
        // ties.
        int day = 1;
        for (const Row& r : kRows) {
            conn.Execute(mediadb::kInsertMediaSql,
                         {std::string(r.path), runtime::Date::fromParts(2005, 1, day++, 12, 0, 0),
                          std::string(r.title), std::string(r.artist), r.genre, std::string(r.album), r.type,
                          std::string(r.parentDir), r.track});
        }
    }

    // One column of every row, from the bound form and, checked to agree,
    // from the text as CurrentSQL keeps it.
    std::vector<std::string> column(const BrowseQuery& q, const std::string& name) {
        auto read = [&](bool bound) {
            ado::Recordset rs;
            if (bound) {
                library::OpenBrowseQuery(rs, conn, q);
            } else {
                rs.Open(q.text, conn, ado::adOpenDynamic);
            }
            std::vector<std::string> out;
            for (; !rs.eof(); rs.MoveNext()) {
                out.push_back(rs.Fields(name).toString());
            }
            return out;
        };
        std::vector<std::string> bound = read(true);
        EXPECT_EQ(read(false), bound) << q.text;
        return bound;
    }
    // For queries without ORDER BY, whose row order SQL leaves open. Sorting by bytes puts Rock/
    // before rock/.
    std::vector<std::string> sortedPaths(const BrowseQuery& q) {
        std::vector<std::string> paths = column(q, "Path");
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Declared before the connection so that it is destroyed after it: the connection goes first,
    // while the database file still has its folder.
    testsupport::TempDir dir;
    ado::Connection conn;
};

// Makes bound values comparable as strings, whatever their type: the genre number 12 becomes "12".
std::vector<std::string> texts(const ado::Parameters& p) {
    std::vector<std::string> out;
    for (const auto& v : p) {
        out.push_back(v.toString());
    }
    return out;
}

}  // namespace

TEST(BrowseSql, TextsAndTheirBoundForms) {
    using V = std::vector<std::string>;
    // Two rules for an apostrophe show up here: artist and genre searches turn it into a double
    // quote, the stored form, while paths keep it and double it in the text. For the folder
    // 100%_'s/ the LIKE pattern also escapes the percent sign and the underscore, and instr gets
    // the plain name again.
    struct Case {
        BrowseQuery q;
        const char* text;
        const char* sql;  // nullptr: the text itself
        // The values in the order of the question marks. They are the plain ones: an apostrophe
        // doubled in the text stands once here.
        V params;
    } cases[] = {
        {library::BrowsePlaylistsSql(),
         "SELECT Path, Title FROM Media WHERE MediaType=3 ORDER BY Title",
         nullptr,
         {}},
        {library::BrowseMusicSql(),
         "SELECT Path, Artist, Title FROM Media WHERE MediaType=1 ORDER BY Artist, Title",
         nullptr,
         {}},
        {library::BrowseVideoSql(), "SELECT Path, Artist, Title FROM Media WHERE MediaType=2", nullptr, {}},
        {library::BrowseNewMusicSql(25),
         "SELECT TOP 25 Path, Artist, Title, TStamp FROM Media WHERE MediaType=1 ORDER BY TStamp DESC",
         nullptr,
         {}},
        {library::BrowseArtistSql(""),
         "SELECT DISTINCT Artist FROM Media WHERE ((Artist)<>'') ORDER BY Artist",
         nullptr,
         {}},
        {library::BrowseArtistSql("Artist='AC/DC'"),
         "SELECT DISTINCT Artist, Title, Path FROM Media WHERE Artist='AC/DC' ORDER BY Title",
         "SELECT DISTINCT Artist, Title, Path FROM Media WHERE Artist=? ORDER BY Title", V{"AC/DC"}},
        {library::BrowseArtistSql("Artist='Guns N\" Roses'[Albums]"),
         "SELECT DISTINCT Album FROM Media WHERE ((Album)<>'') AND Artist='Guns N\" Roses' ORDER BY Album",
         "SELECT DISTINCT Album FROM Media WHERE ((Album)<>'') AND Artist=? ORDER BY Album",
         V{"Guns N\" Roses"}},
        {library::BrowseArtistSql("Artist='Band'[Albums]Album='Best'"),
         "SELECT Path, Artist, Title FROM Media WHERE Artist='Band' AND Album='Best' ORDER BY Track",
         "SELECT Path, Artist, Title FROM Media WHERE Artist=? AND Album=? ORDER BY Track",
         V{"Band", "Best"}},
        {library::BrowseGenreSql(""),
         "SELECT Description, GenreID FROM Genres WHERE Description <> '(Empty)' ORDER BY Description",
         nullptr,
         {}},
        {library::BrowseGenreSql("GenreID=12"), "SELECT Path, Artist, Title FROM Media WHERE GenreID=12",
         "SELECT Path, Artist, Title FROM Media WHERE GenreID=?", V{"12"}},
        {library::TextSearchSql(0, "Don't "),
         "SELECT Path, Artist, Title FROM Media WHERE Artist LIKE '%Don\"t %'",
         "SELECT Path, Artist, Title FROM Media WHERE Artist LIKE ?", V{"%Don\"t %"}},
        {library::TextSearchSql(1, "ab"), "SELECT Path, Artist, Title FROM Media WHERE Title LIKE '%ab%'",
         "SELECT Path, Artist, Title FROM Media WHERE Title LIKE ?", V{"%ab%"}},
        {library::TextSearchSql(2, " it's "),
         "SELECT Media.Path, Media.Artist, Media.Title, Genres.Description FROM Genres INNER JOIN Media ON "
         "Genres.GenreID = Media.GenreID WHERE (((Genres.Description) Like '%it\"s%'))",
         "SELECT Media.Path, Media.Artist, Media.Title, Genres.Description FROM Genres INNER JOIN Media ON "
         "Genres.GenreID = Media.GenreID WHERE (((Genres.Description) Like ?))",
         V{"%it\"s%"}},
        {library::TextSearchSql(3, ""), "SELECT Path, Artist, Title FROM Media WHERE Path LIKE '%%'",
         "SELECT Path, Artist, Title FROM Media WHERE Path LIKE ?", V{"%%"}},
        // Paths are stored as the file system names them.
        {library::TextSearchSql(3, " Don't "),
         "SELECT Path, Artist, Title FROM Media WHERE Path LIKE '% Don''t %'",
         "SELECT Path, Artist, Title FROM Media WHERE Path LIKE ?", V{"% Don't %"}},
        {library::FolderFilesSql("Rock/", false, false),
         "SELECT Path, Artist, Title, MediaType FROM Media WHERE ParentDir='Rock/' ORDER BY Artist, Title",
         "SELECT Path, Artist, Title, MediaType FROM Media WHERE ParentDir=? ORDER BY Artist, Title",
         V{"Rock/"}},
        {library::FolderFilesSql("Don't/", true, true),
         "SELECT Path, Artist, Title, MediaType FROM Media WHERE ParentDir='Don''t/' AND (MediaType=1 OR "
         "MediaType=3 OR MediaType=2) ORDER BY Path",
         "SELECT Path, Artist, Title, MediaType FROM Media WHERE ParentDir=? AND (MediaType=1 OR MediaType=3 "
         "OR "
         "MediaType=2) ORDER BY Path",
         V{"Don't/"}},
        {library::RecurseFolderSql(""),
         "SELECT Path, Artist, Title FROM Media WHERE ParentDir LIKE '%'",
         nullptr,
         {}},
        {library::RecurseFolderSql("100%_'s/"),
         "SELECT Path, Artist, Title FROM Media WHERE ParentDir LIKE '100\\%\\_''s/%' ESCAPE '\\' AND "
         "instr(ParentDir, '100%_''s/')=1",
         "SELECT Path, Artist, Title FROM Media WHERE ParentDir LIKE ? ESCAPE '\\' AND instr(ParentDir, ?)=1",
         V{"100\\%\\_'s/%", "100%_'s/"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.q.text, c.text);
        EXPECT_EQ(c.q.sql, c.sql != nullptr ? c.sql : c.text) << c.text;
        EXPECT_EQ(texts(c.q.parameters), c.params) << c.text;
    }
}

// A condition has to fit its form from beginning to end; one that merely starts well, such as
// Artist='x' OR 1=1, throws instead of running in part.
TEST(BrowseSql, ConditionsOfAnotherFormAreRefused) {
    for (const char* condition : {"Artist='x' OR 1=1", "Artist='x'; DELETE FROM Media", "Artist=x",
                                  "Artist='x", "Title='x'", "Artist='x'[Albums]Album='y' OR 1=1",
                                  "Artist='x'[Albums]Title='y'", "Artist='x'[Albums][Albums]"}) {
        EXPECT_THROW(library::BrowseArtistSql(condition), runtime::Error) << condition;
    }
    // The number must be digits and fit: 99999999999 is digits only but above the 32-bit limit of
    // 2147483647. An empty or negative number is refused too.
    for (const char* condition :
         {"GenreID=1 OR 1=1", "GenreID=", "GenreID=-1", "GenreID=99999999999", "Genre=1"}) {
        EXPECT_THROW(library::BrowseGenreSql(condition), runtime::Error) << condition;
    }
    EXPECT_THROW(library::TextSearchSql(4, "x"), runtime::Error);
    // A doubled apostrophe is part of the value, as the conditions write it.
    EXPECT_EQ(library::ArtistCondition("it's"), "Artist='it''s'");
    // Inside the quotes each pair of apostrophes reads as one, so x'' OR ''1''=''1 is bound as the
    // single value x' OR '1'='1.
    EXPECT_EQ(library::ArtistSongsSql("Artist='x'' OR ''1''=''1'").parameters[0].toString(), "x' OR '1'='1");
}

// Here no pair of apostrophes is joined: only the key, the equals sign and the outer quotes are
// taken off. From Path='''quoted''' the two apostrophes on each side therefore remain, unlike in
// the artist conditions.
TEST(BrowseSql, EarlierSearchKeepsItsApostrophes) {
    struct Case {
        const char* condition;
        const char* key;
        const char* text;
    } cases[] = {
        {"Title='Don't Stop'", "Title", "Don't Stop"},
        {"Artist='Band'", "Artist", "Band"},
        {"Path='''quoted'''", "Path", "''quoted''"},
        {"Genre=''", "Genre", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(library::EarlierSearchText(c.condition, c.key), c.text) << c.condition;
    }
}

// The media folder is cut from the front and one separator put at the end, which is the form
// stored with the files. With /m/music/ the folder /m/music/A/B gives A/B/.
TEST(BrowseSql, ParentDirOfFolderJoinsWithOneSeparator) {
    struct Case {
        const char* folder;
        // Its last separator decides the result: cut with it, /m/music/Rock gives Rock/; without
        // it the separator stays in front and gives /Rock/. The media folder itself gives an empty
        // text or / in the same way.
        const char* mediaDir;
        const char* parentDir;
    } cases[] = {
        {"/m/music/Rock", "/m/music/", "Rock/"},
        {"/m/music/Rock/", "/m/music/", "Rock/"},
        {"/m/music//Rock", "/m/music/", "Rock/"},
        {"/m/music/A/B", "/m/music/", "A/B/"},
        {"/m/music", "/m/music/", ""},
        {"/m/music/", "/m/music/", ""},
        {"/m/music/Rock", "/m/music", "/Rock/"},
        {"/m/music", "/m/music", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(library::ParentDirOfFolder(c.folder, c.mediaDir), c.parentDir)
            << c.folder << " " << c.mediaDir;
    }
}

TEST_F(BrowseSqlTest, ArtistLevelsReturnTheirRows) {
    using V = std::vector<std::string>;
    // Letter case does not make another artist; an empty artist is no entry.
    EXPECT_EQ(column(library::ArtistListSql(), "Artist"), (V{"AC/DC", "Band", "Guns N\" Roses"}));
    // Also finds Thunderstruck, which is stored under ac/dc, as the comparison ignores letter
    // case.
    EXPECT_EQ(column(library::BrowseArtistSql(library::ArtistCondition("AC/DC")), "Title"),
              (V{"Back in Black", "Hells Bells", "Thunderstruck"}));
    EXPECT_EQ(column(library::BrowseArtistSql(library::ArtistCondition("Guns N\" Roses")), "Path"),
              (V{"Rockabilly/Cry.mp3"}));
    EXPECT_EQ(column(library::BrowseArtistSql("Artist='AC/DC'[Albums]"), "Album"),
              (V{"Back in Black", "Live"}));
    EXPECT_EQ(column(library::BrowseArtistSql("Artist='Band'[Albums]"), "Album"), (V{"Best"}));
    // In track order, 1 before 6; sorting by title would turn the two round.
    EXPECT_EQ(column(library::BrowseArtistSql("Artist='AC/DC'[Albums]Album='Back in Black'"), "Title"),
              (V{"Hells Bells", "Back in Black"}));
    // A value that would close its literal in the text is only a value.
    EXPECT_TRUE(column(library::ArtistSongsSql("Artist='x'' OR ''1''=''1'"), "Path").empty());
}

TEST_F(BrowseSqlTest, ListsAndSearchesReturnTheirRows) {
    using V = std::vector<std::string>;
    EXPECT_EQ(column(library::GenreListSql(), "Description"), (V{"Pop", "Rock"}));
    EXPECT_EQ(
        sortedPaths(library::BrowseGenreSql("GenreID=1")),
        (V{"Rock/Back in Black.mp3", "Rock/Hells Bells.mp3", "Rock/Live/Thunder.mp3", "Rockabilly/Cry.mp3"}));
    EXPECT_EQ(column(library::BrowsePlaylistsSql(), "Path"), (V{"lists/Mix.m3u"}));
    EXPECT_EQ(column(library::BrowseVideoSql(), "Path"), (V{"100 x/w.avi"}));
    // Z comes first because its artist is empty. Thunderstruck stays with the AC/DC songs in spite
    // of its ac/dc, and W is missing as a video.
    EXPECT_EQ(
        column(library::BrowseMusicSql(), "Title"),
        (V{"Z", "Back in Black", "Hells Bells", "Thunderstruck", "Quiet", "Root", "X", "Y", "Don\"t Cry"}));
    // The two newest rows of type 1, with the stamps of 11 and 8 January. Mix and W lie between
    // them but are a playlist and a video, so the type is tested before the count is taken.
    EXPECT_EQ(column(library::BrowseNewMusicSql(2), "Path"), (V{"root.mp3", "100%/z.mp3"}));

    EXPECT_EQ(sortedPaths(library::TextSearchSql(0, "ac/")),
              (V{"Rock/Back in Black.mp3", "Rock/Hells Bells.mp3", "Rock/Live/Thunder.mp3"}));
    EXPECT_EQ(column(library::TextSearchSql(1, "Don't"), "Path"), (V{"Rockabilly/Cry.mp3"}));
    // The blanks around the genre are cut and its letter case ignored; the five rows are those
    // with genre 3.
    EXPECT_EQ(sortedPaths(library::TextSearchSql(2, " pop ")).size(), 5u);
    // Typed wildcards stay wildcards.
    EXPECT_EQ(sortedPaths(library::TextSearchSql(3, "a_c/")), (V{"a_c/x.mp3", "abc/y.mp3"}));
    // In the text form the apostrophes have become double quotes, so none closes the literal; the
    // bound form passes the words as one value.
    EXPECT_TRUE(column(library::TextSearchSql(0, "x' OR '1'='1"), "Path").empty());
}

TEST_F(BrowseSqlTest, FoldersMatchTheirExactBytes) {
    using V = std::vector<std::string>;
    // Rock/Live/ lies below and rock/ differs in case, so neither adds a row. The parent folder is
    // compared with its letter case, unlike the artist.
    EXPECT_EQ(
        column(library::FolderFilesSql(library::ParentDirOfFolder("/m/Rock", "/m/"), false, false), "Path"),
        (V{"Rock/Back in Black.mp3", "Rock/Hells Bells.mp3"}));
    EXPECT_EQ(column(library::FolderFilesSql("", true, true), "Path"), (V{"root.mp3"}));
    EXPECT_EQ(column(library::FolderFilesSql("100 x/", true, true), "Path"), (V{"100 x/w.avi"}));

    struct Case {
        const char* parentDir;
        V paths;
    } cases[] = {
        // Not Rockabilly, not the folder "rock".
        {"Rock/", {"Rock/Back in Black.mp3", "Rock/Hells Bells.mp3", "Rock/Live/Thunder.mp3"}},
        {"rock/", {"rock/quiet.mp3"}},
        {"a_c/", {"a_c/x.mp3"}},
        {"100%/", {"100%/z.mp3"}},
        {"Rock/Live/", {"Rock/Live/Thunder.mp3"}},
    };
    // LIKE alone would be too wide: it ignores letter case for ASCII, so Rock/ would bring
    // rock/quiet.mp3, and the instr test removes that. The escaped underscore in a_c/ does not
    // match abc/, and the closing separator keeps Rockabilly/ out.
    for (const Case& c : cases) {
        EXPECT_EQ(sortedPaths(library::RecurseFolderSql(c.parentDir)), c.paths) << c.parentDir;
    }
    // The empty parent means the whole tree here, while in FolderFilesSql it means only the media
    // folder's own files.
    EXPECT_EQ(column(library::RecurseFolderSql(""), "Path").size(), std::size(kRows));
}

TEST_F(BrowseSqlTest, ArtistListReadsTheIndexWithoutASort) {
    ado::Recordset rs;
    // SQLite then returns the steps of its plan instead of artists. The statement has no question
    // marks, so it can be opened without values.
    rs.Open("EXPLAIN QUERY PLAN " + library::ArtistListSql().sql, conn);
    std::string plan;
    for (; !rs.eof(); rs.MoveNext()) {
        plan += rs.Fields("detail").toString() + "\n";
    }
    EXPECT_NE(plan.find("COVERING INDEX MediaArtist"), std::string::npos) << plan;
    // A temporary B-tree would mean that SQLite sorts or removes duplicates itself instead of
    // taking the index's order.
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

TEST(BrowseSqlIndex, InitDBAddsTheArtistIndexToAnOlderDatabase) {
    testsupport::ProgramFolder folder;
    core::settings().manualdb = true;
    const fs::path db = folder.path() / "tags.mdb";
    mediadb::CreateMediaDatabase(db);
    auto hasIndex = [&] {
        return mediatree::count(db, "SELECT name FROM sqlite_master WHERE name='MediaArtist'") == 1;
    };
    ASSERT_TRUE(hasIndex());
    {
        // The block ends this connection's life before InitDB opens the same file.
        ado::Connection c;
        c.Open(mediatree::connection(db));
        c.Execute("DROP INDEX MediaArtist");
    }
    // Makes sure the index is gone, or the check after InitDB would pass without InitDB having
    // added it.
    ASSERT_FALSE(hasIndex());
    library::InitDB(false);
    EXPECT_TRUE(hasIndex());
    library::dbConn().Close();
}

// The named types are the numbers the scan stores: a query built with one
// reads the rows the number read, and the scan's extension test gives them.
TEST_F(BrowseSqlTest, NamedMediaTypesSelectTheStoredNumbers) {
    using mediadb::DbMediaType;
    using V = std::vector<std::string>;
    const struct Case {
        DbMediaType type;
        const char* condition;
        const char* file;  // a file the scan gives this type
        // Rows that must be among those found, not the full list: type 1 has more than the two
        // named.
        V paths;
    } cases[] = {
        {DbMediaType::Audio, "MediaType=1", "a.MP3", {"100%/z.mp3", "Rock/Back in Black.mp3"}},
        {DbMediaType::Video, "MediaType=2", "b.avi", {"100 x/w.avi"}},
        {DbMediaType::PlayList, "MediaType=3", "c.m3u", {"lists/Mix.m3u"}},
    };
    // The extensions are in capitals and without the dot, while b.avi is in small letters: the
    // comparison ignores case.
    const std::vector<std::string> audio{"MP3"}, video{"AVI"};
    for (const Case& c : cases) {
        EXPECT_EQ(mediadb::mediaTypeIs(c.type), c.condition);
        EXPECT_EQ(mediadb::GetMediaType(c.file, audio, video), mediadb::code(c.type)) << c.file;
        const std::string named = "SELECT Path FROM Media WHERE " + mediadb::mediaTypeIs(c.type);
        const std::string number = std::string("SELECT Path FROM Media WHERE ") + c.condition;
        const V rows = column({named, named, {}}, "Path");
        EXPECT_EQ(rows, column({number, number, {}}, "Path")) << c.condition;
        for (const std::string& path : c.paths) {
            EXPECT_NE(std::find(rows.begin(), rows.end(), path), rows.end()) << c.condition << " " << path;
        }
    }
    // An extension in neither list, and not that of a playlist, gives None rather than an error.
    EXPECT_EQ(mediadb::GetMediaType("d.txt", audio, video), mediadb::code(DbMediaType::None));
    EXPECT_EQ(mediadb::anyStoredMediaType(), "(MediaType=1 OR MediaType=3 OR MediaType=2)");
}
