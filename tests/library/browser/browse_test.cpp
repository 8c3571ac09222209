// The database lists: each list's rows, heading and query, the way down by
// artist and album and back up, and what a failing list leaves.
#include <gtest/gtest.h>

#include "SeededLibrary.h"

namespace {

using testsupport::activate;
using testsupport::entries;
using testsupport::heading;
using testsupport::LibraryFixture;
using Rows = std::vector<std::string>;

// Marks a step that leaves CurrentSQL as it was. walk compares it by its text with Step::sql, so
// it must never equal a real query.
const char* const kUnchanged = "(unchanged)";
// Marks a step whose query is not checked; walk then skips CurrentSQL altogether.
const char* const kAnyQuery = "(any)";

// One tap and the whole screen expected after it. The steps of a walk build on each other: a
// step's tag has to be a row of the list the step before it left on the screen.
struct Step {
    std::string tag;  // activated in the list shown
    // Compared exactly, so the blank that closes headings such as "Browsing by Artist " counts.
    std::string heading;
    // The complete list in screen order, its "<...>" row included, each row written as "text =>
    // tag". For songs the text holds two columns parted by " | ".
    Rows rows;
    std::string sql;  // CurrentSQL afterwards, or kUnchanged
};

// Runs the steps in order with EXPECT, not ASSERT, so a wrong list is reported under its tag and
// the walk goes on from whatever is shown.
void walk(LibraryFixture& l, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        // Copied before the tap, because the tap may overwrite CurrentSQL and kUnchanged needs the
        // old text.
        const std::string before = l.lib->CurrentSQL;
        activate(l, step.tag);
        EXPECT_EQ(heading(l), step.heading) << step.tag;
        EXPECT_EQ(entries(l), step.rows) << step.tag;
        if (step.sql != kAnyQuery) {
            EXPECT_EQ(l.lib->CurrentSQL, step.sql == kUnchanged ? before : step.sql) << step.tag;
        }
        // A list that is filled must have cleared both the busy flag and the loading label, also
        // when it has no rows beyond "<...>".
        EXPECT_FALSE(core::settings().IsBusy) << step.tag;
        EXPECT_FALSE(l.lib->lbLoading.visible()) << step.tag;
    }
}

// The root, then its "Browse Database" row.
void toMenu(LibraryFixture& l) {
    // open() starts again at the root from whichever list is shown, so a test may call toMenu
    // repeatedly.
    l.open();
    activate(l, "SQL:BrowseAll");
}

