// The FM preset list: shown from the file opened, each station labelled or
// deleted in that file by its whole frequency, the file replaced whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "SeededLibrary.h"

namespace {

using testsupport::activate;
using testsupport::entries;
using testsupport::heading;
using testsupport::LibraryFixture;
using Rows = std::vector<std::string>;

constexpr int kOkKey = 29;
// Each line tries one rule of the reader: a plain station, a line without a colon, an empty line,
// a label that itself holds a colon, 88.15 which begins with the text 88.1, and blanks around a
// frequency. The last line ends in a bare \n, so a rewrite shows which line ends the writer uses.
const std::string kPresets =
    "88.1:88.1 MHz\r\nno colon\r\n\r\n101.5:Rock:Pop\r\n88.15:Other\r\n 99.9 :Blanks\n";

// The library fixture is built before the constructor body runs, so its folder exists when the
// list is written. Call open() before label() or remove(), since both act on rows already shown.
struct PresetFixture {
    PresetFixture() { l.f.folder.write("presets.lst", kPresets); }
    // The root menu's preset row.
    void open() {
        l.open();
        activate(l, "FILE:" + l.f.folder.file("presets.lst"));
    }
    // Activating a preset row opens the keyboard, and the OK key commits the text, which may be
    // empty. A failed assert leaves only this helper; the calling test runs on.
    void label(const std::string& freq, const std::string& text) {
        activate(l, "FREQ:" + freq);
        ASSERT_TRUE(l.lib->OSKVisible);
        l.lib->UCKeyboard.SetValue(text);
        l.lib->UCKeyboard.KeyClick(kOkKey);
    }
    // MoveAhead deletes the selected preset, where activating it would label it. The match is not
    // checked, so the frequency must be on the list.
    void remove(const std::string& freq) {
        l.lib->UCListBox.SelectItem(l.lib->UCListBox.MatchItem("FREQ:" + freq));
        l.lib->MoveAhead();
    }
    std::string file() const { return l.f.folder.read("presets.lst"); }

