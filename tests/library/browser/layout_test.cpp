// The library's browse layout and its button bars, and the root list as the
// driver sees it.
#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "platform/ui/Desktop.h"
#include "shell/mainmenu/drivolantix.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;

// One screen's expected bar geometry. inset counts down from barTop, size is both width and height
// of a button, and lefts follows the order of the row array in the test, so the two orders must
// change together.
struct Bars {
    ui::Size screen;
    bool clock;
    int barTop, barHeight, inset, size;
    int lefts[7];
};

TEST(LibraryLayout, ButtonBarsFollowTheProgramArea) {
    // At 800x600 the bar is 600 / 8 = 75 high and sits on a clock strip of 600 / 20 = 30, so it
    // starts at 600 - 30 - 75 = 495. Without the clock, 520 gives 520 - 65 = 455. Buttons take
    // four fifths of the bar, and half the rest is the inset: 7.5 becomes 8 and 6.5 becomes 6,
    // halves going to the even number. The lefts begin at half a button and step by a seventh of
    // the width: 30 + 2 * 114.29 = 258.57, so 259.
    const Bars cases[] = {
        {{800, 600}, true, 495, 75, 8, 60, {30, 144, 259, 373, 487, 601, 716}},
        {{640, 480}, true, 396, 60, 6, 48, {24, 115, 207, 298, 390, 481, 573}},
        {{800, 520}, false, 455, 65, 6, 52, {26, 140, 255, 369, 483, 597, 712}},
    };
    for (const Bars& c : cases) {
        LibraryFixture l(c.screen, true);
        core::settings().ShowClock = c.clock;
        l.lib->DoLayout(1);
        const int H = c.screen.height;
        // The eighth kept for the bar comes off whether the clock shows or not: 525 of 600, 455 of
        // 520.
        EXPECT_DOUBLE_EQ(l.lib->UsableHeight, H - H / 8.0);
        const auto& list = l.lib->UCListBox;
        EXPECT_EQ(list.top() + list.height(), c.barTop) << c.screen.height;
        EXPECT_EQ(l.lib->Frame2.rect(), (ui::Rect{0, c.barTop, c.screen.width, c.barHeight}));
        EXPECT_TRUE(l.lib->Frame2.visible());
        EXPECT_FALSE(l.lib->Frame3.visible());
        EXPECT_EQ(l.lib->Frame3.rect(), l.lib->Frame2.rect()) << "the menu bar lies behind";
        ui::ImageControl* row[] = {&l.lib->Image11, &l.lib->Image12, &l.lib->Image20, &l.lib->Image6,
                                   &l.lib->Image7,  &l.lib->Image9,  &l.lib->Image10};
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(row[k]->rect(), (ui::Rect{c.lefts[k], c.barTop + c.inset, c.size, c.size}))
                << c.screen.height << " slot " << k;
            EXPECT_TRUE(row[k]->picture().hasBitmap()) << "slot " << k;
        }
        // imgHome shares the third slot with Image20, so the two have to move together.
        EXPECT_EQ(l.lib->imgHome.rect().x, c.lefts[2]);
        if (c.clock) {
            EXPECT_EQ(l.lib->ClockBar.rect(), (ui::Rect{0, H - H / 20, c.screen.width, H / 20}));
        }
        EXPECT_EQ(l.lib->picLogo.rect().right(), c.screen.width);
        EXPECT_EQ(l.lib->picLogo.rect().bottom(), H);
    }
}

TEST(LibraryLayout, ListUnderTheHeadingAndTheKeyboardWaitingBelow) {
    LibraryFixture l({800, 480});
    l.lib->DoLayout(1);
    const int hH = l.lib->Frame4.height();
    EXPECT_GT(hH, 0);
    EXPECT_EQ(l.lib->Frame4.rect(), (ui::Rect{0, 0, 800, hH}));
    // One and a half heading heights, with halves rounded away from zero: a heading of 31 would
    // give 46.5 and so 47.
    EXPECT_EQ(l.lib->UCListBox.top(), int(std::lround(hH * 1.5)));
    EXPECT_EQ(l.lib->UCListBox.top() + l.lib->UCListBox.height(), 480 - 24) << "down to the clock";
    EXPECT_EQ(l.lib->KeyboardTop, 480 - l.lib->KBFrame.height());
    EXPECT_EQ(l.lib->KBFrame.top(), 480);
    EXPECT_FALSE(l.lib->Frame2.visible()) << "no bars without touch mode";
}

