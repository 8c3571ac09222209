// The text searches: their menus, a search typed on the keyboard, the
// files of earlier searches, and an earlier search run again.
#include <gtest/gtest.h>

#include "SeededLibrary.h"
#include "platform/runtime/Convert.h"

namespace {

namespace fs = std::filesystem;
using testsupport::activate;
using testsupport::entries;
using testsupport::heading;
using testsupport::LibraryFixture;
using Rows = std::vector<std::string>;

// Tries every caption in index order and ignores case, so "B" finds its key whether the keyboard
// shows capitals or small letters.
int keyIndex(const controls::UCOSK& osk, const std::string& caption) {
    for (int i = 0; i < controls::UCOSK::kKeyCount; ++i) {
        if (runtime::equalsIgnoreCase(osk.keyCaption(i), caption)) {
            return i;
        }
    }
    // The failure is recorded without ending the test. Zero is still a usable index, so a caller
    // goes on with the first key, in a test that has already failed.
    ADD_FAILURE() << "no key " << caption;
    return 0;
}

// Taps a key of the shown keyboard on the screen.
void tapKey(LibraryFixture& l, const std::string& caption) {
    const controls::UCOSK& osk = l.lib->UCKeyboard;
    const int index = keyIndex(osk, caption);
    // Probes the keyboard on a grid of three pixels and takes the first point that hits the key,
    // so the test needs no knowledge of the layout. A key smaller than the grid step could be
    // missed.
    for (int y = 0; y < osk.height(); y += 3) {
        for (int x = 0; x < osk.width(); x += 3) {
            if (osk.keyAt({x, y}) == index) {
                ui::MouseInput at;
                // keyAt takes a point relative to the keyboard while the form's mouse calls take
                // form coordinates, hence the added left and top.
                at.pos = {osk.left() + x, osk.top() + y};
                // Press and release go to the form and not to the keyboard control, so the tap
                // also covers the form's own routing of the mouse.
                l.lib->mouseDown(at, 1);
                l.lib->mouseUp(at);
                return;
            }
        }
    }
    ADD_FAILURE() << "key " << caption << " is not on the screen";
}

// The text search menu from the root.
void toSearchMenu(LibraryFixture& l) {
    // Opening the library again starts from the root whatever list the last step left, which lets
    // the loops below call this for each case.
    l.open();
    activate(l, "SQL:BrowseAll");
    activate(l, "SQL:TextSearch");
}

// The keyboard for a new search of the menu row's word ("SearchTitle"...).
void newSearch(LibraryFixture& l, const std::string& word, const std::string& key) {
    toSearchMenu(l);
    activate(l, "SQL:" + word);
    // With no file of earlier searches the menu row opens the keyboard at once. Otherwise it lists
    // them, and the row whose tag carries the empty text '' has to be activated as well.
    if (!l.lib->OSKVisible) {
        activate(l, "SQL:" + word + "|" + key + "=''");
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(l.lib->OSKVisible);
}

// OK on the keyboard with that text.
void submit(LibraryFixture& l, const std::string& text) {
    // SetValue puts the whole text in at once, so blanks, slashes and apostrophes need no keys of
    // their own. Only OK goes through the key handler, and that starts the search.
    l.lib->UCKeyboard.SetValue(text);
    l.lib->UCKeyboard.KeyClick(keyIndex(l.lib->UCKeyboard, "OK"));
}

// The two parts are joined as they are, so rel has to begin with a slash: "/Rock/Cry.mp3" gives
// "FILE:", the media folder, then "/Rock/Cry.mp3".
std::string fileTag(const LibraryFixture& l, const std::string& rel) {
    return "FILE:" + l.media().string() + rel;
}

// What sets one kind of search apart: the word after "SQL:" in its tags, the column name in the
// tag of a single search, the heading with its trailing blank, and the file of its earlier
// searches.
struct Kind {
    const char* word;
    const char* key;
    const char* heading;
    const char* file;
};
// The tests below pick kinds by position, so the order matters. It follows the number in the file
// name, not the order of the menu, where the title comes first.
const Kind kKinds[] = {
    {"SearchArtist", "Artist", "Search Artist ", "searches_0.lst"},
    {"SearchTitle", "Title", "Search Title ", "searches_1.lst"},
    {"SearchGenre", "Genre", "Search Genre ", "searches_2.lst"},
    {"SearchPath", "Path", "Search Filename ", "searches_3.lst"},
};

TEST(LibrarySearch, TheMenuAndEachKindsEarlierSearches) {
    LibraryFixture l;
    testsupport::seedLibrary();
    toSearchMenu(l);
    EXPECT_EQ(heading(l), "Text Search Options ");
    EXPECT_EQ(l.rows(),
              (Rows{"<...> => SQL:BrowseAll", "---Search by Title--- => SQL:SearchTitle",
                    "---Search by Artist--- => SQL:SearchArtist", "---Search by Genre--- => SQL:SearchGenre",
                    "---Search by Filename--- => SQL:SearchPath"}));

    for (const Kind& k : kKinds) {
        const std::string word = k.word;
        const std::string key = k.key;
        // No earlier searches: the keyboard at once, over an empty list.
        fs::remove(l.f.folder.file(k.file));
        toSearchMenu(l);
        activate(l, "SQL:" + word);
        EXPECT_TRUE(l.lib->OSKVisible) << word;
        EXPECT_TRUE(l.lib->KBFrame.visible());
        EXPECT_FALSE(l.lib->UCListBox.visible());
        EXPECT_EQ(l.lib->UCListBox.ilistCount, 0);
        EXPECT_EQ(heading(l), k.heading);
        EXPECT_TRUE(l.lib->SearchRunning);
        EXPECT_FALSE(core::settings().IsBusy);
        // Closes the keyboard so that the next pass through the menu starts without it and the
        // later check of OSKVisible means something.
        l.lib->UCKeyboard_doquit();

        // Earlier searches in file order, empty lines left out; "<New
        // Search>" opens the keyboard all the same.
        l.f.folder.write(k.file, "Blue\r\n\r\nRed\r\nGreen\r\n");
        // The menu is walked again after the file is written, because the rows come from the file
        // as it stands when the kind is opened.
        toSearchMenu(l);
        activate(l, "SQL:" + word);
        EXPECT_FALSE(l.lib->OSKVisible);
        EXPECT_EQ(heading(l), k.heading);
        EXPECT_EQ(
            l.rows(),
            (Rows{"<...> => SQL:TextSearch", "<New Search> => SQL:" + word + "|" + key + "=''",
                  "Blue => SQL:" + word + "|" + key + "='Blue'", "Red => SQL:" + word + "|" + key + "='Red'",
                  "Green => SQL:" + word + "|" + key + "='Green'"}))
            << word;
        activate(l, "SQL:" + word + "|" + key + "=''");
        EXPECT_TRUE(l.lib->OSKVisible) << word;
        l.lib->UCKeyboard_doquit();

        // An empty file is not the same as a missing one: the list appears with "<New Search>"
        // alone, where the missing file brought up the keyboard straight away.
        l.f.folder.write(k.file, "");
        toSearchMenu(l);
        activate(l, "SQL:" + word);
        EXPECT_EQ(l.rows(),
                  (Rows{"<...> => SQL:TextSearch", "<New Search> => SQL:" + word + "|" + key + "=''"}));
    }
}

TEST(LibrarySearch, ATitleTypedOnTheKeyboardByTouch) {
    LibraryFixture l;
    testsupport::seedLibrary();
    core::settings().SearchesToSave = runtime::Variant(int16_t{5});
    newSearch(l, "SearchTitle", "Title");
    // The captions are given in capitals, but keyIndex ignores case, so these taps type "bell".
    for (const char* key : {"B", "E", "L", "L", "OK"}) {
        tapKey(l, key);
    }
    // The keyboard opens in lower case.
    const Rows found{"<...> => SQL:SearchTitle",
                     "AC/DC -  | Hells Bells => " + fileTag(l, "/Rock/Hells Bells.mp3")};
    EXPECT_EQ(entries(l), found);
    // The two blanks before the colon are right: the kind's heading ends in one and the added " :
    // " begins with another.
    EXPECT_EQ(heading(l), "Search Title  : bell");
    EXPECT_EQ(l.lib->CurrentSQL, "SELECT Path, Artist, Title FROM Media WHERE Title LIKE '%bell%'");
    EXPECT_EQ(l.f.folder.read("searches_1.lst"), "bell\r\n");
    EXPECT_FALSE(l.lib->OSKVisible);
    EXPECT_FALSE(l.lib->KBFrame.visible());
    EXPECT_GE(l.lib->KBFrame.top(), core::settings().ScreenHeight) << "parked below the screen";
    EXPECT_TRUE(l.lib->UCListBox.visible());
    EXPECT_FALSE(l.lib->SearchRunning);
    EXPECT_FALSE(core::settings().IsBusy);

    // Back to the title searches, where it is now the earlier search.
    l.lib->MoveBack();
    EXPECT_EQ(l.rows(), (Rows{"<...> => SQL:TextSearch", "<New Search> => SQL:SearchTitle|Title=''",
                              "bell => SQL:SearchTitle|Title='bell'"}));
    // Running the saved row has to give the same result as typing the text, and it writes the
    // history again, which is where a second line could slip in.
    activate(l, "SQL:SearchTitle|Title='bell'");
    EXPECT_EQ(entries(l), found);
    EXPECT_EQ(l.f.folder.read("searches_1.lst"), "bell\r\n") << "one line for a text searched twice";
}

TEST(LibrarySearch, EachKindSearchesItsColumnAndTheFileOfItsKind) {
    LibraryFixture l;
    testsupport::seedLibrary();
    core::settings().SearchesToSave = runtime::Variant(int16_t{5});
    const std::string rock = fileTag(l, "/Rock/");
    // The reference to the kind is sound because kKinds has static storage and outlives the table.
    struct Case {
        const Kind& kind;
        std::string text;
        std::string sql;
        Rows found;
    } cases[] = {
        {kKinds[0],
         "ac/",
         "SELECT Path, Artist, Title FROM Media WHERE Artist LIKE '%ac/%'",
         {rock + "Back in Black.mp3", rock + "Hells Bells.mp3", rock + "Thunder.mp3"}},
        // A text with an apostrophe searches the stored double quote.
        {kKinds[1],
         "Don't",
         "SELECT Path, Artist, Title FROM Media WHERE Title LIKE '%Don\"t%'",
         {rock + "Cry.mp3"}},
        // The genre text is trimmed; a file whose genre has no row is never found.
        {kKinds[2],
         " pop ",
         "SELECT Media.Path, Media.Artist, Media.Title, Genres.Description FROM Genres INNER JOIN Media ON "
         "Genres.GenreID = Media.GenreID WHERE (((Genres.Description) Like '%pop%'))",
         {fileTag(l, "/Pop/untagged.mp3"), fileTag(l, "/Pop/Lonely.mp3")}},
        // Folder names match as well as file names.
        {kKinds[3],
         "Rock/",
         "SELECT Path, Artist, Title FROM Media WHERE Path LIKE '%Rock/%'",
         {rock + "Back in Black.mp3", rock + "Hells Bells.mp3", rock + "Thunder.mp3", rock + "Cry.mp3"}},
    };
    for (const Case& c : cases) {
        newSearch(l, c.kind.word, c.kind.key);
        submit(l, c.text);
        Rows tags;
        // Starts at row 0, so the back entry is compared too. Tags alone are enough here, since
        // the texts of the rows are covered by the other tests.
        for (int32_t i = 0; i < l.lib->UCListBox.ilistCount; ++i) {
            tags.push_back(l.lib->UCListBox.GetFileNameListusercontrol(i));
        }
        // After a search that found something, back leads to the kind's earlier searches, because
        // the text has just been saved there.
        Rows expected{"SQL:" + std::string(c.kind.word)};
        expected.insert(expected.end(), c.found.begin(), c.found.end());
        EXPECT_EQ(tags, expected) << c.kind.word;
        EXPECT_EQ(l.lib->CurrentSQL, c.sql);
        EXPECT_EQ(heading(l), std::string(c.kind.heading) + " : " + c.text);
        // The query may be altered but the history is not: " pop " is searched as "pop" and
        // "Don't" with a double quote, yet both are saved just as typed. Each case has its own
        // file, so one line is expected.
        EXPECT_EQ(l.f.folder.read(c.kind.file), c.text + "\r\n") << "as typed";
    }
}

// Paths are stored as typed by the file system, tag texts with a double
// quote for an apostrophe: each search looks in its column's own form.
TEST(LibrarySearch, AFileNameIsSearchedAsTypedATitleInItsStoredForm) {
    LibraryFixture l;
    testsupport::seedLibrary();
    // The row goes straight into the database with no song file behind it. Its path is stored
    // without the media folder, which fileTag puts in front for the expected tag.
    library::dbConn().Execute(
        mediadb::kInsertMediaSql,
        {std::string("/Don't Stop/Go.mp3"), runtime::Date::fromParts(2005, 2, 1, 12, 0, 0), std::string("Go"),
         std::string("Band"), int16_t{3}, std::string(""), int16_t{1}, std::string("/Don't Stop/"),
         int32_t{1}});
    core::settings().SearchesToSave = runtime::Variant(int16_t{5});
    struct Case {
        const Kind& kind;
        std::string text;
        Rows found;
    } cases[] = {
        {kKinds[3], "Don't", {fileTag(l, "/Don't Stop/Go.mp3")}},
        {kKinds[3], "n't Stop/G", {fileTag(l, "/Don't Stop/Go.mp3")}},
        {kKinds[3], "Don\"t", {}},
        {kKinds[1], "Don't", {fileTag(l, "/Rock/Cry.mp3")}},
    };
    for (const Case& c : cases) {
        newSearch(l, c.kind.word, c.kind.key);
        submit(l, c.text);
        Rows tags;
        // Row 0 is the back entry. The notice shown when nothing is found has an empty tag, so
        // skipping empty tags turns that result into an empty list, as the case with the double
        // quote expects.
        for (int32_t i = 1; i < l.lib->UCListBox.ilistCount; ++i) {
            if (!l.lib->UCListBox.GetFileNameListusercontrol(i).empty()) {
                tags.push_back(l.lib->UCListBox.GetFileNameListusercontrol(i));
            }
        }
        EXPECT_EQ(tags, c.found) << c.kind.word << " " << c.text;
    }
    // Newest first, and the text with the double quote is absent because it found nothing. The
    // last case is a title search and goes to another file.
    EXPECT_EQ(l.f.folder.read("searches_3.lst"), "n't Stop/G\r\nDon't\r\n") << "as typed";
}

TEST(LibrarySearch, TheHistoryFileKeepsTheNewestFirst) {
    LibraryFixture l;
    testsupport::seedLibrary();
    core::Settings& s = core::settings();
    const char* const kNone = nullptr;
    // A null before means there is no file when the search is submitted; a null after means there
    // must be none afterwards.
    struct Case {
        const char* before;  // searches_1.lst, or none
        int16_t keep;
        std::string text;
        const char* after;
        std::string back;  // the back entry's tag
    } cases[] = {
        {"x\r\nBell\r\ny\r\n", 5, "Bell", "Bell\r\nx\r\ny\r\n", "SQL:SearchTitle"},
        {"a\r\nb\r\nc\r\nd\r\ne\r\n", 5, "Mix", "Mix\r\na\r\nb\r\nc\r\nd\r\n", "SQL:SearchTitle"},
        {"a\r\nb\r\n", 1, "Mix", "Mix\r\n", "SQL:SearchTitle"},
        {"a\r\nb\r\n", 0, "Mix", "Mix\r\n", "SQL:SearchTitle"},           // not positive: one
        {"a\r\n\r\nb\r\n", 3, "Mix", "Mix\r\na\r\n", "SQL:SearchTitle"},  // an empty line takes a slot
        {kNone, 5, "Mix", "Mix\r\n", "SQL:SearchTitle"},
        // Nothing found: the file stays as it was.
        {"a\r\n", 5, "zzz", "a\r\n", "SQL:SearchTitle"},
        {kNone, 5, "zzz", kNone, "SQL:TextSearch"},
        // An empty text finds every titled row and is never written.
        {"a\r\n\r\n", 5, "", "a\r\n", "SQL:SearchTitle"},
    };
    for (const Case& c : cases) {
        const std::string file = l.f.folder.file("searches_1.lst");
        // With the file gone, newSearch always gets the keyboard at once. The case's history is
        // written only then, so the expected results also show that the file is read on
        // submitting.
        fs::remove(file);
        // The new text counts as one of the kept lines. With 3 kept and "a", an empty line and "b"
        // on file, the slots go to "Mix", "a" and the empty line; "b" drops out and the empty line
        // is not written.
        s.SearchesToSave = runtime::Variant(c.keep);
        newSearch(l, "SearchTitle", "Title");
        if (c.before) {
            l.f.folder.write("searches_1.lst", c.before);
        }
        submit(l, c.text);
        const std::string what = c.text + " after " + (c.before ? c.before : "(none)");
        // Both sides are pointers, so this asks whether an after text is given, not what it says.
        EXPECT_EQ(fs::exists(file), c.after != kNone) << what;
        if (c.after) {
            EXPECT_EQ(l.f.folder.read("searches_1.lst"), c.after) << what;
        }
        // Has to be an ASSERT, since the second row is read below.
        ASSERT_GE(l.lib->UCListBox.ilistCount, 2) << what;
        // Back goes to the earlier searches when the file exists, even if this search found
        // nothing. Without a file there is no such list, and back goes to the text search menu.
        EXPECT_EQ(l.rows().front(), "<...> => " + c.back) << what;
        if (c.text == "zzz") {
            EXPECT_EQ(l.rows()[1], "No Supported Media Found => ") << what;
        }
        if (c.text.empty()) {
            // One back entry plus all the seeded rows.
            EXPECT_EQ(l.lib->UCListBox.ilistCount, 1 + int32_t(std::size(testsupport::kStoredRows)));
            EXPECT_EQ(heading(l), "Search Title ") << "the heading stays";
        }
    }
}

// An earlier search runs again as it was typed: only the tag's own quoting
// is taken off, not an apostrophe of the text.
TEST(LibrarySearch, AnEarlierSearchWithAnApostropheRunsAsTyped) {
    LibraryFixture l;
    testsupport::seedLibrary();
    core::settings().SearchesToSave = runtime::Variant(int16_t{5});
    l.f.folder.write("searches_0.lst", "Band\r\nGuns N' Roses\r\n");
    toSearchMenu(l);
    activate(l, "SQL:SearchArtist");
    // The text between the outer quotes has an apostrophe of its own. Cutting at the first inner
    // quote would search for "Guns N" and save that instead.
    activate(l, "SQL:SearchArtist|Artist='Guns N' Roses'");
    EXPECT_EQ(entries(l), (Rows{"<...> => SQL:SearchArtist",
                                "Guns N' Roses -  | Don't Cry => " + fileTag(l, "/Rock/Cry.mp3")}));
    EXPECT_EQ(heading(l), "Search Artist  : Guns N' Roses");
    // Running an earlier search moves its line from second place to the front and adds no copy.
    EXPECT_EQ(l.f.folder.read("searches_0.lst"), "Guns N' Roses\r\nBand\r\n");
}

}  // namespace
