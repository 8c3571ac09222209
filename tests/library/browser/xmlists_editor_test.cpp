// The channel list editor: a new list always from the bare ".xcl", adding
// each channel once, saving and showing the list, and list files reached in
// any letter case so that editing never makes a second file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "XmFixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::activate;
using testsupport::entries;
using testsupport::heading;
using testsupport::XmFixture;
using Rows = std::vector<std::string>;

constexpr int kOkKey = 29;

// The XM fixture with the second list set up as the editing layout sets it up.
struct XmEditor {
    XmEditor() {
        x.l.lib->UCListBox2.move({0, 0, 400, 300});
        x.l.lib->UCListBox2.SetiMaxVis(x.l.lib->picFILLER, 0, 0, 12, 15, x.l.lib->picFILLER,
                                       x.l.lib->picFILLER);
    }
    Rows built() const {
        Rows out;
        const controls::UCListBox& list = x.l.lib->UCListBox2;
        for (int32_t i = 0; i < list.ilistCount; ++i) {
            out.push_back(list.GetArtistListusercontrol(i) + " => " + list.GetFileNameListusercontrol(i));
        }
        return out;
    }
    // The back verb offers the name; the typed name and OK save.
    void save(const std::string& name) {
        x.l.lib->doquit();
        ASSERT_TRUE(x.l.lib->OSKVisible);
        x.l.lib->UCKeyboard.SetValue(name);
        x.l.lib->UCKeyboard.KeyClick(kOkKey);
    }
    // Taps a channel of the browse list, which takes the focus.
    void add(const std::string& tag) {
        x.l.lib->CurrentList = 0;
        activate(x.l, tag);
    }
    // Taps a row of the list being built.
    void remove(int32_t row) {
        x.l.lib->UCListBox2.SelectItem(row);
        x.l.lib->CurrentList = 1;
        x.l.lib->runok();
    }
    // The channel list files of the program folder.
    std::set<std::string> listFiles() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(x.l.f.folder.path())) {
            if (e.path().extension() == ".xcl" || e.path().extension() == ".XCL") {
                out.insert(e.path().filename().string());
            }
        }
        return out;
    }

    XmFixture x;
};

TEST(LibraryXmEditor, ANewListIsBuiltFromAllChannelsAndSaved) {
    XmEditor e;
    library::playlists& lib = *e.x.l.lib;
    // Neither a file named ".xcl" in the program folder nor in the
    // current folder is opened for the new list.
    e.x.l.f.folder.write(".xcl", "10\r\n");
    const fs::path cwd = fs::current_path();
    fs::current_path(e.x.l.f.folder.path());
    e.x.menu();
    activate(e.x.l, "EDIT:.xcl");
    fs::current_path(cwd);
    EXPECT_EQ(heading(e.x.l), "Build XM Channel List ");
    EXPECT_EQ(lib.Mode, 4);
    EXPECT_EQ(lib.SavedHeading, "XM Channels and Categories ");
    EXPECT_EQ(lib.CurrentListFile, "");
    EXPECT_EQ(e.built(), Rows{});
    EXPECT_EQ(entries(e.x.l), (Rows{"10 - Jazz Cafe => XM:Channel|10", "12 - Smooth => XM:Channel|12",
                                    "20 - Rock On => XM:Channel|20", "30 - Talk => XM:Channel|30"}));

    // Each channel once, in the order added.
    for (const char* tag : {"XM:Channel|20", "XM:Channel|10", "XM:Channel|20"}) {
        e.add(tag);
        EXPECT_TRUE(lib.BrowsingXM);
        EXPECT_FALSE(core::settings().IsBusy);
    }
    EXPECT_EQ(e.built(), (Rows{"20 - Rock On => XM:Channel|20", "10 - Jazz Cafe => XM:Channel|10"}));
    EXPECT_EQ(lib.BrowseHistory, "XM:") << "adding is no step of the road";

    e.save("Road");
    EXPECT_EQ(e.x.l.f.folder.read("Road.xcl"), "20\r\n10\r\n");
    EXPECT_EQ(lib.SaveStatus, "XM Channel List Saved: Road");
    EXPECT_EQ(lib.Mode, 1);
    EXPECT_EQ(heading(e.x.l), "Road ");
    EXPECT_EQ(entries(e.x.l), (Rows{"<...> => XM:", "<Edit This List> => EDIT:" + e.x.file("Road.xcl"),
                                    "20 - Rock On - Band -  | Loud => XM:Channel|20",
                                    "10 - Jazz Cafe - Trio -  | Blue => XM:Channel|10"}));
}

TEST(LibraryXmEditor, AListFileIsEditedInPlaceWhateverTheLetterCase) {
    XmEditor e;
    library::playlists& lib = *e.x.l.lib;
    e.x.l.f.folder.write("jazz.xcl", "10\r\n 12 \r\nxyz\r\n21\r\n256\r\n20\r\n");
    // The menu's row names Jazz.xcl; its list shows the file's own name.
    e.x.menu();
    activate(e.x.l, "XM:List|" + e.x.file("Jazz.xcl"));
    activate(e.x.l, "EDIT:" + e.x.file("jazz.xcl"));
    EXPECT_EQ(heading(e.x.l), "Edit XM Channel List ");
    EXPECT_EQ(lib.CurrentListFile, e.x.file("jazz.xcl"));
    EXPECT_EQ(e.built(), (Rows{"10 - Jazz Cafe => XM:Channel|10", "12 - Smooth => XM:Channel|12",
                               "20 - Rock On => XM:Channel|20"}));

    // Removing keeps the rows' numbers: they are channels.
    e.remove(1);
    EXPECT_EQ(e.built(), (Rows{"10 - Jazz Cafe => XM:Channel|10", "20 - Rock On => XM:Channel|20"}));
    e.save("JAZZ");
    EXPECT_EQ(e.x.l.f.folder.read("jazz.xcl"), "10\r\n20\r\n");
    EXPECT_EQ(e.listFiles(), std::set<std::string>{"jazz.xcl"});

    // A history's tag in other letters reaches the same file; a new list
    // saved under its name in other letters replaces it.
    e.x.menu();
    lib.UCListBox.AddItem("Jazz", "", "EDIT:" + e.x.file("JAZZ.xcl"));
    lib.UCListBox.LoadList();
    activate(e.x.l, "EDIT:" + e.x.file("JAZZ.xcl"));
    EXPECT_EQ(lib.CurrentListFile, e.x.file("jazz.xcl"));
    lib.UCKeyboard_doquit();
    e.x.menu();
    activate(e.x.l, "EDIT:.xcl");
    e.add("XM:Channel|30");
    e.save("Jazz");
    EXPECT_EQ(e.x.l.f.folder.read("jazz.xcl"), "30\r\n");
    EXPECT_EQ(e.listFiles(), std::set<std::string>{"jazz.xcl"});
}

TEST(LibraryXmEditor, TheLastChannelRemovedAndAnotherAddedStaysAChannelList) {
    XmEditor e;
    e.x.menu();
    activate(e.x.l, "EDIT:.xcl");
    e.add("XM:Channel|12");
    e.remove(0);
    ASSERT_EQ(e.built(), Rows{"<No Valid Filenames in the Playlist> => "});
    e.add("XM:Channel|20");
    EXPECT_EQ(e.built(), Rows{"20 - Rock On => XM:Channel|20"});
    e.save("Solo");
    EXPECT_EQ(e.x.l.f.folder.read("Solo.xcl"), "20\r\n");
}

}  // namespace
