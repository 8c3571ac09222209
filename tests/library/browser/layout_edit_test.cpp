// The editing layout: the two lists, the centre bar between them, the bars
// along the lower edge in touch mode, the keyboard waiting below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;

constexpr int16_t kEditing = shell::librarymode::kPlaylistEditing;

// The picture shown is the one in that skin file: the same pixels.
bool shows(const ui::ImageControl& control, const std::string& file) {
    const ui::Picture& shown = control.picture();
    const auto loaded = ui::Picture::load(layout::SkinFile(file));
    // A file that does not load or a control without a picture counts as not shown. The sizes are
    // compared first so that the loops below stay inside both pictures.
    if (!loaded || !shown.hasBitmap() || shown.width() != loaded->width() ||
        shown.height() != loaded->height()) {
        return false;
    }
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.image().pixel(x, y) != loaded->image().pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The buttons are as wide as they are high, so one side length is enough for the expected
// rectangles.
ui::Rect square(int left, int top, int side) {
    return {left, top, side, side};
}

// The numbers come from one bar height, an eighth of the screen: 600 / 8 = 75. That leaves 600 -
// 75 = 525 as usable height above the button bar.
TEST(LibraryEditLayout, TouchModeAt800x600) {
    LibraryFixture l({800, 600}, true);
    core::settings().ShowClock = true;
    core::settings().ShowSelBar = true;
    auto& lib = *l.lib;
    lib.DoLayout(kEditing);
    EXPECT_DOUBLE_EQ(lib.UsableHeight, 525);

    // The centre bar, centred in the usable height, its buttons in the middle.
    EXPECT_TRUE(lib.frmCenter.visible());
    // The bar is 75 high and stands at (525 - 75) / 2 = 225, so it ends at 300, where the lower
    // list begins.
    EXPECT_EQ(lib.frmCenter.rect(), (ui::Rect{0, 225, 800, 75}));
    EXPECT_EQ(lib.imjCenterBar.rect(), lib.frmCenter.rect());
    EXPECT_EQ(lib.imjAdd.rect(), square(280, 232, 60)) << "a tenth of the bar from its top: 7.5, taken down";
    // Four fifths of 75 gives a side of 60. The middle button starts at 400 - 30 = 370, and its
    // neighbours lie 90 to either side.
    EXPECT_EQ(lib.imjSave.rect(), square(370, 232, 60));
    EXPECT_EQ(lib.imjRemove.rect(), square(460, 232, 60));
    const std::pair<const ui::ImageControl*, const char*> centre[] = {{&lib.imjCenterBar, "bottombar.jpg"},
                                                                      {&lib.imjAdd, "up.gif"},
                                                                      {&lib.imjSave, "save.gif"},
                                                                      {&lib.imjRemove, "down.gif"}};
    for (const auto& [control, file] : centre) {
        EXPECT_TRUE(control->shown()) << file;
        EXPECT_TRUE(shows(*control, file)) << file;
    }

    // The clock strip under the button bar; the menu bar hidden behind it.
    EXPECT_EQ(lib.ClockBar.rect(), (ui::Rect{0, 570, 800, 30}));
    EXPECT_EQ(lib.Frame2.rect(), (ui::Rect{0, 525, 800, 75}));
    EXPECT_TRUE(lib.Frame2.visible());
    EXPECT_GT(lib.Frame2.zOrder(), lib.ClockBar.zOrder()) << "the bar is drawn over the clock";
    EXPECT_EQ(lib.Frame3.rect(), lib.Frame2.rect());
    EXPECT_FALSE(lib.Frame3.visible());
    // The step is 800 / 7, about 114.29, counted from 30 and rounded to the nearest: 30 + 2 *
    // 114.29 = 258.57 gives 259.
    const int lefts[] = {30, 144, 259, 373, 487, 601, 716};
    const ui::ImageControl* bar[] = {&lib.Image11, &lib.Image12, &lib.Image20, &lib.Image6,
                                     &lib.Image7,  &lib.Image9,  &lib.Image10};
    const ui::ImageControl* menu[] = {&lib.Image18, &lib.Image19, &lib.imgHome, &lib.Image14,
                                      &lib.Image15, &lib.Image16, &lib.Image17};
    for (int k = 0; k < 7; ++k) {
        // A tenth of the bar is 7.5, so 525 + 7.5 = 532.5 becomes 533 here, while the centre
        // buttons' 232.5 became 232.
        EXPECT_EQ(bar[k]->rect(), square(lefts[k], 533, 60)) << "slot " << k;
        // The menu's keys sit exactly where the bar's do, so changing from one bar to the other
        // moves nothing under the finger.
        EXPECT_EQ(menu[k]->rect(), square(lefts[k], 533, 60)) << "slot " << k;
    }
    EXPECT_TRUE(shows(lib.Image12, "recurse.gif")) << "recurse.gif before enter.gif";
    EXPECT_TRUE(shows(lib.Image6, "pause.gif"));
    EXPECT_TRUE(shows(lib.Image14, "gps.gif"));

    // The lists: heading to centre bar, centre bar to button bar.
    const int hH = lib.Frame4.height();
    EXPECT_GT(hH, 0);
    EXPECT_EQ(lib.Frame4.rect(), (ui::Rect{0, 0, 800, hH}));
    EXPECT_EQ(lib.picTopBar.rect(), lib.Frame4.rect());
    EXPECT_EQ(lib.lblCurrentFolderStatus.rect().right(), 800);
    EXPECT_EQ(lib.UCListBox.rect(), (ui::Rect{0, hH, 800, 225 - hH}));
    // Both lists end at a bar: the upper at 225, this one at 300 + 225 = 525, the top of the
    // button bar.
    EXPECT_EQ(lib.UCListBox2.rect(), (ui::Rect{0, 300, 800, 225}));
    EXPECT_TRUE(lib.UCListBox2.visible());
    EXPECT_TRUE(lib.UCListBox.UseSelBar);
    EXPECT_FALSE(lib.UCListBox2.UseSelBar) << "the list being built has no selection bar";

    // The keyboard waits below the program area.
    EXPECT_EQ(lib.KBFrame.top(), 600);
    EXPECT_EQ(lib.KeyboardTop, 600 - lib.KBFrame.height());
    EXPECT_EQ(lib.KBFrame.width(), 800);
}

// With no bar below, all 600 lines are usable. The centre bar is 30 high and starts at (600 - 30)
// / 2 = 285, which leaves the lower list 315 to 600.
TEST(LibraryEditLayout, WithoutTouchModeTheBarIsThinAndTheListsReachTheEdge) {
    LibraryFixture l({800, 600}, false);
    auto& lib = *l.lib;
    lib.DoLayout(kEditing);
    EXPECT_DOUBLE_EQ(lib.UsableHeight, 600);
    EXPECT_EQ(lib.frmCenter.rect(), (ui::Rect{0, 285, 800, 30}));
    EXPECT_TRUE(lib.frmCenter.visible());
    // The bar itself stays as a divider between the lists, but without its buttons.
    for (const ui::ImageControl* button : {&lib.imjAdd, &lib.imjSave, &lib.imjRemove}) {
        EXPECT_FALSE(button->visible());
    }
    const int hH = lib.Frame4.height();
    EXPECT_EQ(lib.UCListBox.rect(), (ui::Rect{0, hH, 800, 285 - hH}));
    EXPECT_EQ(lib.UCListBox2.rect(), (ui::Rect{0, 315, 800, 285}));
    EXPECT_FALSE(lib.Frame2.visible());
    EXPECT_FALSE(lib.Frame3.visible());
    EXPECT_EQ(lib.ClockBar.top(), 600 - lib.ClockBar.height()) << "where the opening put it";
}

TEST(LibraryEditLayout, FollowsTheScreenHeight) {
    struct Case {
        ui::Size screen;
        // A tenth of an eighth of the height, rounded: 480 gives 6, 768 gives 9.6 and so 10, 1050
        // gives 13.125 and so 13.
        int inset;
    } cases[] = {{{800, 480}, 6}, {{1024, 768}, 10}, {{1400, 1050}, 13}};
    for (const Case& c : cases) {
        for (const bool touch : {true, false}) {
            LibraryFixture l(c.screen, touch);
            auto& lib = *l.lib;
            lib.DoLayout(kEditing);
            const std::string at = std::to_string(c.screen.height) + (touch ? " touch" : "");
            const ui::Rect centre = lib.frmCenter.rect();
            // The edges must meet exactly; a rounding difference would leave a gap or an overlap
            // between list and bar.
            EXPECT_EQ(lib.UCListBox.rect().bottom(), centre.y) << at;
            EXPECT_EQ(lib.UCListBox2.top(), centre.bottom()) << at;
            // The bar stands in the middle of the height the lists share.
            EXPECT_LE(std::abs(centre.y + centre.bottom() - int(lib.UsableHeight)), 1) << at;
            if (touch) {
                EXPECT_EQ(lib.UCListBox2.rect().bottom(), lib.Frame2.top()) << at;
                EXPECT_EQ(lib.Frame2.rect().bottom(), c.screen.height) << at;
                EXPECT_EQ(lib.Image11.top() - lib.Frame2.top(), c.inset) << at;
                EXPECT_EQ(lib.imjSave.left() + lib.imjSave.width() / 2, c.screen.width / 2) << at;
                // Four fifths of an eighth of the screen: a finger's size
                // even at 480 lines.
                for (const ui::ImageControl* key : {&lib.imjAdd, &lib.imjSave, &lib.imjRemove}) {
                    // The smallest case is 480 lines: 480 / 8 = 60, and four fifths of that is 48.
                    EXPECT_GE(std::min(key->width(), key->height()), ui::look::kTouch) << at;
                }
            } else {
                EXPECT_EQ(lib.UCListBox2.rect().bottom(), c.screen.height) << at;
            }
        }
    }
}

// The picture depends on the form's Mode, not on the mode given to DoLayout, which is the same in
// both runs. The second run shows that the picture is changed back.
TEST(LibraryEditLayout, TheMenuBarShowsTheListsButtonInTheProgramList) {
    LibraryFixture l({800, 600}, true);
    l.lib->Mode = shell::librarymode::kExternalPrograms;
    l.lib->DoLayout(kEditing);
    EXPECT_TRUE(shows(l.lib->Image14, "lists.gif"));
    l.lib->Mode = 1;
    l.lib->DoLayout(kEditing);
    EXPECT_TRUE(shows(l.lib->Image14, "gps.gif"));
}

TEST(LibraryEditLayout, SkinColoursWithTheirFallbacks) {
    struct Case {
        // The first row holds the colours that must be replaced, the second ones that must come
        // through unchanged.
        int32_t list, osk, oskText, search, selBox;
        uint32_t rows, keys, searchText, box;
    } cases[] = {
        // Black rows' text would not show; keyboard colours like the keyboard's own background neither.
        {0, 0x123456, 0x123456, 0x123456, 0x123456, 0xFFFFFF, 0x00FF00, 0xFFFFFF, 0xFFFFFF},
        {0x00AA00, 0x123456, 0x0000FF, 0x00FFFF, 0xFF0000, 0x00AA00, 0x0000FF, 0x00FFFF, 0xFF0000},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so no colour from the case before can remain in the lists
        // or the keyboard.
        LibraryFixture l({800, 600}, true);
        core::Settings& s = core::settings();
        s.ListForegroundClr = c.list;
        s.OSKBGClr = c.osk;
        s.OSKTextClr = c.oskText;
        s.OSKSearchTextClr = c.search;
        s.OSKSelBoxClr = c.selBox;
        l.lib->DoLayout(kEditing);
        for (const controls::UCListBox* list : {&l.lib->UCListBox, &l.lib->UCListBox2}) {
            EXPECT_EQ(list->UnSelectedForegroundClr, c.rows);
            // The rows lie on black, selected or not, which is why a list colour of 0 is replaced
            // by white.
            EXPECT_EQ(list->UnSelectedBGClr, 0u);
            EXPECT_EQ(list->SelectedBGClr, 0u);
            EXPECT_FLOAT_EQ(list->FontSize(), s.ScaleFactorY * s.Listtextfontsize);
        }
        const controls::UCOSK& kb = l.lib->UCKeyboard;
        // The keyboard's background is taken as it is; the other three colours are measured
        // against it. With 0x123456 for all four, keys turn green, and search text and box turn
        // white.
        EXPECT_EQ(kb.BackColor(), uint32_t(c.osk));
        EXPECT_EQ(kb.KeyFontColor(), c.keys);
        EXPECT_EQ(kb.SearchFontColor(), c.searchText);
        EXPECT_EQ(kb.SelectionBoxClr(), c.box);
    }
}

// Where everything is and whether it shows.
std::vector<std::pair<ui::Rect, bool>> placement(library::playlists& lib) {
    // The order of the entries is fixed, so two results can be compared as a whole, one control
    // against itself.
    std::vector<std::pair<ui::Rect, bool>> out;
    // Naming the list's type turns the different controls into pointers to their common base,
    // which the loop needs.
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{&lib.frmCenter,
                                                                          &lib.imjCenterBar,
                                                                          &lib.imjAdd,
                                                                          &lib.imjSave,
                                                                          &lib.imjRemove,
                                                                          &lib.ClockBar,
                                                                          &lib.Frame2,
                                                                          &lib.Image11,
                                                                          &lib.Image10,
                                                                          &lib.Frame3,
                                                                          &lib.Image18,
                                                                          &lib.Image17,
                                                                          &lib.KBFrame,
                                                                          &lib.UCKeyboard,
                                                                          &lib.Frame4,
                                                                          &lib.picTopBar,
                                                                          &lib.lblCurrentFolderStatus,
                                                                          &lib.lbDB,
                                                                          &lib.lbDBStatus,
                                                                          &lib.UCListBox,
                                                                          &lib.UCListBox2}) {
        out.emplace_back(c->rect(), c->visible());
    }
    return out;
}

