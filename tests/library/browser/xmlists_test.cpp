// The XM lists on a fake channel table: the menu and its list files, the
// categories by letter case, all channels, a saved list, the number hidden,
// and the logos.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "XmFixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::activate;
using testsupport::entries;
using testsupport::heading;
using XmLists = testsupport::XmFixture;
using Rows = std::vector<std::string>;

TEST(LibraryXmLists, TheMenuListsTheChannelListFilesInAnyLetterCase) {
    XmLists x;
    x.l.f.folder.write("jazz.xcl", "10\r\n");
    x.l.f.folder.write("ROCK.XCL", "20\r\n");
    x.l.f.folder.write("favorites.xcl", "12\r\n");
    x.l.f.folder.write("notes.txt", "");
    fs::create_directories(x.l.f.folder.path() / "old.xcl");
    x.menu();
    EXPECT_EQ(heading(x.l), "XM Channels and Categories ");
    EXPECT_TRUE(x.l.lib->BrowsingXM);
    const Rows rows = entries(x.l);
    // Three fixed rows, the three list files and the row for all channels; the text file and the
    // folder named old.xcl add none.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], "<...> => PATH:" + core::settings().MediaDir);
    EXPECT_EQ(rows[1], "Categories => XM:Categories");
    EXPECT_EQ(rows[2], "<Build New Channel List> => EDIT:.xcl");
    EXPECT_EQ(rows[6], "Show All Channels => XM:ShowAll");
    // In the folder's order: compared as a set.
    Rows files(rows.begin() + 3, rows.begin() + 6);
    std::sort(files.begin(), files.end());
    // The first letter is raised in the title and in the tag alike, so favorites.xcl becomes
    // Favorites.xcl. The ending is cut from the title only in small letters: ROCK.XCL keeps it.
    EXPECT_EQ(files,
              (Rows{"Favorites => XM:List|" + x.file("Favorites.xcl"),
                    "Jazz => XM:List|" + x.file("Jazz.xcl"), "ROCK.XCL => XM:List|" + x.file("ROCK.XCL")}));
}

TEST(LibraryXmLists, CategoriesAreTextsOfTheirOwnLetterCase) {
    XmLists x;
    x.menu();
    activate(x.l, "XM:Categories");
    EXPECT_EQ(heading(x.l), "XM Categories ");
    // Capitals come before small letters in byte order, J being 74 and j 106, so jazz stands after
    // Rock and apart from Jazz.
    EXPECT_EQ(entries(x.l), (Rows{"<...> => XM:", "Info => XM:Categories|Info", "Jazz => XM:Categories|Jazz",
                                  "Lost => XM:Categories|Lost", "Rock => XM:Categories|Rock",
                                  "jazz => XM:Categories|jazz"}))
        << "sorted by bytes; a category of channels gone stays";
    // Lost has no channel and shows just the way back. Info shows channel 0, which the list of all
    // channels leaves out.
    const struct {
        std::string category;
        Rows channels;
    } cases[] = {
        {"Jazz", {"10 - Jazz Cafe => XM:Channel|10"}},
        {"jazz", {"12 - Smooth => XM:Channel|12"}},
        {"Lost", {}},
        {"Info", {"0 - Preview => XM:Channel|0"}},
    };
    for (const auto& c : cases) {
        x.menu();
        activate(x.l, "XM:Categories");
        activate(x.l, "XM:Categories|" + c.category);
        EXPECT_EQ(heading(x.l), "XM Category: " + c.category + " ");
        Rows expected{"<...> => XM:Categories"};
        expected.insert(expected.end(), c.channels.begin(), c.channels.end());
        EXPECT_EQ(entries(x.l), expected) << c.category;
    }

    // A table without categories: one empty row, which leads to the same list.
    x.xm.channels.clear();
    // The one channel's category is empty, which gives a row with an empty title and a tag ending
    // in the bar.
    x.xm.add(5, "Plain", "");
    // The first step opens the categories, the second activates the empty one; both must give the
    // same two rows.
    for (int step = 0; step < 2; ++step) {
        activate(x.l, step == 0 ? "XM:Categories" : "XM:Categories|");
        EXPECT_EQ(entries(x.l), (Rows{"<...> => XM:", " => XM:Categories|"}));
    }
}

