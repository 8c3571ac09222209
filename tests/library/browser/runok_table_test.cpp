// Every kind of row: what it calls, what it sets, the
// back entry it leaves, and that each ends with the screen usable. The
// database rows have their own tests beside the lists they show.
#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "library/browsehistory.h"

namespace {

using testsupport::LibraryFixture;
using Rows = std::vector<std::string>;

// Shows the root with one extra row and acts on it.
void activateRow(LibraryFixture& l, const std::string& first, const std::string& second,
                 const std::string& tag) {
    l.open();
    l.lib->UCListBox.AddItem(first, second, tag);
    l.lib->UCListBox.LoadList();
    l.lib->UCListBox.SelectItem(l.lib->UCListBox.ilistCount - 1);
    l.lib->runok();
}

bool logged(const LibraryFixture& l, const std::string& line) {
    return l.log().find(line) != std::string::npos;
}

TEST(LibraryRunokTable, EachKindCallsItsProcedure) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    const std::string lists = l.f.folder.path().string();
    struct Case {
        std::string tag;
        std::string call;  // what the log names, if anything
        Rows rows;         // the list after, when it is rebuilt here
    } cases[] = {
        {"FILE:" + lists + "/presets.lst", "The preset file cannot be read: " + lists + "/presets.lst", {}},
        {"XM:Categories", "", {"<...> => XM:", " => XM:Categories|"}},
        {"XM:Categories|Rock", "", {"<...> => XM:Categories"}},
        {"XM:List|" + lists + "/fav.xcl", "", {"<...> => XM:", "<No Valid Channels in List> => "}},
        {"XM:ShowAll", "", {"<...> => XM:"}},
    };
    for (const Case& c : cases) {
        activateRow(l, "Row", "", c.tag);
        if (!c.call.empty()) {
            EXPECT_TRUE(logged(l, c.call)) << c.tag;
        }
        if (!c.rows.empty()) {
            EXPECT_EQ(l.rows(), c.rows) << c.tag;
        }
        EXPECT_EQ(l.lib->BrowsingXM, c.tag.starts_with("XM:")) << c.tag;
        EXPECT_FALSE(s.IsBusy) << c.tag;
        EXPECT_FALSE(l.lib->lbLoading.visible()) << c.tag;
    }
    EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "All XM Channels ");
    EXPECT_TRUE(l.f.folder.messageBox().shown().empty());

    // A channel plays from the list it stands in, which stays.
    activateRow(l, "Channel", "", "XM:Channel|12");
    EXPECT_TRUE(logged(l, "The screen playmp3 is not available"));
    EXPECT_EQ(l.rows().back(), "Channel => XM:Channel|12");

    // An unknown kind goes straight to the common end.
    activateRow(l, "Odd", "", "ODD:thing");
    EXPECT_EQ(l.rows().back(), "Odd => ODD:thing");
    EXPECT_FALSE(s.IsBusy);
}

TEST(LibraryRunokTable, PresetsListsAndTheEditor) {
    LibraryFixture l;
    // A preset opens the keyboard for its label.
    activateRow(l, "101.1", "News", "FREQ:101.1");
    EXPECT_TRUE(l.lib->OSKVisible);
    EXPECT_EQ(l.lib->SearchKind, 4);
    l.lib->HideOSK();

    // A play list's heading drops a leading number.
    const std::string list = l.f.folder.file("party.m3u");
    const std::pair<std::string, std::string> headings[] = {
        {"12 - Party", "Party"},
        {"Party - Mix", "Party - Mix"},
        {"Plain", "Plain"},
    };
    for (const auto& [first, heading] : headings) {
        l.lib->CurrentSQL = "SELECT 1";
        activateRow(l, first, "", "FILE:" + list);
        EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), heading) << first;
        EXPECT_EQ(l.lib->CurrentSQL, "");
    }
    EXPECT_EQ(l.lib->UCListBox.GetFileNameListusercontrol(1), "EDIT:" + list) << "the list is shown";

    // The editor goes back to the media folder, or to where "<...>" led.
    activateRow(l, "Build a new PlayList", "", "EDIT:");
    EXPECT_EQ(l.lib->ListReturnTag, "PATH:" + core::settings().MediaDir);
    EXPECT_EQ(l.lib->UCListBox.GetSelectedSongNum().toLong(), 0);
    EXPECT_EQ(l.lib->BrowseHistory, "") << "an editor is not a step of the road";

    l.open();
    l.lib->UCListBox.ClearAllArrays();
    l.lib->UCListBox.AddItem("<...>", "", "EDIT:" + list);
    l.lib->UCListBox.LoadList();
    l.lib->UCListBox.SelectItem(0);
    l.lib->runok();
    EXPECT_EQ(l.lib->ListReturnTag, "EDIT:" + list);
}

TEST(LibraryRunokTable, FilesAreStepsOfTheRoad) {
    LibraryFixture l;
    l.song("a.mp3");
    const std::string song = "FILE:" + (l.media() / "a.mp3").string();
    l.open();
    l.lib->UCListBox.SelectItem(l.lib->UCListBox.MatchItem(song));
    l.lib->runok();
    EXPECT_EQ(l.lib->BrowseHistory, library::AppendBrowseHistory("", song));
    EXPECT_TRUE(logged(l, "The screen playmp3 is not available"));
}

}  // namespace
