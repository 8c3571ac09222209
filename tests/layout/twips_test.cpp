/*
 * Checks the pixel and twip conversions at several display resolutions, and that forms and frames
 * place things at the same scale. Each test puts a ScopedLogicalDpi in force for a block, and the
 * conversions, the program area and the controls used in that block all have to follow it. The
 * conversions return fractions, so the tests round where whole twips are needed.
 */
#include <gtest/gtest.h>

#include "core/settings.h"
#include "layout/resolutions.h"
#include "layout/twips.h"
#include "platform/display/Gamma.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"

namespace {

// An inch has 1440 twips, so 96 DPI gives 15 to the pixel and 120 DPI gives 12: 75 pixels are 1125
// or 900 twips. Going back, 100 / 15 stays 6.67.
TEST(Twips, ConvertAtTheDisplaysDpiWithoutRounding) {
    struct Case {
        int dpi;
        float (*convert)(int32_t);
        int32_t in;
        float out;
    };
    const Case cases[] = {
        {96, layout::PixelsToTwipsY, 75, 1125.0f},  {96, layout::TwipsToPixelsY, 100, 6.6666665f},
        {96, layout::PixelsToTwipsX, 0, 0.0f},      {96, layout::PixelsToTwipsX, -1, -15.0f},
        {96, layout::TwipsToPixelsX, 1500, 100.0f}, {120, layout::PixelsToTwipsX, 75, 900.0f},
        {120, layout::TwipsToPixelsY, 900, 75.0f},
    };
    for (const Case& c : cases) {
        display::ScopedLogicalDpi dpi({c.dpi, c.dpi});
        EXPECT_FLOAT_EQ(c.convert(c.in), c.out) << c.dpi << " dpi, " << c.in;
    }
}

// Here a pixel is 15 twips wide but 10 high. A conversion that used the wrong axis would go
// unnoticed when both resolutions are equal.
TEST(Twips, HorizontalAndVerticalDpiAreApart) {
    display::ScopedLogicalDpi dpi({96, 144});
    EXPECT_FLOAT_EQ(layout::PixelsToTwipsX(10), 150.0f);
    EXPECT_FLOAT_EQ(layout::PixelsToTwipsY(10), 100.0f);
}

// A layout places frame children with the screens' conversions, so the
// frame must read twips at the same scale.
TEST(Twips, AFrameChildPlacedAtTheConvertedPixelLandsOnIt) {
    // 100 DPI gives 14.4 twips to the pixel: whole twips do not divide evenly.
    const display::Dpi dpis[] = {{96, 96}, {120, 120}, {100, 100}, {96, 120}};
    for (const display::Dpi d : dpis) {
        display::ScopedLogicalDpi dpi(d);
        ui::Form form("twips");
        ui::Frame frame(form);
        frame.move({10, 20, 640, 480});
        ui::Control child(form);
        for (int p : {0, 1, 7, 75, 333, 479}) {
            // Rounding moves the value by at most half a twip, far less than half a pixel, so the
            // way back finds the same pixel. At 100 DPI, 7 pixels are 100.8 twips, rounded to 101,
            // and 101 / 14.4 is 7.01.
            const auto twipsX = int(runtime::roundHalfEven(layout::PixelsToTwipsX(p)));
            const auto twipsY = int(runtime::roundHalfEven(layout::PixelsToTwipsY(p)));
            frame.placeTwips(child, twipsX, twipsY, twipsX, twipsY);
            // The frame's corner at (10, 20) is added to the position but not to the size: p = 7
            // gives {17, 27, 7, 7}.
            EXPECT_EQ(child.rect(), (ui::Rect{10 + p, 20 + p, p, p})) << d.x << "x" << d.y << " dpi, " << p;
            const ui::Rect back = frame.childTwips(child);
            EXPECT_EQ(int(runtime::roundHalfEven(layout::TwipsToPixelsX(back.x))), p) << d.x << " dpi";
            EXPECT_EQ(int(runtime::roundHalfEven(layout::TwipsToPixelsY(back.y))), p) << d.y << " dpi";
        }
    }
}

// The program area in twips is in the frames' scale: a frame child as wide
// and high as ScreenWidthTwips by ScreenHeightTwips covers the area.
TEST(Twips, TheProgramAreaInTwipsFollowsTheDpi) {
    struct Case {
        display::Dpi dpi;
        int widthTwips, heightTwips;
        double perPixelX, perPixelY;
    };
    const Case cases[] = {
        {{96, 96}, 12000, 9000, 15.0, 15.0},
        {{120, 120}, 9600, 7200, 12.0, 12.0},
        {{96, 144}, 12000, 6000, 15.0, 10.0},
    };
    core::Settings& s = core::settings();
    for (const Case& c : cases) {
        display::ScopedLogicalDpi dpi(c.dpi);
        s.ScreenWidth = 800;
        s.ScreenHeight = 600;
        // Works from the pixel size and the DPI in force, so both must be set first: 600 pixels at
        // 144 DPI down are 600 * 10 = 6000 twips.
        layout::SetProgramAreaTwips(s);
        EXPECT_EQ(s.ScreenWidthTwips, c.widthTwips) << c.dpi.x;
        EXPECT_EQ(s.ScreenHeightTwips, c.heightTwips) << c.dpi.y;
        EXPECT_EQ(s.TwipsPerPixelX.toDouble(), c.perPixelX);
        EXPECT_EQ(s.TwipsPerPixelY.toDouble(), c.perPixelY);

        ui::Form form("area");
        form.moveTwips(0, 0, s.ScreenWidthTwips, s.ScreenHeightTwips);
        EXPECT_EQ(form.rect(), (ui::Rect{0, 0, 800, 600})) << c.dpi.x;
        ui::Frame frame(form);
        frame.move({0, 0, 800, 600});
        ui::Control child(form);
        frame.placeTwips(child, 0, 0, s.ScreenWidthTwips, s.ScreenHeightTwips);
        EXPECT_EQ(child.rect(), frame.rect()) << c.dpi.x;
    }
}

}  // namespace