    LibraryFixture l;
};

TEST(LibraryPresets, ShowsTheLinesThatHoldAStation) {
    PresetFixture p;
    p.open();
    const std::string back = "<...> => PATH:" + core::settings().MediaDir;
    // The split is at the first colon, so "101.5:Rock:Pop" gives 101.5 and "Rock:Pop". " 99.9 " is
    // trimmed for the row and its tag, and the two lines without a colon give no row.
    EXPECT_EQ(entries(p.l),
              (Rows{back, "88.1 -  | 88.1 MHz => FREQ:88.1", "101.5 -  | Rock:Pop => FREQ:101.5",
                    "88.15 -  | Other => FREQ:88.15", "99.9 -  | Blanks => FREQ:99.9"}));
    EXPECT_EQ(heading(p.l), "Radio Presets ");
    EXPECT_TRUE(p.l.lib->ShowingPresets);
    EXPECT_FALSE(p.l.lib->lbLoading.visible());

    // No station: the notice; no file: the database menu.
    p.l.f.folder.write("presets.lst", "x\r\n\r\n");
    p.open();
    EXPECT_EQ(entries(p.l), (Rows{back, "<No Valid Preset Entries> => "}));
    const std::string gone = p.l.f.folder.file("presets.lst");
    std::filesystem::remove(gone);
    p.l.open();
    // The row is added by hand, so the test does not depend on the root menu offering a file that
    // is gone.
    p.l.lib->UCListBox.AddItem("Presets", "", "FILE:" + gone);
    activate(p.l, "FILE:" + gone);
    EXPECT_EQ(heading(p.l), "Browse Database ");
    EXPECT_TRUE(p.l.f.folder.messageBox().shown().empty());
}

TEST(LibraryPresets, LabelAndDeleteTouchOnlyTheStationWithThatWholeFrequency) {
    PresetFixture p;
    p.open();
    p.label("88.1", "Jazz");
    // Only the matching line is rebuilt: " 99.9 " keeps its blanks here, though the last line end
    // becomes \r\n.
    EXPECT_EQ(p.file(), "88.1:Jazz\r\nno colon\r\n\r\n101.5:Rock:Pop\r\n88.15:Other\r\n 99.9 :Blanks\r\n");
    EXPECT_EQ(entries(p.l)[1], "88.1 -  | Jazz => FREQ:88.1") << "shown again";
    EXPECT_FALSE(p.l.lib->OSKVisible);

    p.label("99.9", "");
    // Now that 99.9 is the station edited, its line is built from the trimmed frequency. An empty
    // label keeps the station and its colon.
    EXPECT_EQ(p.file(), "88.1:Jazz\r\nno colon\r\n\r\n101.5:Rock:Pop\r\n88.15:Other\r\n99.9:\r\n");

    p.remove("88.1");
    EXPECT_EQ(p.file(), "no colon\r\n\r\n101.5:Rock:Pop\r\n88.15:Other\r\n99.9:\r\n");
    // Row 0 is the back entry and row 1 is 101.5, which puts 88.15 at 2.
    EXPECT_EQ(p.l.lib->UCListBox.MatchItem("FREQ:88.15"), 2) << "88.15 stays";
    for (const char* freq : {"101.5", "88.15", "99.9"}) {
        p.remove(freq);
    }
    // Lines that hold no station outlive the last delete.
    EXPECT_EQ(p.file(), "no colon\r\n\r\n");
    EXPECT_EQ(entries(p.l).back(), "<No Valid Preset Entries> => ");
    EXPECT_EQ(heading(p.l), "Radio Presets ");
    EXPECT_TRUE(p.l.f.folder.messageBox().shown().empty());
}

TEST(LibraryPresets, EditsTheFileShownAndReplacesItWhole) {
    PresetFixture p;
    const std::string other = (p.l.media() / "Trip.lst").string();
    p.l.f.folder.write("media/Trip.lst", "99.9:Coast\r\n88.1:Town\r\n");
    // A reader that holds the old file keeps the old text: the new one is
    // renamed into place, never written over it.
    std::filesystem::create_hard_link(other, p.l.f.folder.file("held.lst"));
    p.l.open();
    p.l.browse(p.l.media().string());
    activate(p.l, "FILE:" + other);
    p.label("88.1", "Home");
    EXPECT_EQ(p.l.f.folder.read("media/Trip.lst"), "99.9:Coast\r\n88.1:Home\r\n");
    EXPECT_EQ(p.l.f.folder.read("held.lst"), "99.9:Coast\r\n88.1:Town\r\n");
    // Both lists hold 88.1, so an edit sent to the wrong file would show here.
    EXPECT_EQ(p.file(), kPresets) << "the program folder's list is not the one shown";
    EXPECT_EQ(p.l.rows().back(), "88.1 -  => FREQ:88.1");
    p.remove("99.9");
    EXPECT_EQ(p.l.f.folder.read("media/Trip.lst"), "88.1:Home\r\n");
    EXPECT_EQ(p.file(), kPresets);
}

TEST(LibraryPresets, AVanishedOrUnwritableFileIsLoggedAndNeverFatal) {
    PresetFixture p;
    p.open();
    const std::filesystem::path file = p.l.f.folder.file("presets.lst");
    // Gone: nothing is written and nothing is shown anew.
    std::filesystem::remove(file);
    // Taken after the file is gone but before the edits, which work on rows still on screen.
    const Rows shown = p.l.rows();
    p.label("88.1", "Jazz");
    p.remove("101.5");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(p.l.rows(), shown);

    // In the way of the rewrite: logged, and the program goes on.
    std::filesystem::create_directory(file);
    // 101.5 is still listed because the failed edits left the rows alone. A directory now bears
    // the file's name, so no list can be put in its place.
    p.remove("101.5");
    EXPECT_NE(p.l.log().find("The preset file could not be written: " + file.string()), std::string::npos)
        << p.l.log();
    EXPECT_TRUE(p.l.f.folder.messageBox().shown().empty());
    EXPECT_TRUE(p.l.lib->visible());
    EXPECT_FALSE(core::settings().IsBusy);
}

}  // namespace