// Each mends what a layout used to leave wrong.
TEST(LibraryLayout, ALaterLayoutPutsBackWhatTheSettingsSay) {
    LibraryFixture l({800, 600}, true);
    core::Settings& s = core::settings();
    s.ShowClock = false;
    l.lib->DoLayout(1);
    EXPECT_FALSE(l.lib->ClockBar.visible());
    s.ShowClock = true;
    l.lib->DoLayout(1);
    EXPECT_TRUE(l.lib->ClockBar.visible()) << "the clock comes back with the setting";

    s.bTSModeEnabled = false;
    l.lib->DoLayout(1);
    EXPECT_FALSE(l.lib->Frame2.visible()) << "no bars over the list once touch mode is off";
    EXPECT_FALSE(l.lib->Frame3.visible());

    // The width stays at the full 800 and just the height is wrong, so a layout that decided by
    // width alone would leave the form at 300.
    l.lib->move({0, 0, 800, 300});
    l.lib->DoLayout(1);
    EXPECT_EQ(l.lib->rect(), (ui::Rect{0, 0, 800, 600})) << "the height follows though the width matched";

    // A skin switch lays the screen out again and redraws the list it holds.
    std::filesystem::create_directories(l.media() / "Rock");
    l.open();
    const auto rows = l.rows();
    l.lib->DoLayout();
    EXPECT_EQ(l.rows(), rows);
    EXPECT_TRUE(l.lib->UCListBox.listLoaded());

    // The shown state is set by hand, without the slide. From it the layout has to put the frame
    // at its resting top instead of parking it at the bottom edge.
    l.lib->OSKVisible = true;
    l.lib->KBFrame.setVisible(true);
    l.lib->DoLayout(1);
    EXPECT_EQ(l.lib->KBFrame.top(), l.lib->KeyboardTop) << "a shown keyboard stays up";
}

TEST(LibraryLayout, PlayPictureLoadsWithoutAPausePicture) {
    LibraryFixture l({800, 600}, true);
    const fs::path skins = l.f.folder.path() / "skins";
    fs::copy(skins / "Zoveze", skins / "Bare", fs::copy_options::recursive);
    fs::copy_file(skins / "Zoveze.skn", skins / "Bare.skn");
    fs::remove(skins / "Bare" / "pause.gif");
    core::settings().ActiveSkin = "Bare.skn";
    // Both pictures are emptied first, so a bitmap found afterwards was loaded by this layout,
    // from the skin without pause.gif.
    l.lib->PausePic = {};
    l.lib->PlayPic = {};
    l.lib->DoLayout(1);
    EXPECT_FALSE(l.lib->PausePic.hasBitmap());
    EXPECT_TRUE(l.lib->PlayPic.hasBitmap());
}

class LibraryScreenshot : public ::testing::TestWithParam<ui::Size> {};

TEST_P(LibraryScreenshot, RootList) {
    const ui::Size screen = GetParam();
    LibraryFixture l(screen, true);
    core::settings().ShowSelBar = true;
    // The list arrows are the main menu's to load, as at start-up.
    shell::menuForm(*l.forms).DoLayout();
    l.lib->DoLayout(1);
    for (const char* folder : {"Jazz", "Rock", "Soundtracks", "Spoken_Word"}) {
        fs::create_directories(l.media() / folder);
    }
    l.song("Band - Opening.mp3", "Opening", "Band");
    l.open();
    l.f.desktop.repaintNow();
    const std::string name =
        "library-" + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ".png";
    ASSERT_TRUE(l.f.desktop.saveScreenshot(testsupport::artifact(name)));
    // Six rows: the entry for building a playlist, the four folders and the one song. No database
    // is seeded here, so the root has no entry for browsing it.
    EXPECT_EQ(l.rows().size(), 6u);
    // The list is drawn: the first folder row is not the bare background.
    const ui::Image& frame = l.f.desktop.frame();
    EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "Browse By Directory ");
    // Samples every second pixel along the middle of the first row. A pixel counts when its
    // channels add up to more than 600 of 765: 200, 200, 200 does not, 201, 200, 200 does.
    int lit = 0;
    const ui::Rect list = l.lib->UCListBox.rect();
    for (int x = list.x; x < list.right(); x += 2) {
        const ui::Color c = frame.pixel(x, list.y + l.lib->UCListBox.rowHeight() / 2);
        lit += c.red() + c.green() + c.blue() > 600 ? 1 : 0;
    }
    EXPECT_GT(lit, 5) << "text on the first row";
}

