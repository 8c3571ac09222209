// Acting on the selected row: into a folder, back out, and the rows whose
// work comes later.
#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "platform/profile/ListFile.h"
#include "platform/ui/Input.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;

// Selects the row whose tag is `tag` and acts on it.
void activate(LibraryFixture& l, const std::string& tag) {
    // The row must already be on the list, as a negative match stops this helper. The assert does
    // not stop the test that called it.
    const int32_t row = l.lib->UCListBox.MatchItem(tag);
    ASSERT_GE(row, 0) << tag;
    l.lib->UCListBox.SelectItem(row);
    l.lib->runok();
}

TEST(LibraryRunok, IntoFoldersAndBackWithTheHistory) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    // Set before the screen opens, so that the steps below are recorded in BrowseHistory.
    s.UseBrowseHistory = true;
    const std::string rock = (l.media() / "Rock").string();
    // The slash makes two nested folders, AC and DC within it, not one folder with a slash in its
    // name. Each level is therefore entered through its own row.
    const std::string ac = rock + "/AC/DC";
    fs::create_directories(ac);
    fs::create_directories(rock + "/Blues");
    l.open();
    activate(l, "PATH:" + rock);
    EXPECT_EQ(s.CurrentBrowseDir, rock);
    EXPECT_EQ(l.rows().front(), "<...> => PATH:" + l.media().string());
    activate(l, "PATH:" + rock + "/AC");
    activate(l, "PATH:" + ac);
    // Each tag is one element, though a path holds "/": a step back removes it whole.
    const auto element = [](std::string tag) {
        std::string out;
        // A tag PATH:/m/Rock becomes PATH:%2Fm%2FRock, which leaves a bare "/" to mean only the
        // border between two steps.
        for (char c : tag) {
            out += c == '/' ? std::string("%2F") : std::string(1, c);
        }
        return out;
    };
    EXPECT_EQ(l.lib->BrowseHistory,
              element("PATH:" + rock) + "/" + element("PATH:" + rock + "/AC") + "/" + element("PATH:" + ac));
    // The history holds three steps. Going back drops the last, DC, and shows the one before it,
    // AC, with the row for DC selected.
    l.lib->MoveBack();
    EXPECT_EQ(s.CurrentBrowseDir, rock + "/AC");
    EXPECT_EQ(l.lib->BrowseHistory, element("PATH:" + rock) + "/" + element("PATH:" + rock + "/AC"));
    EXPECT_EQ(l.lib->UCListBox.GetSelectedFileName(), "PATH:" + ac) << "back on the row it came from";
    // The first of these returns to Rock and the second to the media folder, where the history is
    // empty.
    l.lib->MoveBack();
    l.lib->MoveBack();
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
    EXPECT_EQ(l.lib->BrowseHistory, "");
    EXPECT_EQ(l.lib->UCListBox.GetSelectedFileName(), "PATH:" + rock);
    EXPECT_FALSE(s.IsBusy);
}

// A play list from a stick is read up to the entry bound, with the
// messages let run on the way.
TEST(LibraryRunok, ALongPlayListIsCutAtTheEntryBound) {
    LibraryFixture l;
    l.song("a.mp3");
    const std::string a = (l.media() / "a.mp3").string();
    std::string text = a + "\r\n";
    // Counting starts at 1 because a.mp3 is already the first entry, so the text holds exactly
    // kMaxListEntries. The pass with nothing extra sits on the bound and is not cut; one more
    // entry goes over it.
    for (size_t i = 1; i < profile::kMaxListEntries; ++i) {
        text += "/gone.mp3\r\n";
    }
    const std::string list = l.f.folder.file("long.m3u");
    for (const auto& [extra, cut] : {std::pair{"", false}, std::pair{"/last.mp3\r\n", true}}) {
        l.f.folder.write("long.m3u", text + extra);
        // Each pass must judge its own log, so the one from the pass before is removed.
        fs::remove(l.f.folder.path() / "debug.log");
        int ran = 0;
        // Queued before the screen opens, and the test never runs the loop itself. The count can
        // reach 1 only if the code under test lets messages run.
        l.f.loop.post([&] { ++ran; });
        l.open();
        l.lib->UCListBox.AddItem("Long", "", "FILE:" + list);
        activate(l, "FILE:" + list);
        // The entries for /gone.mp3 count toward the bound but give no rows, as no such file
        // exists.
        EXPECT_EQ(l.rows().size(), 3u) << "back, edit, and the one file";
        EXPECT_EQ(ran, 1) << "a message ran during the read";
        EXPECT_EQ(l.log().find("Play list cut at 100000 entries: " + list) != std::string::npos, cut)
            << l.log();
    }
}

