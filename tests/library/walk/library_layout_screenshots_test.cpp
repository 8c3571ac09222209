// The library's other faces with the default skin, at the two screen sizes
// the README shows: a play list being built, the menu slid open, and the
// list of programs. The pictures go to the build's artifacts; with
// DX_UPDATE_SCREENSHOTS set they also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LibraryFixture.h"
#include "shell/mainmenu/drivolantix.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;

std::string sizeName(ui::Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

void keep(LibraryFixture& l, const std::string& name) {
    l.f.desktop.repaintNow();
    ASSERT_TRUE(l.f.desktop.saveScreenshot(testsupport::artifact(name)));
    const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
    if (update != nullptr && *update != '\0') {
        ASSERT_TRUE(l.f.desktop.saveScreenshot(fs::path(DX_DOCS_SCREENSHOTS_DIR) / name));
    }
}

// Light pixels along the middle of a list's first row: its text is drawn.
int litInFirstRow(LibraryFixture& l, const controls::UCListBox& list) {
    const ui::Image& frame = l.f.desktop.frame();
    const ui::Rect at = list.rect();
    int lit = 0;
    for (int x = at.x; x < at.right(); x += 2) {
        const ui::Color c = frame.pixel(x, at.y + list.rowHeight() / 2);
        lit += c.red() + c.green() + c.blue() > 600 ? 1 : 0;
    }
    return lit;
}

// Pixels in the rectangle that are not the black of an empty screen.
int drawnIn(LibraryFixture& l, ui::Rect r) {
    const ui::Image& frame = l.f.desktop.frame();
    int drawn = 0;
    for (int y = r.y; y < r.bottom(); y += 2) {
        for (int x = r.x; x < r.right(); x += 2) {
            const ui::Color c = frame.pixel(x, y);
            drawn += c.red() + c.green() + c.blue() > 60 ? 1 : 0;
        }
    }
    return drawn;
}

// The library in touch mode with the list arrows loaded as at start-up.
struct Screen {
    explicit Screen(ui::Size size) : l(size, true) {
        core::settings().ShowSelBar = true;
        shell::menuForm(*l.forms).DoLayout();
        for (const char* folder : {"Jazz", "Rock", "Soundtracks", "Spoken_Word"}) {
            fs::create_directories(l.media() / folder);
        }
        l.song("Band - Opening.mp3", "Opening", "Band");
    }
    LibraryFixture l;
};

class LibraryLayoutScreenshots : public ::testing::TestWithParam<ui::Size> {};

TEST_P(LibraryLayoutScreenshots, PlayListBeingBuilt) {
    Screen s(GetParam());
    auto& lib = *s.l.lib;
    lib.Mode = shell::librarymode::kPlaylistEditing;
    lib.DoLayout(lib.Mode);
    s.l.open(lib.Mode);
    ASSERT_EQ(lib.lblCurrentFolderStatus.caption(), "Building Playlist | Browse By Directory ");
    // Three songs added: numbered by their place in the new list, the rest
    // of the row as the library list shows it.
    const char* titles[] = {"Opening", "Night Drive", "Closing"};
    for (int i = 0; i < 3; ++i) {
        lib.UCListBox2.AddItem(std::to_string(i + 1) + " - Band - ", titles[i],
                               "FILE:" + (s.l.media() / "Band" / (std::string(titles[i]) + ".mp3")).string(),
                               lib.mp3pic);
    }
    lib.UCListBox2.LoadList();
    keep(s.l, "library-edit-" + sizeName(GetParam()) + ".png");
    EXPECT_GT(litInFirstRow(s.l, lib.UCListBox), 5) << "the library list is written";
    EXPECT_GT(litInFirstRow(s.l, lib.UCListBox2), 5) << "the list being built is written";
    for (const ui::ImageControl* button : {&lib.imjAdd, &lib.imjSave, &lib.imjRemove}) {
        EXPECT_GT(drawnIn(s.l, button->rect()), 0);
    }
}

TEST_P(LibraryLayoutScreenshots, MenuOpen) {
    Screen s(GetParam());
    auto& lib = *s.l.lib;
    lib.DoLayout(1);
    s.l.open();
    // Where the menu button's slide leaves it: on the bar, the bar's height up.
    lib.Frame3.setVisible(true);
    lib.Frame3.setTop(lib.Frame2.top() - lib.Frame3.height());
    if (auto open = ui::Picture::load(layout::SkinFile("menusel.gif"))) {
        lib.Image7.setPicture(*open);
    }
    keep(s.l, "library-menu-" + sizeName(GetParam()) + ".png");
    for (const ui::ImageControl* slot :
         {&lib.Image19, &lib.imgHome, &lib.Image14, &lib.Image15, &lib.Image16}) {
        EXPECT_TRUE(slot->shown());
        EXPECT_GT(drawnIn(s.l, slot->rect()), 0);
    }
}

TEST_P(LibraryLayoutScreenshots, Programs) {
    Screen s(GetParam());
    s.l.f.folder.write("apps.lst",
                       "Navigation|/usr/bin/navit|0|False|False\r\n"
                       "Weather|/usr/bin/weather|1|False|False\r\n"
                       "Phone|/usr/bin/phone|0|True|False\r\n");
    auto& lib = *s.l.lib;
    lib.Mode = shell::librarymode::kExternalPrograms;
    lib.DoLayout(lib.Mode);
    s.l.open(lib.Mode);
    ASSERT_EQ(lib.UCListBox.ilistCount, 3);
    keep(s.l, "library-apps-" + sizeName(GetParam()) + ".png");
    EXPECT_GT(litInFirstRow(s.l, lib.UCListBox), 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, LibraryLayoutScreenshots,
                         ::testing::Values(ui::Size{800, 480}, ui::Size{1280, 720}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
