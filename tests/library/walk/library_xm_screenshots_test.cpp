// The library's XM faces with the default skin, at the two screen sizes the
// README shows: the XM menu with its channel lists, and a channel list
// being built. The pictures go to the build's artifacts; with
// DX_UPDATE_SCREENSHOTS set they also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FakeXmTable.h"
#include "LibraryFixture.h"
#include "shell/mainmenu/drivolantix.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;

// Draws two XM screens of the library in process, saves each as a picture and then counts light
// pixels to check that text was painted. XmScreen brings the library to the XM menu in its
// constructor, so each test starts there and moves on through activate. The pixel count does no
// repaint of its own: it reads the frame that keep has just repainted, so it comes after keep.
std::string sizeName(ui::Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

void keep(LibraryFixture& l, const std::string& name) {
    l.f.desktop.repaintNow();
    ASSERT_TRUE(l.f.desktop.saveScreenshot(testsupport::artifact(name)));
    const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
    // A variable that is set but empty counts as unset, so only the artifact is written.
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
        // The three components must add up to more than 600: 200, 200, 200 is not counted, 201,
        // 200, 200 is. With every second pixel sampled, the tests' "more than 5" means at least
        // six light samples.
        lit += c.red() + c.green() + c.blue() > 600 ? 1 : 0;
    }
    return lit;
}

// The library in touch mode over a small line-up and three channel lists.
struct XmScreen {
    explicit XmScreen(ui::Size size) : l(size, true) {
        core::Settings& s = core::settings();
        s.ShowSelBar = true;
        s.XMEnabled = true;
        shell::menuForm(*l.forms).DoLayout();
        l.lib->DoLayout(1);
        const struct {
            int16_t n;
            const char* name;
            const char* category;
        } lineup[] = {
            {5, "Fifties Gold", "Decades"}, {6, "Sixties Beat", "Decades"}, {20, "Road Rock", "Rock"},
            {21, "Deep Cuts", "Rock"},      {33, "Coffee Jazz", "Jazz"},    {34, "Late Blues", "Jazz"},
            {60, "Dance Floor", "Dance"},   {121, "Talk Live", "Talk"},
        };
        // The channels and the .xcl files are in place before the library opens and the XM menu is
        // entered.
        for (const auto& c : lineup) {
            xm.add(c.n, c.name, c.category);
        }
        l.f.folder.write("favorites.xcl", "20\r\n33\r\n");
        l.f.folder.write("jazz.xcl", "33\r\n34\r\n");
        l.f.folder.write("road trip.xcl", "20\r\n21\r\n60\r\n");
        l.open();
        activate("XM:");
    }
    // ASSERT_GE leaves only this function, so after a missing tag the caller carries on; the tests
    // therefore check the heading and row count before taking a picture.
    void activate(const std::string& tag) {
        const int32_t row = l.lib->UCListBox.MatchItem(tag);
        ASSERT_GE(row, 0) << tag;
        l.lib->UCListBox.SelectItem(row);
        l.lib->runok();
    }
    LibraryFixture l;
    // Declared after l, so it is constructed after the fixture and destroyed before it.
    testsupport::FakeXmTable xm;
};

class LibraryXmScreenshots : public ::testing::TestWithParam<ui::Size> {};

TEST_P(LibraryXmScreenshots, XmMenu) {
    XmScreen s(GetParam());
    ASSERT_EQ(s.l.lib->lblCurrentFolderStatus.caption(), "XM Channels and Categories ");
    ASSERT_EQ(s.l.lib->UCListBox.ilistCount, 7) << "three channel lists among the menu's rows";
    keep(s.l, "library-xm-" + sizeName(GetParam()) + ".png");
    EXPECT_GT(litInFirstRow(s.l, s.l.lib->UCListBox), 5);
}

TEST_P(LibraryXmScreenshots, ChannelListBeingBuilt) {
    XmScreen s(GetParam());
    auto& lib = *s.l.lib;
    // No name stands before .xcl, and the list starts empty: the three picks below give exactly
    // three rows in UCListBox2.
    s.activate("EDIT:.xcl");
    for (const char* tag : {"XM:Channel|33", "XM:Channel|20", "XM:Channel|121"}) {
        // Set before every pick, because activate looks up and selects its row in UCListBox only.
        lib.CurrentList = 0;
        s.activate(tag);
    }
    ASSERT_EQ(lib.lblCurrentFolderStatus.caption(), "Build XM Channel List ");
    ASSERT_EQ(lib.UCListBox2.ilistCount, 3);
    keep(s.l, "library-xm-edit-" + sizeName(GetParam()) + ".png");
    EXPECT_GT(litInFirstRow(s.l, lib.UCListBox), 5) << "the channels are written";
    EXPECT_GT(litInFirstRow(s.l, lib.UCListBox2), 5) << "the list being built is written";
}

// sizeName gives test name suffixes such as 800x480, within the letters and digits gtest accepts.
INSTANTIATE_TEST_SUITE_P(Screens, LibraryXmScreenshots,
                         ::testing::Values(ui::Size{800, 480}, ui::Size{1280, 720}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