TEST(LibraryBrowse, ByArtistDownToAnAlbumAndBackUp) {
    LibraryFixture l;
    testsupport::seedLibrary();
    // Turned on before the first list opens, as the way back below counts on one history entry for
    // each step down.
    core::settings().UseBrowseHistory = true;
    const std::string m = l.media().string();
    // Builds the tag of a song or play list from its path below the media folder; the path brings
    // its own leading slash.
    const auto file = [&](const std::string& rel) { return "FILE:" + m + rel; };
    l.open();
    // The walk starts by tapping this row, so without it the test stops here.
    ASSERT_EQ(l.rows().front(), "Browse Database => SQL:BrowseAll");
    // A tag grows with the depth: the artist's condition gains [Albums], then Album='...'. The
    // "<...>" row holds the tag one level up. An apostrophe in a name becomes a double quote in
    // the tag, since the condition itself is quoted with apostrophes. The two song lists differ in
    // order: by Title the artist's songs start with Back in Black, by Track the album starts with
    // Hells Bells.
    walk(l,
         {
             {"SQL:BrowseAll",
              "Browse Database ",
              {"<...> => PATH:" + m, "---Browse by Artist--- => SQL:BrowseArtist",
               "---Browse by Genre--- => SQL:BrowseGenre", "---Browse All Playlists--- => SQL:BrowsePlaylist",
               "---Browse All Music--- => SQL:BrowseMusic", "---Browse All Video--- => SQL:BrowseVideo",
               "---Browse New Music--- => SQL:BrowseNewMusic", "---Text Search Options--- => SQL:TextSearch"},
              ""},
             {"SQL:BrowseArtist",
              "Browsing by Artist ",
              {"<...> => SQL:BrowseAll", "(Unknown Artist) => SQL:BrowseArtist|Artist='(Unknown Artist)'",
               "AC/DC => SQL:BrowseArtist|Artist='AC/DC'", "Band => SQL:BrowseArtist|Artist='Band'",
               "Guns N' Roses => SQL:BrowseArtist|Artist='Guns N\" Roses'"},
              "SELECT DISTINCT Artist FROM Media WHERE ((Artist)<>'') ORDER BY Artist"},
             {"SQL:BrowseArtist|Artist='AC/DC'",
              "Artist: AC/DC",
              {"<...> => SQL:BrowseArtist", "---List Albums--- => SQL:BrowseArtist|Artist='AC/DC'[Albums]",
               "AC/DC -  | Back in Black => " + file("/Rock/Back in Black.mp3"),
               "AC/DC -  | Hells Bells => " + file("/Rock/Hells Bells.mp3"),
               "AC/DC -  | Thunderstruck => " + file("/Rock/Thunder.mp3")},
              "SELECT DISTINCT Artist, Title, Path FROM Media WHERE Artist='AC/DC' ORDER BY Title"},
             {"SQL:BrowseArtist|Artist='AC/DC'[Albums]",
              "Albums of: AC/DC",
              {"<...> => SQL:BrowseArtist|Artist='AC/DC'",
               "Back in Black => SQL:BrowseArtist|Artist='AC/DC'[Albums]Album='Back in Black'",
               "The Razors Edge => SQL:BrowseArtist|Artist='AC/DC'[Albums]Album='The Razors Edge'"},
              "SELECT DISTINCT Album FROM Media WHERE ((Album)<>'') AND Artist='AC/DC' ORDER BY Album"},
             {"SQL:BrowseArtist|Artist='AC/DC'[Albums]Album='Back in Black'",
              "AC/DC - Back in Black",
              {"<...> => SQL:BrowseArtist|Artist='AC/DC'[Albums]",
               "AC/DC -  | Hells Bells => " + file("/Rock/Hells Bells.mp3"),
               "AC/DC -  | Back in Black => " + file("/Rock/Back in Black.mp3")},
              "SELECT Path, Artist, Title FROM Media WHERE Artist='AC/DC' AND Album='Back in Black' ORDER BY "
              "Track"},
         });

    // Back up the same road, landing each time on the row we came from.
    const std::pair<const char*, std::string> back[] = {
        {"Albums of: AC/DC", "SQL:BrowseArtist|Artist='AC/DC'[Albums]Album='Back in Black'"},
        {"Artist: AC/DC", "SQL:BrowseArtist|Artist='AC/DC'[Albums]"},
        {"Browsing by Artist ", "SQL:BrowseArtist|Artist='AC/DC'"},
        {"Browse Database ", "SQL:BrowseArtist"},
        {"Browse By Directory ", "SQL:BrowseAll"},
    };
    // Five moves undo the five steps. The selected row must carry the tag tapped on the way down:
    // back in "Artist: AC/DC" that is the [Albums] row.
    for (const auto& [title, row] : back) {
        l.lib->MoveBack();
        EXPECT_EQ(heading(l), title);
        EXPECT_EQ(l.lib->UCListBox.GetSelectedFileName(), row) << title;
    }
    // As many moves back as steps down leave the history empty, and the root is a folder list, not
    // a database one.
    EXPECT_EQ(l.lib->BrowseHistory, "");
    EXPECT_FALSE(l.lib->ShowingDatabaseList);

    // An artist stored with a double quote for its apostrophe, and one
    // without album names.
    toMenu(l);
    // Tapped without walk, since this list was checked above.
    activate(l, "SQL:BrowseArtist");
    // The heading and the query keep the stored double quote, while the song's row shows the
    // apostrophe again.
    walk(l,
         {
             {"SQL:BrowseArtist|Artist='Guns N\" Roses'",
              "Artist: Guns N\" Roses",
              {"<...> => SQL:BrowseArtist",
               "---List Albums--- => SQL:BrowseArtist|Artist='Guns N\" Roses'[Albums]",
               "Guns N' Roses -  | Don't Cry => " + file("/Rock/Cry.mp3")},
              "SELECT DISTINCT Artist, Title, Path FROM Media WHERE Artist='Guns N\" Roses' ORDER BY Title"},
         });
    // Returns to the artist list, where the "(Unknown Artist)" row of the next walk stands.
    l.lib->MoveBack();
    // The album list of an artist without album names holds just its way back, and CurrentSQL
    // keeps the query of the song list before it.
    walk(l, {
                {"SQL:BrowseArtist|Artist='(Unknown Artist)'", "Artist: (Unknown Artist)",
                 Rows{"<...> => SQL:BrowseArtist",
                      "---List Albums--- => SQL:BrowseArtist|Artist='(Unknown Artist)'[Albums]",
                      "(Unknown Artist) -  | untagged => " + file("/Pop/untagged.mp3")},
                 kAnyQuery},
                {"SQL:BrowseArtist|Artist='(Unknown Artist)'[Albums]",
                 "Albums of: (Unknown Artist)",
                 {"<...> => SQL:BrowseArtist|Artist='(Unknown Artist)'"},
                 kUnchanged},
            });
}