TEST(LibraryXmLists, AllChannelsLeaveOutChannelZeroAndTheNumberCanBeHidden) {
    XmLists x;
    for (const bool hide : {false, true}) {
        core::settings().hideXMChanNo = hide;
        x.menu();
        activate(x.l, "XM:ShowAll");
        EXPECT_EQ(heading(x.l), "All XM Channels ");
        // Hiding drops the number and its dash from the title only. The tag keeps the number, as
        // in XM:Channel|10, so the row still names its channel.
        const std::string n10 = hide ? "" : "10 - ", n12 = hide ? "" : "12 - ";
        const std::string n20 = hide ? "" : "20 - ", n30 = hide ? "" : "30 - ";
        EXPECT_EQ(entries(x.l),
                  (Rows{"<...> => XM:", n10 + "Jazz Cafe => XM:Channel|10", n12 + "Smooth => XM:Channel|12",
                        n20 + "Rock On => XM:Channel|20", n30 + "Talk => XM:Channel|30"}));
    }
}

TEST(LibraryXmLists, AListFileShowsItsValidChannelsInFileOrder) {
    XmLists x;
    // Blanks, words, a channel gone, numbers outside the table, a twice-named one.
    x.l.f.folder.write("jazz.xcl", "10\r\n 12 \r\nabc\r\n21\r\n300\r\n-1\r\n\r\n20\r\n10");
    for (const bool hide : {false, true}) {
        core::settings().hideXMChanNo = hide;
        x.menu();
        activate(x.l, "XM:List|" + x.file("Jazz.xcl"));
        EXPECT_EQ(heading(x.l), "Jazz ");
        EXPECT_TRUE(x.l.lib->ShowingListFile);
        const std::string n10 = hide ? "" : "10 - ", n12 = hide ? "" : "12 - ", n20 = hide ? "" : "20 - ";
        // The tag opened says Jazz.xcl while the edit row names jazz.xcl, the file as it is on
        // disk. The raised name would miss it where file names are case-sensitive.
        EXPECT_EQ(entries(x.l), (Rows{"<...> => XM:", "<Edit This List> => EDIT:" + x.file("jazz.xcl"),
                                      n10 + "Jazz Cafe - Trio -  | Blue => XM:Channel|10",
                                      n12 + "Smooth - Duo -  | Late => XM:Channel|12",
                                      n20 + "Rock On - Band -  | Loud => XM:Channel|20",
                                      n10 + "Jazz Cafe - Trio -  | Blue => XM:Channel|10"}))
            << "the path in the tag finds jazz.xcl";
    }

    // A list gone since it was listed: a notice, the heading stays.
    x.menu();
    // The file was never written, so the menu does not list it; the row is added by hand to stand
    // for a file removed after the listing.
    x.l.lib->UCListBox.AddItem("Old", "", "XM:List|" + x.file("old.xcl"));
    x.l.lib->UCListBox.LoadList();
    activate(x.l, "XM:List|" + x.file("old.xcl"));
    EXPECT_EQ(entries(x.l), (Rows{"<...> => XM:", "<No Valid Channels in List> => "}));
    EXPECT_EQ(heading(x.l), "XM Channels and Categories ");
    EXPECT_FALSE(x.l.lib->ShowingListFile);
    EXPECT_FALSE(core::settings().IsBusy);
}

TEST(LibraryXmLists, ARowShowsTheChannelsLogoOrTheSharedDefault) {
    XmLists x;
    x.l.f.folder.write("notapicture.png", "text");
    fs::copy_file(fs::path(DX_ASSETS_DIR) / "skins/Zoveze/xm.gif", x.file("rock.gif"));
    library::playlists& lib = *x.l.lib;
    const struct {
        // The picture is looked at after the list is filled, so it is the last row's; hence the
        // logo is set for channel 30.
        std::string logo;  // of channel 30, the last row of all channels
        bool shared;       // the row has the default picture
        bool logged;
    } cases[] = {
        {x.file("rock.gif"), false, false},
        {"/nowhere/COMMON/XMPICS/default.gif", true, false},
        {"", true, false},
        {x.file("notapicture.png"), true, true},
    };
    for (const auto& c : cases) {
        x.xm.logos[30] = c.logo;
        x.menu();
        activate(x.l, "XM:ShowAll");
        // Compares addresses: a row without a usable logo must show the default's own image
        // object, not a copy of it.
        EXPECT_EQ(&lib.xmpic.image() == &lib.xmdefault.image(), c.shared) << c.logo;
        EXPECT_EQ(lib.xmpic.width(), c.shared ? lib.xmdefault.width() : 80) << c.logo;
        // For the empty logo the text sought is just the message's opening, which would match an
        // entry left by an earlier case. The one case that logs therefore comes last.
        EXPECT_EQ(x.l.log().find("The XM logo cannot be shown: " + c.logo) != std::string::npos, c.logged)
            << c.logo;
    }
}

}  // namespace
