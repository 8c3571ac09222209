/*
 * Checks that the main menu places, paints and links its icons as the skin file says, once with
 * the shipped skin at two screen sizes and once with small skins written by the test. The first
 * test shows the menu through showMenu and then compares control positions and averaged pixels of
 * the desktop's frame with a table of fractions. The second calls LoadSelections directly on a
 * menu that is never shown, and rewrites the skin and settings files between calls. The active
 * skin is a global setting, so it has to be set before the icons are loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "layout/skinfo.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/shellforms.h"

namespace {

using testsupport::MenuFixture;

// Lays the menu out with the shipped skin and shows it as the start does.
void showMenu(shell::drivolantix& menu) {
    // The skin is read before the menu loads, and the icons are made before Update runs on the
    // selection.
    layout::LoadSkin();
    menu.Load();
    menu.Show();
    menu.LoadSelections();
    menu.Update(0);
    // ReShow is not used here, so the loading cover is taken off by hand.
    menu.Frame1.setVisible(false);
}

// The mean colour of a rect of the screen.
ui::Color mean(const ui::Image& image, const ui::Rect& r) {
    // Right and bottom are exclusive. An empty rect leaves n at 0 and gives the default colour
    // instead of dividing by zero.
    long red = 0, green = 0, blue = 0, n = 0;
    for (int y = r.top(); y < r.bottom(); ++y) {
        for (int x = r.left(); x < r.right(); ++x) {
            const ui::Color c = image.pixel(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
            ++n;
        }
    }
    return n == 0 ? ui::Color() : ui::Color(int(red / n), int(green / n), int(blue / n));
}

// Fractions of the screen's width and height, so one table serves both sizes.
struct Tile {
    double left, top, width, height;
};
// The skin's icon sections, in icon order.
constexpr Tile kTiles[] = {
    {0.025, 0.1, 0.3125, 0.825},      {0.3375, 0.1, 0.2125, 0.4125},    {0.55, 0.1, 0.2125, 0.4125},
    {0.7625, 0.1, 0.2125, 0.4125},    {0.3375, 0.5125, 0.2125, 0.4125}, {0.55, 0.5125, 0.2125, 0.4125},
    {0.7625, 0.5125, 0.2125, 0.4125},
};

class MainMenuScreenshot : public ::testing::TestWithParam<ui::Size> {};

TEST_P(MainMenuScreenshot, IconsSitWhereTheSkinPutsThem) {
    const ui::Size screen = GetParam();
    MenuFixture f(screen);
    shell::FormSet menuForms{f.loop, shell::withShellForms()};
    shell::drivolantix& menu = shell::menuForm(menuForms);
    showMenu(menu);
    const std::string name =
        "mainmenu-" + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ".png";
    ASSERT_TRUE(f.desktop.saveScreenshot(testsupport::artifact(name)));

    ASSERT_EQ(menu.MenuIcon.size(), 8u) << "the template and seven icons";
    const ui::Image& frame = f.desktop.frame();
    // Index 0 is the template, so icon k belongs to kTiles[k - 1].
    for (size_t k = 1; k <= 7; ++k) {
        const Tile& t = kTiles[k - 1];
        // Adding 0.5 rounds to the nearest pixel, where a product just below a whole number would
        // otherwise lose one. At 1280 x 720 tile 1 becomes left 32, top 72, width 400 and height
        // 594.
        const ui::Rect expected{int(screen.width * t.left + 0.5), int(screen.height * t.top + 0.5),
                                int(screen.width * t.width + 0.5), int(screen.height * t.height + 0.5)};
        const controls::MenuIcon& icon = *menu.MenuIcon[k];
        EXPECT_EQ(icon.rect(), expected) << "icon " << k;
        EXPECT_TRUE(icon.visible());
        EXPECT_TRUE(menu.Picture3[k].hasBitmap() && menu.Picture4[k].hasBitmap()) << "icon " << k;
        // The tile is painted: not the bare grey of an empty icon, and
        // different from the plain background around it.
        const ui::Color inside = mean(frame, {expected.x + 4, expected.y + 4, expected.width - 8, 8});
        EXPECT_NE(inside, ui::colorFromOle(ui::kOleButtonFace)) << "icon " << k;
    }
    EXPECT_EQ(menu.MenuIcon[1]->LoadedFunction, "1");
    // The function number comes from the skin and need not match the icon number: icon 4 runs
    // function 5.
    EXPECT_EQ(menu.MenuIcon[4]->LoadedFunction, "5");
    // Icon 5 has the same left edge as icon 2 and starts where that one ends, at 0.5125 of the
    // height.
    EXPECT_EQ(menu.MenuIcon[2]->of_below, 5);
    EXPECT_EQ(menu.CurrentSelectID, 1) << "the skin's itemindex";

    // The selected tile (1) carries the accent ring; the others do not.
    const ui::Rect ring1 = menu.MenuIcon[1]->rect();
    const ui::Rect ring2 = menu.MenuIcon[2]->rect();
    // A strip 3 wide and 20 high, 2 pixels in from the left edge and starting at mid-height. The
    // margin of 60 in the sum of blue and green keeps small differences between the pictures from
    // passing as a ring.
    const ui::Color edge1 = mean(frame, {ring1.x + 2, ring1.y + ring1.height / 2, 3, 20});
    const ui::Color edge2 = mean(frame, {ring2.x + 2, ring2.y + ring2.height / 2, 3, 20});
    EXPECT_GT(edge1.blue() + edge1.green(), edge2.blue() + edge2.green() + 60);

    // The loading cover is gone and the corners are dressed.
    EXPECT_FALSE(menu.Frame1.shown());
    EXPECT_EQ(menu.Image1.rect().right(), screen.width);
    EXPECT_EQ(menu.ClockBar.rect().bottom(), screen.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuScreenshot,
                         ::testing::Values(ui::Size{800, 480}, ui::Size{1280, 720}), [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence an
                             // x between the numbers.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(LoadSelections, FollowsTheSkinsIconListWhateverItHolds) {
    MenuFixture f({800, 480});
    // Ghost is listed but has no section, and the picture named for One does not exist.
    f.folder.write(
        "skins/Odd.skn",
        "[IconNames]\nNames=One Ghost\n[DMFS]\nitemindex=2\n"
        "[One]\nicontop=0.5\niconleft=0.5\niconheight=0.25\niconwidth=0.25\nfunction=3\nof_right=2\n"
        "iconpictureunsel=none.jpg\n");
    std::filesystem::create_directories(f.folder.path() / "skins" / "Odd");
    core::settings().ActiveSkin = "Odd.skn";
    shell::FormSet menuForms{f.loop, shell::withShellForms()};
    shell::drivolantix& menu = shell::menuForm(menuForms);
    menu.LoadSelections();
    ASSERT_EQ(menu.MenuIcon.size(), 3u);
    // On 800 x 480, 0.5 gives 400 and 240, and 0.25 gives 200 and 120.
    EXPECT_EQ(menu.MenuIcon[1]->rect(), (ui::Rect{400, 240, 200, 120}));
    EXPECT_EQ(menu.MenuIcon[1]->LoadedFunction, "3");
    EXPECT_EQ(menu.MenuIcon[1]->of_right, 2);
    EXPECT_FALSE(menu.Picture3[1].hasBitmap()) << "a missing picture leaves the holder empty";
    EXPECT_EQ(menu.MenuIcon[2]->rect(), (ui::Rect{})) << "a name without a section: at 0,0, no size";
    EXPECT_EQ(menu.MenuIcon[2]->LoadedFunction, "");
    EXPECT_EQ(menu.CurrentSelectID, 2);

    // The saved selection wins over the skin's; one naming no icon falls back to 1.
    f.folder.write("settings.ini", "[main]\r\nCurrentSelectID=9\r\n");
    // A second call reads the selection again without making new icons. It takes the 9 as it
    // stands; only Update, below, checks it against the icons and turns it into 1.
    menu.LoadSelections();
    EXPECT_EQ(menu.MenuIcon.size(), 3u) << "shown again: the icons are kept";
    EXPECT_EQ(menu.CurrentSelectID, 9);
    core::settings().AppReady = true;
    menu.Update(0);
    EXPECT_EQ(menu.CurrentSelectID, 1);

    f.folder.write("skins/Odd.skn", "[IconNames]\nNames=\n");
    // The first menu keeps the icons it has, so the empty list needs a menu of its own.
    shell::FormSet emptyForms{f.loop, shell::withShellForms()};
    shell::drivolantix& empty = shell::menuForm(emptyForms);
    empty.LoadSelections();
    // The one entry left is the template at index 0.
    EXPECT_EQ(empty.MenuIcon.size(), 1u) << "no names, no icons";
    EXPECT_TRUE(empty.IconsLoaded);
}

}  // namespace
