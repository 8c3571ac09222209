/*
 * Checks the layout's arithmetic by itself, without a form, skin or desktop. One function turns a
 * screen size in pixels and twips into the figures for the bars, buttons and title; another turns
 * a mixer level into the caption. The cases pin down two worked screen sizes and then the
 * rounding, where a wrong choice would shift a control by a pixel.
 */
#include <gtest/gtest.h>

#include "players/video/playmovie_layoutmath.h"

namespace {

using players::movielayout::figures;
using players::movielayout::Figures;

TEST(MovieLayoutFigures, TheWorkedExamples) {
    const struct {
        int w, h;
        int barTop, barHeight, parked, H, slot, half;
        double buttonTop, buttonSize;
        double lefts[7];
        int titleLeft, titleWidth, titleHeight;
    } cases[] = {
        {800,
         480,
         420,
         60,
         480,
         900,
         1714,
         857,
         90,
         720,
         {497, 2211, 3925, 5639, 7353, 9067, 10781},
         1200,
         7200,
         360},
        {1024,
         768,
         672,
         96,
         768,
         1440,
         2194,
         1097,
         144,
         1152,
         {521, 2715, 4909, 7103, 9297, 11491, 13685},
         1536,
         9216,
         576},
    };
    for (const auto& c : cases) {
        // For 800 by 480 the width is 12000 twips. A seventh is 1714.3, so the slot is 1714 and
        // half of it 857. The button is 0.8 of the bar's 900 twips, or 720, and the first left is
        // 857 - 360 = 497.
        const Figures f = figures(c.w, c.h, c.w * 15, c.h * 15, 15);
        EXPECT_EQ(f.barLeft, 0);
        EXPECT_EQ(f.barWidth, c.w);
        EXPECT_EQ(f.barTop, c.barTop) << c.w;
        EXPECT_EQ(f.barHeight, c.barHeight) << c.w;
        EXPECT_EQ(f.barParkedTop, c.parked) << c.w;
        EXPECT_EQ(f.barHeightTwips, c.H) << c.w;
        EXPECT_EQ(f.slot, c.slot) << c.w;
        EXPECT_EQ(f.halfSlot, c.half) << c.w;
        EXPECT_DOUBLE_EQ(f.buttonTop, c.buttonTop) << c.w;
        EXPECT_DOUBLE_EQ(f.buttonSize, c.buttonSize) << c.w;
        for (int k = 0; k < 7; ++k) {
            EXPECT_DOUBLE_EQ(f.buttonLeft[k], c.lefts[k]) << c.w << " slot " << k + 1;
            // Each button is centred on the middle of its seventh.
            EXPECT_DOUBLE_EQ(f.buttonLeft[k] + f.buttonSize / 2, (k + 1) * f.slot - f.halfSlot);
        }
        EXPECT_EQ(f.titleLeft, c.titleLeft);
        EXPECT_EQ(f.titleTop, 0);
        EXPECT_EQ(f.titleWidth, c.titleWidth);
        EXPECT_EQ(f.titleHeight, c.titleHeight);
        // Three twips for each pixel of width, which at 15 twips to the pixel is a fifth of the
        // screen: 2400 of 12000.
        EXPECT_EQ(f.volWidth, c.w * 3);
    }
}

// Fractions of a pixel or twip go to the even neighbour.
TEST(MovieLayoutFigures, HalvesGoToTheEvenNeighbour) {
    // 500 / 8 = 62.5 high at 437.5, parked at 437.5 + 62.
    const Figures f = figures(700, 500, 700 * 15, 500 * 15, 15);
    EXPECT_EQ(f.barHeight, 62);
    EXPECT_EQ(f.barTop, 438);
    EXPECT_EQ(f.barParkedTop, 500);
    // Taken from the rounded height, 62 * 15 = 930, not from 62.5, which would give 937.5.
    EXPECT_EQ(f.barHeightTwips, 930);
    EXPECT_EQ(f.slot, 1500);
    EXPECT_EQ(f.halfSlot, 750);
    EXPECT_EQ(f.titleHeight, 375);
    // Slots of 145 and 147 twips: half slots of 72.5 and 73.5.
    EXPECT_EQ(figures(68, 480, 1015, 7200, 15).halfSlot, 72);
    EXPECT_EQ(figures(69, 480, 1029, 7200, 15).halfSlot, 74);
    // At 120 dots per inch a pixel is 12 twips.
    EXPECT_EQ(figures(800, 480, 9600, 5760, 12).barHeightTwips, 720);
}

TEST(MovieLayoutFigures, TheVolumeText) {
    using players::movielayout::volumeCaption;
    EXPECT_EQ(volumeCaption(32768, 65535), "     Volume  50%");
    EXPECT_EQ(volumeCaption(65535, 65535), "     Volume  100%");
    EXPECT_EQ(volumeCaption(100, 200), "     Volume  50%");
    // A half goes up here, unlike in the layout's figures, where rounding to the even neighbour
    // would make it 0.
    EXPECT_EQ(volumeCaption(1, 200), "     Volume  1%");  // 0.5 % shows as 1 %
    EXPECT_EQ(volumeCaption(0, 65535), "     Volume  0%");
    EXPECT_EQ(volumeCaption(30000, 0), "     Volume  0%");  // no maximum: no division
}

}  // namespace