INSTANTIATE_TEST_SUITE_P(Screens, LibraryScreenshot,
                         ::testing::Values(ui::Size{800, 480}, ui::Size{1280, 720}), [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace

namespace {

// The same pixels: the picture shown is the one loaded from that file.
bool samePicture(const ui::Picture& shown, const std::string& file) {
    // A file that fails to load counts as a different picture. Sizes are compared before pixels
    // because the loops run to the size of shown and read both images.
    const auto loaded = ui::Picture::load(layout::SkinFile(file));
    if (!loaded || shown.width() != loaded->width() || shown.height() != loaded->height()) {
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

TEST(LibraryRadioButton, ShowsTheRadioInUse) {
    LibraryFixture l({800, 600}, true);
    core::Settings& s = core::settings();
    // first matters only while both radios are on: 1 picks xm.gif, 0 picks fm.gif. The last two
    // cases prefer the radio that is off, and the one that is on must still be shown.
    struct Case {
        bool xm, fm;
        int32_t first;
        const char* shown;
    } cases[] = {
        {true, true, 1, "xm.gif"},
        {true, true, 0, "fm.gif"},
        {true, false, 0, "xm.gif"},
        {false, true, 1, "fm.gif"},
    };
    for (const Case& c : cases) {
        s.XMEnabled = c.xm;
        s.DlinkEnabled = c.fm;
        s.FirstRadioType = c.first;
        l.lib->SetPlayerButton();
        EXPECT_TRUE(samePicture(l.lib->Image15.picture(), c.shown)) << c.xm << c.fm << c.first;
    }
    // A skin without the picture leaves the button as it is.
    const ui::Image* before = &l.lib->Image15.picture().image();
    // The last case left the button on fm.gif. With that file gone the check compares addresses:
    // the same image object means the picture was not replaced.
    fs::remove(l.f.folder.path() / "skins" / "Zoveze" / "fm.gif");
    s.XMEnabled = false;
    l.lib->SetPlayerButton();
    EXPECT_EQ(&l.lib->Image15.picture().image(), before);
}

}  // namespace

TEST(LibraryClock, ItsClockTimerSwitchesTheDayAndNightSkin) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    const auto skins = l.f.folder.path() / "skins";
    std::filesystem::copy_file(skins / "Zoveze.skn", skins / "Night.skn");
    std::filesystem::copy(skins / "Zoveze", skins / "Night");
    s.Time1 = "8:00:00 AM";
    s.Time2 = "9:00:00 PM";
    s.CurrentSkin = "Zoveze.skn";
    s.CurrentNTSkin = "Night.skn";
    l.open();
    // The time of day and the loop move separately: setWallTime sets the hour, and a second of
    // loop time lets the timer fire. 21:00:00 is exactly Time2, so the night skin starts on that
    // very second; 20:59 lies between the two times and brings the day skin back.
    l.f.folder.setWallTime(testsupport::ProgramFolder::localTime(2005, 3, 7, 21, 0, 0));
    l.f.loop.advance(std::chrono::seconds(1));
    EXPECT_EQ(s.ActiveSkin, "Night.skn");
    l.f.folder.setWallTime(testsupport::ProgramFolder::localTime(2005, 3, 7, 20, 59, 0));
    l.f.loop.advance(std::chrono::seconds(1));
    EXPECT_EQ(s.ActiveSkin, "Zoveze.skn");
    EXPECT_FALSE(s.IsBusy);
}
