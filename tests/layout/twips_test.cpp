#include <gtest/gtest.h>

#include "layout/twips.h"
#include "platform/display/Gamma.h"

namespace {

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

TEST(Twips, HorizontalAndVerticalDpiAreApart) {
    display::ScopedLogicalDpi dpi({96, 144});
    EXPECT_FLOAT_EQ(layout::PixelsToTwipsX(10), 150.0f);
    EXPECT_FLOAT_EQ(layout::PixelsToTwipsY(10), 100.0f);
}

}  // namespace