TEST(LibraryRunok, EnterAndATapActOnTheRow) {
    LibraryFixture l;
    fs::create_directories(l.media() / "Jazz");
    l.open();
    l.lib->UCListBox.SelectItem(l.lib->UCListBox.MatchItem("PATH:" + (l.media() / "Jazz").string()));
    l.lib->keyDown(ui::vk::Return, 0);
    EXPECT_EQ(core::settings().CurrentBrowseDir, (l.media() / "Jazz").string());

    // A tap on the back entry, raised once its highlight has shown.
    const ui::Rect list = l.lib->UCListBox.rect();
    ui::MouseInput at;
    // Half a row below the top of the list is the middle of its first row, the back entry. With
    // rows 40 high that is list.y + 20.
    at.pos = {100, list.y + l.lib->UCListBox.rowHeight() / 2};
    l.lib->mouseDown(at, 1);
    l.lib->mouseUp(at);
    // Releasing the button does not act at once. The loop's time has to move past the highlight
    // before the folder changes.
    l.f.loop.advance(std::chrono::milliseconds(250));
    EXPECT_EQ(core::settings().CurrentBrowseDir, core::settings().MediaDir);
}

TEST(LibraryRunok, KindsBuiltLaterAreLoggedAndTheScreenStaysUsable) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    l.f.folder.write("favorites.m3u", "x\n");
    l.open();
    struct Case {
        std::string tag;
        std::string firstRow;  // what the list shows then
    } cases[] = {
        {"EDIT:", "Lists"},
        {"FILE:" + l.f.folder.file("favorites.m3u"), "<...>"},
    };
    // Made before the loop because the editor has no back entry here: its first row is this
    // folder. The play list does begin with "<...>".
    std::filesystem::create_directories(l.media() / "Lists");
    for (const Case& c : cases) {
        l.open();
        activate(l, c.tag);
        EXPECT_EQ(l.lib->UCListBox.GetArtistListusercontrol(0), c.firstRow) << c.tag << "\n" << l.log();
        EXPECT_FALSE(s.IsBusy);
        EXPECT_FALSE(l.lib->lbLoading.visible());
    }
    EXPECT_TRUE(l.f.folder.messageBox().shown().empty());

    // A row without a kind is a notice.
    l.lib->UCListBox.AddItem("Odd", "", "no kind here");
    l.lib->UCListBox.LoadList();
    l.lib->UCListBox.SelectItem(l.lib->UCListBox.ilistCount - 1);
    l.lib->runok();
    EXPECT_NE(l.log().find("A list entry without a kind is ignored: no kind here"), std::string::npos);
    EXPECT_TRUE(l.f.folder.messageBox().shown().empty()) << "no fatal report";

    l.f.folder.write("apps.lst", "Maps|/usr/bin/maps|0|0|0\r\n");
    // No row is selected by the test, so runok acts on the one that opening left selected. The
    // missing screen ends in a log line, and IsBusy must still be cleared.
    l.open(5);
    l.lib->runok();
    EXPECT_NE(l.log().find("The screen ExtAppTools is not available"), std::string::npos) << l.log();
    EXPECT_FALSE(s.IsBusy);
}

TEST(LibraryRunok, DatabaseRowsGetTheirBackEntry) {
    LibraryFixture l;
    library::InitDB(false);  // empty: each list is its back entry and what it adds
    // The back entry is the tag with its last part removed. Artist='X'[Albums]Album='Y' goes back
    // to Artist='X'[Albums], that to Artist='X', and that to the bare SQL:BrowseArtist.
    // SQL:BrowseMusic has nothing to remove and goes to SQL:BrowseAll.
    const std::pair<std::string, std::string> cases[] = {
        {"SQL:BrowseArtist|Artist='X'[Albums]", "SQL:BrowseArtist|Artist='X'"},
        {"SQL:BrowseArtist|Artist='X'[Albums]Album='Y'", "SQL:BrowseArtist|Artist='X'[Albums]"},
        {"SQL:BrowseArtist|Artist='X'", "SQL:BrowseArtist"},
        {"SQL:BrowseMusic", "SQL:BrowseAll"},
    };
    for (const auto& [tag, back] : cases) {
        l.open();
        l.lib->UCListBox.AddItem("Row", "", tag);
        l.lib->UCListBox.LoadList();
        activate(l, tag);
        EXPECT_EQ(l.rows().front(), "<...> => " + back) << tag;
        EXPECT_TRUE(l.lib->ShowingDatabaseList);
    }
    // Back from a database list to the root.
    l.open();
    l.lib->UCListBox.AddItem("Browse Database", "", "SQL:BrowseAll");
    l.lib->UCListBox.LoadList();
    activate(l, "SQL:BrowseAll");
    // The list is cut down to one back entry that leads to the media folder, so going back has to
    // leave the database lists altogether. ShowingDatabaseList must fall with it, and the root is
    // known by its first row.
    l.lib->UCListBox.ClearAllArrays();
    l.lib->UCListBox.AddItem("<...>", "", "PATH:" + core::settings().MediaDir);
    l.lib->UCListBox.LoadList();
    l.lib->MoveBack();
    EXPECT_FALSE(l.lib->ShowingDatabaseList);
    EXPECT_EQ(l.rows().front(), "Build a new PlayList => EDIT:");
}

}  // namespace
