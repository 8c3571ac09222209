/*
 * Lays out the main menu on screens of known size and compares the resulting rectangles, pictures,
 * colours and captions with worked-out values. A MenuFixture supplies the screen, the event loop
 * and a program folder; a FormSet on that loop supplies the menu, and DoLayout turns the global
 * settings and the skin's files into positions. Settings and files therefore have to be in place
 * before DoLayout runs. Where a skin picture is taken away, the test makes a second FormSet,
 * because a menu already laid out still holds the earlier picture.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "layout/skinfo.h"
#include "platform/ui/Canvas.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/shellforms.h"

namespace {

using testsupport::MenuFixture;

// A picture of two halves: red on the left, blue on the right.
void writeHalves(const std::filesystem::path& file) {
    ui::Image image(10, 6, ui::Color(200, 0, 0));
    // Blue starts at x 5 of 10, so a stretch over 640 pixels puts the seam at 320.
    ui::Canvas(image).fillRect({5, 0, 5, 6}, ui::Color(0, 0, 200));
    // A failed ASSERT leaves this helper but not the test that called it, which runs on without
    // the picture.
    ASSERT_TRUE(ui::savePng(image, file));
}

// The limits are loose because scaling may blend the two colours: at x 300 of 640, linear scaling
// would give about 161 red and 39 blue, which still passes.
bool isRed(ui::Color c) {
    return c.red() > 150 && c.green() < 60 && c.blue() < 60;
}

bool isBlue(ui::Color c) {
    return c.blue() > 150 && c.red() < 60 && c.green() < 60;
}

TEST(MainMenuLayout, WatermarkOnAn800By600Screen) {
    MenuFixture f({800, 600});
    shell::FormSet menuForms{f.loop, shell::withShellForms()};
    shell::drivolantix& menu = shell::menuForm(menuForms);
    menu.DoLayout();
    EXPECT_EQ(menu.rect(), (ui::Rect{0, 0, 800, 600}));
    // 106.7 x 30 at 693.3, 570: whole pixels, flush with the corner.
    EXPECT_EQ(menu.Image2.rect(), (ui::Rect{693, 570, 107, 30}));
    EXPECT_EQ(menu.Image2.rect().right(), 800);
    EXPECT_TRUE(menu.Image2.picture().hasBitmap());
    EXPECT_EQ(menu.Image2.picture().width(), 176) << "the program folder's watermark.gif";
}

TEST(MainMenuLayout, BackgroundIsStretchedOverTheWholeScreenOrLeftBlack) {
    MenuFixture f({640, 400});
    writeHalves(f.folder.path() / "skins" / "Zoveze" / "halves.png");
    core::Settings& s = core::settings();
    {
        // Each of the first two form sets ends with its block, so the next background is tried on
        // a new menu and not over a picture left from the last layout.
        shell::FormSet menuForms{f.loop, shell::withShellForms()};
        shell::drivolantix& menu = shell::menuForm(menuForms);
        s.BGmainmenu = "";
        menu.DoLayout();
        EXPECT_EQ(menu.surface().pixel(320, 200), ui::Color::black());
    }
    {
        shell::FormSet menuForms{f.loop, shell::withShellForms()};
        shell::drivolantix& menu = shell::menuForm(menuForms);
        s.BGmainmenu = "missing.jpg";
        menu.DoLayout();
        EXPECT_EQ(menu.surface().pixel(320, 200), ui::Color::black());
    }
    shell::FormSet menuForms{f.loop, shell::withShellForms()};
    shell::drivolantix& menu = shell::menuForm(menuForms);
    s.BGmainmenu = "HALVES.png";  // found whatever its letter case
    menu.DoLayout();
    const ui::Image& surface = menu.surface();
    EXPECT_TRUE(isRed(surface.pixel(0, 0)));
    // 300 and 340 lie 20 pixels to either side of the seam, and the rows 0 and 399 show that the
    // picture is stretched in height too.
    EXPECT_TRUE(isRed(surface.pixel(300, 399)));
    EXPECT_TRUE(isBlue(surface.pixel(340, 0)));
    EXPECT_TRUE(isBlue(surface.pixel(639, 399)));
}

TEST(MainMenuLayout, LoadingCoverIsCentredWithTheLabelOnTheCentreLine) {
    MenuFixture f({800, 480});
    core::Settings& s = core::settings();
    // The lowest byte is red and the highest blue: 16106798 is 0xF5C52E, which reads back as 2E,
    // C5, F5.
    s.OutlineBoxClr = 16106798;  // #2EC5F5
    shell::FormSet menuForms{f.loop, shell::withShellForms()};
    shell::drivolantix& menu = shell::menuForm(menuForms);
    menu.DoLayout();
    EXPECT_TRUE(menu.Frame1.shown());
    EXPECT_EQ(menu.Frame1.rect(), (ui::Rect{0, 0, 800, 480}));
    const ui::Rect label = menu.Label6.rect();
    // An odd label width cannot be centred on whole pixels, hence the tolerance of one.
    EXPECT_NEAR(label.x + label.width / 2.0, 400, 1);
    EXPECT_EQ(label.bottom(), 240);
    // The box is the label grown by half its width on both sides and by its full height above and
    // below. A label of 200 x 40 at 300, 200 would get a box of 400 x 120 at 200, 160.
    EXPECT_EQ(menu.Shape1.rect(), (ui::Rect{label.x - label.width / 2, label.y - label.height,
                                            2 * label.width, 3 * label.height}));
    EXPECT_EQ(menu.Shape1.borderColor(), ui::Color(0x2E, 0xC5, 0xF5));
    EXPECT_EQ(menu.imgLoading.rect(), (ui::Rect{200, 180, 400, 120})) << "the skin's loading.jpg, centred";

    // A skin without loading.jpg keeps the built-in picture, still centred.
    std::filesystem::remove(f.folder.path() / "skins" / "Zoveze" / "loading.jpg");
    // The first menu has already taken the skin's picture, so only a new one can show what happens
    // without the file.
    shell::FormSet plainForms{f.loop, shell::withShellForms()};
    shell::drivolantix& plain = shell::menuForm(plainForms);
    plain.DoLayout();
    EXPECT_TRUE(plain.imgLoading.picture().hasBitmap());
    // The built-in picture's size is left open; the test fixes its centre alone.
    const ui::Rect r = plain.imgLoading.rect();
    EXPECT_EQ(r.x + r.width / 2, 400);
    EXPECT_EQ(r.y + r.height / 2, 240);
}

TEST(MainMenuLayout, ClockBarStandsCentredOnTheBottomEdge) {
    MenuFixture f({800, 480});
    layout::LoadSkin();
    core::Settings& s = core::settings();
    shell::FormSet menuForms{f.loop, shell::withShellForms()};
    shell::drivolantix& menu = shell::menuForm(menuForms);
    menu.DoLayout();
    EXPECT_EQ(menu.ClockBar.caption(), "Monday, March 7, 2005    2:05 PM");
    EXPECT_EQ(menu.ClockBar.rect().bottom(), 480);
    EXPECT_NEAR(menu.ClockBar.left() + menu.ClockBar.width() / 2.0, 400, 1);
    EXPECT_EQ(menu.ClockBar.font().name(), "DejaVu Sans");
    EXPECT_FLOAT_EQ(menu.ClockBar.font().size(), 12.0f);
    EXPECT_EQ(menu.ClockBar.foreColor(), ui::colorFromOle(uint32_t(s.ClockForegroundClr)));
    EXPECT_TRUE(menu.ClockBar.visible());

    s.ShowClock = false;
    // The font follows the vertical scale, 12 * 1.5 = 18, even while the clock is hidden.
    s.ScaleFactorY = 1.5f;
    menu.DoLayout();
    EXPECT_FALSE(menu.ClockBar.visible());
    EXPECT_FLOAT_EQ(menu.ClockBar.font().size(), 18.0f);
    // Layout can hide the clock but does not bring it back, so turning the setting on again needs
    // something other than DoLayout to show the bar.
    s.ShowClock = true;
    menu.DoLayout();
    EXPECT_FALSE(menu.ClockBar.visible()) << "the layout never shows the clock again";
}

TEST(MainMenuLayout, CornerPicturesAndTheirBuiltInStandIns) {
    MenuFixture f({800, 480});
    shell::FormSet menuForms{f.loop, shell::withShellForms()};
    shell::drivolantix& menu = shell::menuForm(menuForms);
    menu.DoLayout();
    // Both pictures keep to their edges by their own size: 800 - 44 = 756 and 480 - 24 = 456.
    EXPECT_EQ(menu.Image1.rect(), (ui::Rect{756, 0, 44, 44})) << "quit.gif, top right";
    EXPECT_EQ(menu.Image3.rect(), (ui::Rect{0, 456, 120, 24})) << "cpl.jpg, bottom left";

    // A skin without them keeps the pictures the buttons have: never an
    // empty button.
    const auto skin = f.folder.path() / "skins" / "Zoveze";
    std::filesystem::remove(skin / "quit.gif");
    std::filesystem::remove(skin / "cpl.jpg");
    std::filesystem::remove(f.folder.path() / "watermark.gif");
    shell::FormSet bareForms{f.loop, shell::withShellForms()};
    shell::drivolantix& bare = shell::menuForm(bareForms);
    bare.DoLayout();
    EXPECT_TRUE(bare.Image1.picture().hasBitmap());
    EXPECT_EQ(bare.Image1.rect(), (ui::Rect{0, 0, 44, 44})) << "moved to the left edge";
    EXPECT_TRUE(bare.Image3.picture().hasBitmap());
    EXPECT_EQ(bare.Image3.rect().bottom(), 480);
    EXPECT_EQ(bare.Image3.left(), 0);
    EXPECT_TRUE(bare.Image2.picture().hasBitmap());
    // The watermark's box comes from the screen and not from the picture: 480 / 20 = 24 high and
    // 800 / 7.5 = 106.7 wide, the same with the built-in picture as with the file.
    EXPECT_EQ(bare.Image2.rect(), (ui::Rect{693, 456, 107, 24}));
    bare.Load();
    // The loading cover spans the whole menu and would hide the corners in the screenshot.
    bare.Frame1.setVisible(false);
    bare.Show();
    EXPECT_TRUE(f.desktop.saveScreenshot(testsupport::artifact("mainmenu-builtin-corners.png")));

    core::settings().CleanMenu = true;
    bare.DoLayout();
    EXPECT_FALSE(bare.Image1.visible());
    EXPECT_FALSE(bare.Image2.visible());
    EXPECT_FALSE(bare.Image3.visible());
}

TEST(MainMenuLayout, ArrowsStayWhenTheNextSkinHasNone) {
    MenuFixture f({800, 480});
    shell::FormSet menuForms{f.loop, shell::withShellForms()};
    shell::drivolantix& menu = shell::menuForm(menuForms);
    EXPECT_FALSE(core::settings().ArrowUpPic.hasBitmap());
    menu.DoLayout();
    // This copy shares its image with the setting. Holding it keeps the first image alive, so the
    // address compared at the end cannot belong to a newer one.
    const ui::Picture up = core::settings().ArrowUpPic;
    ASSERT_TRUE(up.hasBitmap());
    EXPECT_TRUE(core::settings().ArrowDownPic.hasBitmap());
    EXPECT_EQ(up.width(), 64);

    f.folder.write("skins/Bare.skn", "[BGimages]\nmainmenu=\n");
    // The skin's picture folder carries the skin's name without ".skn". It stays empty, so the
    // layout finds no arrows to replace the ones in the settings.
    std::filesystem::create_directories(f.folder.path() / "skins" / "Bare");
    core::settings().ActiveSkin = "Bare.skn";
    menu.DoLayout();
    EXPECT_EQ(&core::settings().ArrowUpPic.image(), &up.image()) << "the same picture still";
}

TEST(MainMenuLayout, ASkinNameTooShortSkipsOnlyTheSkinSteps) {
    MenuFixture f({800, 480});
    // One letter is too short to hold the ".skn" ending the other skin names have. The steps that
    // depend on the screen size alone must still run.
    core::settings().ActiveSkin = "x";
    shell::FormSet menuForms{f.loop, shell::withShellForms()};
    shell::drivolantix& menu = shell::menuForm(menuForms);
    menu.DoLayout();
    EXPECT_EQ(menu.rect(), (ui::Rect{0, 0, 800, 480}));
    EXPECT_EQ(menu.Image2.rect(), (ui::Rect{693, 456, 107, 24}));
    EXPECT_TRUE(menu.Image1.picture().hasBitmap());
    EXPECT_TRUE(menu.Frame1.shown());
    // The cover is left up here, so the screenshot shows the built-in loading picture.
    menu.Show();
    EXPECT_TRUE(f.desktop.saveScreenshot(testsupport::artifact("mainmenu-builtin-loading.png")));
}

}  // namespace
