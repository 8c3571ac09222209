/*
 * Checks gamma ramps and the logical DPI without needing a display.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/SimGamma.h"
#include "platform/display/XrandrGamma.h"

TEST(XrandrGamma, WithoutADisplayThereIsNoRamp) {
    ::unsetenv("DISPLAY");
    // DISPLAY is cleared before the object is made, so neither its constructor nor its calls can
    // find a server.
    display::XrandrGamma x;
    EXPECT_FALSE(x.readRamp());
    EXPECT_FALSE(x.writeRamp(display::SimGamma::identity()));
}

TEST(Gamma, ResamplesRampsOfOtherLengths) {
    std::vector<uint16_t> four{0, 100, 200, 300};
    // Takes the nearest entry, halves going up: output 1 of 7 falls at 1 * 3 / 6 = 0.5, which
    // picks entry 1, or 100.
    EXPECT_EQ(display::resampleRamp(four, 7), (std::vector<uint16_t>{0, 100, 100, 200, 200, 300, 300}));
    EXPECT_EQ(display::resampleRamp(four, 2), (std::vector<uint16_t>{0, 300}));
    auto id = display::SimGamma::identity();
    std::span<const uint16_t> red(id.data(), 256);
    auto same = display::resampleRamp(red, 256);
    EXPECT_TRUE(std::equal(same.begin(), same.end(), red.begin()));
    // An empty ramp gives zeros, not a read past its end.
    EXPECT_EQ(display::resampleRamp({}, 3), (std::vector<uint16_t>{0, 0, 0}));
}

TEST(Gamma, LogicalDpiDefaultsTo96) {
    EXPECT_EQ(display::logicalDpi().x, 96);
    {
        display::ScopedLogicalDpi dpi({120, 144});
        EXPECT_EQ(display::logicalDpi().y, 144);
    }
    EXPECT_EQ(display::logicalDpi().y, 96) << "put back when the scope goes";
}