// A layout that worked from positions left by its last run would drift; comparing two runs catches
// this in both modes.
TEST(LibraryEditLayout, ASecondRunGivesTheSameScreen) {
    for (const bool touch : {true, false}) {
        LibraryFixture l({800, 600}, touch);
        l.lib->DoLayout(kEditing);
        const auto first = placement(*l.lib);
        l.lib->DoLayout(kEditing);
        EXPECT_EQ(placement(*l.lib), first) << touch;
    }
}

TEST(LibraryEditLayout, BackToBrowsingHidesTheEditorsParts) {
    LibraryFixture l({800, 600}, true);
    l.lib->DoLayout(kEditing);
    l.lib->DoLayout(1);
    EXPECT_FALSE(l.lib->frmCenter.visible());
    EXPECT_FALSE(l.lib->UCListBox2.visible());
    // With the lower list gone, the browsing list reaches down to the button bar.
    EXPECT_EQ(l.lib->Frame2.top(), l.lib->UCListBox.rect().bottom());
}

// Each mends what the layout used to leave wrong.
TEST(LibraryEditLayout, TheCentreButtonsComeBackWithTouchMode) {
    // The same form is laid out three times while the setting changes under it, so each run has to
    // undo what the one before had hidden or shown.
    LibraryFixture l({800, 600}, false);
    l.lib->DoLayout(kEditing);
    ASSERT_FALSE(l.lib->imjSave.visible());
    core::settings().bTSModeEnabled = true;
    l.lib->DoLayout(kEditing);
    for (const ui::ImageControl* button : {&l.lib->imjAdd, &l.lib->imjSave, &l.lib->imjRemove}) {
        EXPECT_TRUE(button->shown());
    }
    // And the bars leave with it: they would lie over the lower list.
    core::settings().bTSModeEnabled = false;
    l.lib->DoLayout(kEditing);
    EXPECT_FALSE(l.lib->Frame2.visible());
    // The lower list takes back the strip that the bars had covered.
    EXPECT_EQ(l.lib->UCListBox2.rect().bottom(), 600);
}

