// The library screen as the driver sees it with the default skin, at the
// two screen sizes the README shows: an artist list and the open keyboard.
// The pictures go to the build's artifacts; with DX_UPDATE_SCREENSHOTS set
// in the environment they also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "core/dbstatus.h"
#include "mediadb/mdlDB.h"
#include "platform/ado/Connection.h"
#include "shell/mainmenu/drivolantix.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;

std::string sizeName(ui::Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Saves the screen to the artifacts, and to docs/screenshots when asked.
void keep(LibraryFixture& l, const std::string& name) {
    l.f.desktop.repaintNow();
    ASSERT_TRUE(l.f.desktop.saveScreenshot(testsupport::artifact(name)));
    const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
    if (update != nullptr && *update != '\0') {
        ASSERT_TRUE(l.f.desktop.saveScreenshot(fs::path(DX_DOCS_SCREENSHOTS_DIR) / name));
    }
}

// The library in touch mode with its bars, the list arrows loaded as at
// start-up, and a database of a few artists' songs.
struct Shot {
    explicit Shot(ui::Size screen) : l(screen, true) {
        core::settings().ShowSelBar = true;
        shell::menuForm(*l.forms).DoLayout();
        l.lib->DoLayout(1);
        library::InitDB(false);
        core::settings().DBStatus = core::dbstatus::kReady;
        int track = 0;
        for (const char* artist : {"Band", "Choir", "Duo Nocturne", "Ensemble", "Midnight Quartet",
                                   "Orchestra of the Coast", "Quiet Hours", "Road Trio", "Sunday Players"}) {
            for (const char* title : {"Opening", "Closing"}) {
                const std::string rel = "/" + std::string(artist) + "/" + title + ".mp3";
                l.song(rel.substr(1), title, artist);
                library::dbConn().Execute(
                    "INSERT INTO Media(Path, Title, Artist, Album, Track, MediaType, ParentDir) VALUES('" +
                    rel + "', '" + title + "', '" + artist + "', 'LP', " + std::to_string(++track % 2 + 1) +
                    ", 1, '" + mediadb::ParentDirOf(rel) + "')");
            }
        }
        l.open();
    }
    // Activates the row with that first text.
    void activate(const std::string& text) {
        for (int32_t i = 0; i < l.lib->UCListBox.ilistCount; ++i) {
            if (l.lib->UCListBox.GetArtistListusercontrol(i) == text) {
                l.lib->UCListBox.SelectItem(i);
                l.lib->runok();
                return;
            }
        }
        ADD_FAILURE() << "no row " << text;
    }
    // Text lit in the row: light pixels along its middle.
    int litInRow(int32_t row) {
        const ui::Image& frame = l.f.desktop.frame();
        const ui::Rect list = l.lib->UCListBox.rect();
        const int y = list.y + (row - l.lib->UCListBox.pStartItem) * l.lib->UCListBox.rowHeight() +
                      l.lib->UCListBox.rowHeight() / 2;
        int lit = 0;
        for (int x = list.x; x < list.right(); x += 2) {
            const ui::Color c = frame.pixel(x, y);
            lit += c.red() + c.green() + c.blue() > 600 ? 1 : 0;
        }
        return lit;
    }

    LibraryFixture l;
};

class LibraryScreenshots : public ::testing::TestWithParam<ui::Size> {};

TEST_P(LibraryScreenshots, ArtistList) {
    Shot shot(GetParam());
    shot.activate("Browse Database");
    shot.activate("---Browse by Artist---");
    ASSERT_EQ(shot.l.lib->lblCurrentFolderStatus.caption(), "Browsing by Artist ");
    ASSERT_EQ(shot.l.lib->UCListBox.ilistCount, 10) << "\"<...>\" and nine artists";
    keep(shot.l, "library-artists-" + sizeName(GetParam()) + ".png");
    EXPECT_GT(shot.litInRow(1), 5) << "the first artist is written";
}

TEST_P(LibraryScreenshots, OpenKeyboard) {
    Shot shot(GetParam());
    shot.activate("Browse Database");
    shot.activate("---Text Search Options---");
    shot.activate("---Search by Artist---");
    ASSERT_TRUE(shot.l.lib->OSKVisible);
    for (const char* letter : {"C", "H", "O"}) {
        for (int key = 0; key < controls::UCOSK::kKeyCount; ++key) {
            if (shot.l.lib->UCKeyboard.keyCaption(key) == letter) {
                shot.l.lib->UCKeyboard.KeyClick(key);
            }
        }
    }
    ASSERT_EQ(shot.l.lib->UCKeyboard.UserText().size(), 3u);
    keep(shot.l, "library-keyboard-" + sizeName(GetParam()) + ".png");
    // Every key can be touched: some of it is on screen.
    const controls::UCOSK& kb = shot.l.lib->UCKeyboard;
    ASSERT_TRUE(kb.shown());
    const ui::Rect at = kb.rect();
    const ui::Rect seen = kb.visibleRect().intersected({0, 0, GetParam().width, GetParam().height});
    std::set<int> keys;
    for (int y = seen.y; y < seen.bottom(); y += 4) {
        for (int x = seen.x; x < seen.right(); x += 4) {
            keys.insert(kb.keyAt({x - at.x, y - at.y}));
        }
    }
    keys.erase(-1);
    EXPECT_EQ(keys.size(), size_t(controls::UCOSK::kKeyCount));
}

INSTANTIATE_TEST_SUITE_P(Screens, LibraryScreenshots,
                         ::testing::Values(ui::Size{800, 480}, ui::Size{1280, 720}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