TEST(LibraryBrowse, ByGenreAndTheWholeLists) {
    LibraryFixture l;
    testsupport::seedLibrary();
    // Ends up as "SELECT TOP 3": New Music shows three of the seven songs listed under All Music.
    core::settings().TopNewCount = 3;
    const std::string m = l.media().string();
    const auto file = [&](const std::string& rel) { return "FILE:" + m + rel; };
    toMenu(l);
    // A genre's tag carries its GenreID, not its name, while the rows are sorted by name: 4, 3, 1
    // for Jazz, Pop, Rock. A song without an artist shows its title alone, as Lonely does.
    walk(l,
         {
             {"SQL:BrowseGenre",
              "Browsing by Genre ",
              {"<...> => SQL:BrowseAll", "Jazz => SQL:BrowseGenre|GenreID=4",
               "Pop => SQL:BrowseGenre|GenreID=3", "Rock => SQL:BrowseGenre|GenreID=1"},
              "SELECT Description, GenreID FROM Genres WHERE Description <> '(Empty)' ORDER BY Description"},
             {"SQL:BrowseGenre|GenreID=3",
              "Browsing by Genre ",
              {"<...> => SQL:BrowseGenre", "(Unknown Artist) -  | untagged => " + file("/Pop/untagged.mp3"),
               "Lonely => " + file("/Pop/Lonely.mp3")},
              "SELECT Path, Artist, Title FROM Media WHERE GenreID=3"},
         });
    l.lib->MoveBack();
    // A genre without songs still opens, with its way back as the sole row, and the query before
    // it stays in CurrentSQL.
    walk(l, {{"SQL:BrowseGenre|GenreID=4", "Browsing by Genre ", {"<...> => SQL:BrowseGenre"}, kUnchanged}});

    // Rows of the menu that lead straight to a finished list. In All Music, Lonely has no artist
    // to show and sorts first, ahead of "(Unknown Artist)".
    const Step wholeLists[] = {
        {"SQL:BrowsePlaylist",
         "Browsing Playlists ",
         {"<...> => SQL:BrowseAll", "Mix => " + file("/Lists/Mix.m3u"), "Road => " + file("/Lists/Road.m3u")},
         kUnchanged},
        {"SQL:BrowseMusic",
         "All Music ",
         {"<...> => SQL:BrowseAll", "Lonely => " + file("/Pop/Lonely.mp3"),
          "(Unknown Artist) -  | untagged => " + file("/Pop/untagged.mp3"),
          "AC/DC -  | Back in Black => " + file("/Rock/Back in Black.mp3"),
          "AC/DC -  | Hells Bells => " + file("/Rock/Hells Bells.mp3"),
          "AC/DC -  | Thunderstruck => " + file("/Rock/Thunder.mp3"),
          "Band -  | Orphan => " + file("/Misc/orphan.mp3"),
          "Guns N' Roses -  | Don't Cry => " + file("/Rock/Cry.mp3")},
         "SELECT Path, Artist, Title FROM Media WHERE MediaType=1 ORDER BY Artist, Title"},
        {"SQL:BrowseVideo",
         "All Movies ",
         {"<...> => SQL:BrowseAll", "Band -  | Clip => " + file("/Video/clip.avi")},
         kUnchanged},
        {"SQL:BrowseNewMusic",
         "New Music ",
         {"<...> => SQL:BrowseAll", "Band -  | Orphan => " + file("/Misc/orphan.mp3"),
          "Lonely => " + file("/Pop/Lonely.mp3"),
          "(Unknown Artist) -  | untagged => " + file("/Pop/untagged.mp3")},
         "SELECT TOP 3 Path, Artist, Title, TStamp FROM Media WHERE MediaType=1 ORDER BY TStamp DESC"},
    };
    // These tags stand in the menu, not in one another's lists, so the menu is opened anew before
    // each and walk gets one step at a time.
    for (const Step& step : wholeLists) {
        toMenu(l);
        walk(l, {step});
    }

    // Numbered lists number the songs from 1, never the play lists.
    core::settings().numberedList = true;
    toMenu(l);
    activate(l, "SQL:BrowseMusic");
    // Row 0 is "<...>", which takes no number, so the first song is row 1 and is numbered 1.
    EXPECT_EQ(l.rows()[1], "1 - Lonely => " + file("/Pop/Lonely.mp3"));
    // rows() gives the first column and the tag; the title "untagged" of the second column, seen
    // through entries() above, is missing here.
    EXPECT_EQ(l.rows()[2], "2 - (Unknown Artist) -  => " + file("/Pop/untagged.mp3"));
    toMenu(l);
    activate(l, "SQL:BrowsePlaylist");
    EXPECT_EQ(l.rows()[1], "Mix => " + file("/Lists/Mix.m3u"));
}