TEST(LibraryEditLayout, AShownKeyboardStaysUp) {
    LibraryFixture l({800, 600}, true);
    l.lib->DoLayout(kEditing);
    l.lib->ShowOSK("Name", "Road");
    // ShowOSK must really have raised the keyboard, or the check after the next layout would not
    // test a shown one.
    ASSERT_EQ(l.lib->KBFrame.top(), l.lib->KeyboardTop);
    l.lib->DoLayout(kEditing);
    EXPECT_TRUE(l.lib->KBFrame.shown());
    EXPECT_EQ(l.lib->KBFrame.top(), l.lib->KeyboardTop) << "the name being typed stays in sight";
    l.lib->HideOSK();
    l.lib->DoLayout(kEditing);
    // Once hidden, the keyboard is placed below the screen again by the layout.
    EXPECT_EQ(l.lib->KBFrame.top(), 600);
}

// Looks at the skin folder itself, without a form or fixture. A picture newly loaded by a layout
// has to be added to this list by hand to be covered.
TEST(LibraryLayoutSkin, TheDefaultSkinHasEveryPictureTheLayoutsLoad) {
    const fs::path skin = fs::path(DX_ASSETS_DIR) / "skins" / "Zoveze";
    for (const char* picture :
         {// Both layouts: the heading, the bars along the lower edge and the menu.
          "playlisttopbar.jpg", "loading.jpg", "bottombar.jpg", "rw.gif", "recurse.gif", "enter.gif",
          "ff.gif", "pause.gif", "play.gif", "menu.gif", "vup.gif", "vupsel.gif", "vdown.gif", "vdownsel.gif",
          "player.gif", "main.gif", "gps.gif", "lists.gif", "fm.gif", "movetop.gif", "gpsactual.gif",
          // The list icons.
          "back.gif", "folder.gif", "hdd_icon.gif", "mp3.gif", "cdimage.gif", "dvd.gif", "audiocd.gif",
          "search.gif", "wmafile.gif", "movie.gif", "playlist.gif", "xm_default.gif", "alert.gif",
          // The editing layout's centre bar.
          "up.gif", "save.gif", "down.gif"}) {
        // A folder of that name would not do. Where file names are case-sensitive, the spelling
        // has to match too.
        EXPECT_TRUE(fs::is_regular_file(skin / picture)) << picture;
    }
}

}  // namespace
