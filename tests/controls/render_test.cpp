/*
 * Draws the touch list, the on-screen keyboard, the picture box, the scrolling label and the boot
 * screen into images in memory and checks single pixels and counts of bright pixels. Pictures made
 * by gradient and arrow go in, the control draws, and bright tells text from background. Each test
 * saves its picture as a PNG before its first pixel check, so a failed check leaves an image to
 * look at. The core settings are shared with the controls, so a test writes the ones it needs
 * before the drawing that reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "ListFixture.h"
#include "controls/UCBlitBox.h"
#include "controls/UCOSK.h"
#include "controls/UCScrollText.h"
#include "core/formnames.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Picture.h"
#include "shell/startup/BlackBackground.h"

namespace {

using namespace std::chrono_literals;

// Creating the folder on each call is harmless, because create_directories accepts one that
// exists; a real failure throws and fails the calling test. DX_ARTIFACTS_DIR has to come from the
// build.
std::filesystem::path artifact(const std::string& name) {
    std::filesystem::path dir = DX_ARTIFACTS_DIR;
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Red grows from left to right and blue from top to bottom, so a pixel tells roughly where it came
// from. At 800 by 480 the last pixel is (79, 30, 139): each channel stays under the 180 that
// bright asks for, so this background never counts as text.
ui::Image gradient(int w, int h) {
    ui::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, ui::Color(20 + 60 * x / w, 30, 60 + 80 * y / h));
        }
    }
    return image;
}

ui::Image arrow(bool up) {
    ui::Image image(40, 60, ui::Color(0, 0, 0, 0));
    ui::Canvas c(image);
    for (int row = 0; row < 30; ++row) {
        int y = up ? 15 + row : 45 - row;
        c.fillRect({20 - row * 2 / 3, y, 2 * (row * 2 / 3) + 1, 1}, ui::Color(230, 230, 230));
    }
    return image;
}

// How many pixels of a rect are bright (text on the dark backgrounds here).
int bright(const ui::Image& image, const ui::Rect& r) {
    int n = 0;
    // The rectangle is cut to the image, so one that reaches past an edge is counted only where
    // pixels exist, and one wholly outside gives 0. Right and bottom are exclusive.
    for (int y = std::max(r.top(), 0); y < std::min(r.bottom(), image.height()); ++y) {
        for (int x = std::max(r.left(), 0); x < std::min(r.right(), image.width()); ++x) {
            ui::Color c = image.pixel(x, y);
            // All three channels must pass 180. Strongly coloured text such as pure green
            // therefore counts as 0, which the check of the playing row relies on.
            n += c.red() > 180 && c.green() > 180 && c.blue() > 180 ? 1 : 0;
        }
    }
    return n;
}

TEST(Render, TouchListRowsBarAndArrows) {
    testsupport::ListFixture f(8, 640);
    core::Settings& s = core::settings();
    s.bTSModeEnabled = true;
    s.HighQBlit = true;
    // These colour numbers hold red in the lowest byte: 0x00804000 is blue 0x80, green 0x40 and
    // red 0. In the same way 0x0000FFFF below is yellow and 0x0000FF00 green.
    s.ListSelectedBackgroundClr = 0x00804000;  // RGB(0, 64, 128)
    s.ListTitleClr = 0x00C0C0C0;
    s.ListTitleSelectedClr = 0x0000FFFF;
    s.currentsongclr = 0x0000FF00;
    auto& list = *f.list;
    list.UseSelBar = true;
    list.SelectedForegroundClr = 0x00FFFFFF;
    list.UnSelectedForegroundClr = 0x00E0E0E0;
    list.setFontName("Arial");
    list.setFontSize(12);
    const ui::Picture background(gradient(800, 480));
    list.SetiMaxVis(background, 0, 0, 12, 15, ui::Picture(arrow(true)), ui::Picture(arrow(false)), true);
    for (int i = 0; i < 12; ++i) {
        list.AddItem(std::to_string(i + 1) + " - Artist " + std::to_string(i), "  Title " + std::to_string(i),
                     "FILE:" + std::to_string(i));
    }
    list.LoadList();
    // CurrentSong counts from 0, so 4 is the fifth row, the one the loop over the rows skips.
    list.CurrentSong = 4;
    list.SelectItem(2);
    ASSERT_TRUE(ui::savePng(list.surface(), artifact("touch_list.png")));

    // The positions below are worked out from the list's own row and line heights, so the checks
    // hold whatever size the font gets.
    const ui::Image& img = list.surface();
    const int r = list.rowHeight();
    const int h = list.lineHeight();
    // The bar fills the selected row where no text is written, and only there.
    EXPECT_EQ(img.pixel(list.width() / 2, 2 * r + r / 2), ui::Color(0, 64, 128));
    // The rows above and below are sampled at the same x, so a bar drawn one row off or too high
    // is noticed.
    EXPECT_NE(img.pixel(list.width() / 2, 3 * r + r / 2), ui::Color(0, 64, 128));
    EXPECT_NE(img.pixel(list.width() / 2, 1 * r + r / 2), ui::Color(0, 64, 128));
    // Every row has its text from twice the line height on, and nothing
    // bright left of it.
    for (int row = 0; row < 8; ++row) {
        if (row == 4) {
            continue;  // the playing row is drawn in green
        }
        EXPECT_GT(bright(img, {2 * h, row * r, 150, h}), 40) << row;
        // The area stays 2 pixels away from the text's left edge and from the top and bottom of
        // the line, so soft glyph edges do not count.
        EXPECT_EQ(bright(img, {0, row * r + 2, 2 * h - 2, h - 4}), 0) << row;
    }
    // The playing row's texts are green.
    EXPECT_EQ(bright(img, {2 * h, 4 * r, 150, h}), 0);
    // The arrows stand in the right-hand strip, top and bottom.
    const int strip = list.width() - list.width() / 15;
    // The arrows are grey 230 and the gradient is too dark to count, so the bright pixels in this
    // strip come from the arrow.
    EXPECT_GT(bright(img, {strip, 0, list.width() / 15, list.height() / 4}), 50);
    EXPECT_GT(bright(img, {strip, list.height() * 3 / 4, list.width() / 15, list.height() / 4}), 50);
}

// A skin's row icons: transparent squares with an opaque disc in the
// middle; what lies under the transparent part keeps its colour.
TEST(Render, TouchListIconsAndArrowsLetTheRowShowThrough) {
    testsupport::ListFixture f(6, 400);
    core::Settings& s = core::settings();
    s.bTSModeEnabled = true;
    s.ListSelectedBackgroundClr = 0x00804000;  // RGB(0, 64, 128)
    auto& list = *f.list;
    list.UseSelBar = true;
    // A plain backdrop allows exact comparison at each sampled point, however the background is
    // scaled or placed.
    const ui::Color backdrop(90, 40, 20);
    const ui::Picture background(ui::Image(800, 480, backdrop));
    list.SetiMaxVis(background, 0, 0, 12, 15, ui::Picture(arrow(true)), ui::Picture(arrow(false)));
    // The disc covers 10 to 30 of the 40 pixels each way. Scaled to the row, the centre of the
    // square is disc, while points 2 or 3 pixels from an edge fall on the transparent part.
    auto icon = [](ui::Color disc) {
        ui::Image image(40, 40, ui::Color(0, 0, 0, 0));
        ui::Canvas(image).fillEllipse({10, 10, 20, 20}, disc);
        return ui::Picture(image);
    };
    const ui::Color white = ui::Color::white(), green(0, 255, 0);
    const ui::Picture whiteIcon = icon(white), greenIcon = icon(green);
    // The third item has the green icon and its neighbours the white one, so a row that reused the
    // icon drawn just before it would show the wrong disc.
    for (int i = 0; i < 4; ++i) {
        list.AddItem("Item " + std::to_string(i), "", "FILE:" + std::to_string(i),
                     i == 2 ? greenIcon : whiteIcon);
    }
    list.LoadList();
    list.SelectItem(2);
    ASSERT_TRUE(ui::savePng(list.surface(), artifact("touch_list_icons.png")));

    const ui::Image& img = list.surface();
    const int r = list.rowHeight();
    const int h = list.lineHeight();
    // The icon's square: h/5 from the left, r/25 above the row, r - r/8 wide.
    const int side = r - r / 8;
    const int left = h / 5;
    const struct {
        const char* name;
        int row;
        ui::Color under;
        ui::Color disc;
    } rows[] = {{"an ordinary row", 1, backdrop, white},
                {"the selected row, on its bar", 2, ui::Color(0, 64, 128), green},
                {"the row after, with the first icon again", 3, backdrop, white}};
    for (const auto& c : rows) {
        SCOPED_TRACE(c.name);
        const int top = c.row * r - r / 25;
        EXPECT_EQ(img.pixel(left + 2, top + side / 2), c.under) << "left of the disc";
        EXPECT_EQ(img.pixel(left + side / 2, top + side - 3), c.under) << "below the disc";
        EXPECT_EQ(img.pixel(left + side / 2, top + side / 2), c.disc) << "the disc";
    }
    // The arrows' transparent corners show the background too.
    const int strip = list.width() - list.width() / 15;
    // These two points lie beside the tips of the upper and the lower arrow, where the arrow
    // pictures are transparent.
    EXPECT_EQ(img.pixel(strip + 1, 1), backdrop);
    EXPECT_EQ(img.pixel(list.width() - 2, list.height() - 2), backdrop);
}

TEST(Render, KeyboardKeysCaptionsAndHighlight) {
    ui::Form form("kbhost");
    controls::UCOSK osk(form);
    osk.setWidth(640);
    osk.setBackColor(0x00402010);
    osk.setKeyFontColor(0x00FFFFFF);
    osk.setSearchFontColor(0x00FFFFFF);
    osk.setSearchTextFontName("Arial");
    osk.setKeyFontName("Arial");
    // The layout comes after the setters because the keys take over the back colour only when they
    // are laid out.
    osk.UCResize();
    osk.SetCaption("Search for:");
    // Keys 12 and 13 are E and R. Shift is on at the start and the first letter uses it up, hence
    // "Er" at the end.
    osk.KeyClick(12);
    osk.KeyClick(13);
    ui::Image image(osk.width(), osk.height());
    ui::Canvas canvas(image);
    osk.paint(canvas);
    ASSERT_TRUE(ui::savePng(image, artifact("keyboard.png")));
    // 640 pixels shared by ten keys make 64 each. Key 13 is in the second row, fourth column, so
    // its left edge is at 3 * 64 = 192; the sampled point is near its lower left corner, away from
    // the caption.
    const int k = 64;
    // keyRect answers in twips, 15 to a pixel at the usual 96 DPI.
    const int top = int(osk.keyRect(0).top / 15);
    EXPECT_EQ(image.pixel(k * 3 + 4, top + k + k - 4), ui::colorFromOle(ui::kOleButtonFace))
        << "the pressed key R has the highlight colour";
    // Back colour 0x00402010 read with red in the lowest byte is (16, 32, 64).
    EXPECT_EQ(image.pixel(4, top + k - 4), ui::Color(16, 32, 64)) << "key 1 has the back colour";
    EXPECT_GT(bright(image, {0, top, k, k}), 10) << "the caption of key 1";
    EXPECT_GT(bright(image, {0, 0, 200, top}), 40) << "the prompt and the typed text";
    EXPECT_EQ(osk.UserText(), "Er");
}

TEST(Render, PictureBoxOverItsBackground) {
    testsupport::ProgramFolder folder;
    core::Settings& s = core::settings();
    s.ScreenWidth = 400;
    s.ScreenHeight = 240;
    ui::Image bg(800, 480, ui::Color(0, 90, 0));
    ui::Image cover(50, 50, ui::Color(200, 30, 30));
    ASSERT_TRUE(ui::savePng(bg, folder.path() / "bg.png"));
    ASSERT_TRUE(ui::savePng(cover, folder.path() / "cover.png"));
    ui::Form form("host");
    controls::UCBlitBox box(form);
    box.move({0, 0, 200, 100});
    // The 50 by 50 cover grows to the box's height of 100 and is centred, so it covers x 50 to
    // 149. The checks at 48 and 52 stand on either side of its left edge.
    box.ShowPic(folder.file("cover.png"), folder.file("bg.png"), 100 * 15, 50 * 15);
    ASSERT_TRUE(ui::savePng(box.surface(), artifact("picture_box.png")));
    EXPECT_EQ(box.surface().pixel(100, 50), ui::Color(200, 30, 30));
    EXPECT_EQ(box.surface().pixel(20, 50), ui::Color(0, 90, 0)) << "the background beside the picture";
    EXPECT_EQ(box.surface().pixel(48, 50), ui::Color(0, 90, 0));
    EXPECT_EQ(box.surface().pixel(52, 50), ui::Color(200, 30, 30));
    box.ShowPic("", folder.file("bg.png"), 0, 0);
    EXPECT_EQ(box.surface().pixel(100, 50), ui::Color(200, 30, 30))
        << "a missing picture keeps what was shown";
}

TEST(Render, ScrollingLabelWithShadow) {
    testsupport::ProgramFolder folder;
    core::Settings& s = core::settings();
    s.ScaleFactorY = 1;
    s.ScreenWidth = 400;
    s.ScreenHeight = 240;
    // The background file has the size of the screen, so its pixels map one to one and can be
    // compared exactly.
    ASSERT_TRUE(ui::savePng(gradient(400, 240), folder.path() / "bg.png"));
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ui::Form form("host");
    controls::UCScrollText label(form, loop);
    label.move({0, 0, 300, 30});
    label.ScrollText("Now playing", 0x00FFFFFF, 14, "Arial", false, true, folder.file("bg.png"), 50, 100);
    ASSERT_TRUE(ui::savePng(label.surface(), artifact("scrolling_label.png")));
    const int w = label.GetLabelSizeX();
    EXPECT_GT(bright(label.surface(), {(300 - w) / 2, 0, w, label.height()}), 30);
    // The area ends one pixel before the centred text, and the gradient itself is too dark to
    // count, so 0 means that nothing was written there.
    EXPECT_EQ(bright(label.surface(), {0, 0, (300 - w) / 2 - 1, label.height()}), 0);
    // The last two arguments of ScrollText, 50 and 100, place the label on the background: its
    // pixel (1, 1) shows the picture's (51, 101).
    EXPECT_EQ(label.surface().pixel(1, 1), gradient(400, 240).pixel(51, 101)) << "the background behind it";
}

TEST(Render, BootScreenBarGrowsInSteps) {
    testsupport::ProgramFolder folder;
    core::Settings& s = core::settings();
    s.ScreenWidth = 800;
    s.ScreenHeight = 480;
    s.ScreenWidthTwips = 800 * 15;
    s.ScreenHeightTwips = 480 * 15;
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ui::Desktop desktop(loop, ui::makeHeadlessBackend({800, 480}));
    // The desktop has to be installed before the boot screen is made and outlive it; the inner
    // block ends the boot screen first.
    ui::ScopedDesktop installed(desktop);
    {
        shell::BlackBackground boot;
        boot.Load();
        // The range includes both ends, 14 steps in all. After SetProgress(6) the filled share is
        // (6 - 0 + 1) / 14, one half.
        boot.InitProgress(0, 13);
        for (int step = 1; step <= 6; ++step) {
            boot.SetProgress(step);
        }
        ASSERT_TRUE(desktop.saveScreenshot(artifact("boot_screen.png")));
        const ui::Image& frame = desktop.frame();
        const int y = int(boot.barTop()) + 10;
        const int left = int(std::lround(boot.barLeft()));
        // With nothing drawn the width is taken as 0, so the comparisons below fail in the normal
        // way instead of back() reading an empty vector.
        const int drawn = boot.drawnWidths().empty() ? 0 : boot.drawnWidths().back();
        // 7 of 14 steps: the fill element is half the bar; the drawn bar
        // ends within 25 pixels short of it.
        EXPECT_NEAR(boot.fillWidth(), boot.barWidth() / 2, 0.01);
        EXPECT_GT(drawn, boot.fillWidth() - 25);
        EXPECT_LE(drawn, boot.fillWidth() + 1);
        EXPECT_GT(frame.pixel(left + 2, y).blue(), 100) << "the fill starts at the bar's left";
        EXPECT_GT(frame.pixel(left + drawn - 2, y).blue(), 100);
        EXPECT_LT(frame.pixel(left + drawn + 3, y).blue(), 60) << "and ends where it was drawn";
        EXPECT_EQ(frame.pixel(10, 10), ui::Color::black());
        EXPECT_EQ(s.CurrentForm, core::form::kBootScreen);
        boot.ClearScreen();
        EXPECT_EQ(desktop.frame().pixel(400, 240), ui::Color::black());
    }
}

}  // namespace