TEST(LibraryBrowse, AnEmptyDatabaseAndFailingLists) {
    LibraryFixture l;
    // With false the play-list query finds nothing, which brings up the notice row.
    testsupport::seedLibrary(false);
    toMenu(l);
    walk(l, {{"SQL:BrowsePlaylist",
              "Browsing Playlists ",
              {"<...> => SQL:BrowseAll", "No Playlists Found => "},
              kUnchanged}});
    // The notice does nothing.
    l.lib->UCListBox.SelectItem(1);
    // Item 1 is the notice, below "<...>". Its tag is empty, so OK leaves the list as it is.
    l.lib->runok();
    EXPECT_EQ(heading(l), "Browsing Playlists ");

    // A condition of a form no list writes runs no SQL of its own: the
    // screen falls back to the root, logged, without the fatal report.
    toMenu(l);
    // The row is added by hand because activate needs a row with this tag. The text after the
    // closing quote fits neither an artist, an [Albums] nor an Album tag.
    l.lib->UCListBox.AddItem("Odd", "", "SQL:BrowseArtist|Artist='x' OR 1=1");
    l.lib->UCListBox.LoadList();
    activate(l, "SQL:BrowseArtist|Artist='x' OR 1=1");
    EXPECT_EQ(l.rows().front(), "Browse Database => SQL:BrowseAll");
    EXPECT_NE(l.log().find("Error in PlayList.Runok"), std::string::npos);

    // The play lists trap their own errors: a lost database is logged in
    // their name and the root is listed.
    toMenu(l);
    // Closed once the menu is up, so that it is the play-list query that meets the lost
    // connection.
    library::dbConn().Close();
    activate(l, "SQL:BrowsePlaylist");
    EXPECT_NE(l.log().find("An error occured in playlists.BrowsePlaylists "), std::string::npos) << l.log();
    EXPECT_EQ(heading(l), "Browse By Directory ");
    // The fallback also resets the folder being browsed, clears the busy flag and shows no message
    // box.
    EXPECT_EQ(core::settings().CurrentBrowseDir, core::settings().MediaDir);
    EXPECT_FALSE(core::settings().IsBusy);
    EXPECT_TRUE(l.f.folder.messageBox().shown().empty());
}

}  // namespace
