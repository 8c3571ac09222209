// The volume figure every screen shows.
#include <gtest/gtest.h>

#include "core/volumecaption.h"

namespace {

TEST(VolumePercent, WholePerCentsWithHalvesAwayFromZero) {
    struct Case {
        int32_t level;
        int32_t maximum;
        const char* shown;
    };
    // 101 of 200 is 50.5 and 103 of 200 is 51.5; both go up, where rounding halves to even would
    // turn the first into 50. 32768 of 65535 is just above 50 and shows as 50%.
    const Case cases[] = {
        {101, 200, "51%"}, {103, 200, "52%"},      {1, 200, "1%"},   {32768, 65535, "50%"},
        {0, 65535, "0%"},  {65535, 65535, "100%"}, {30000, 0, "0%"},  // no range: no division
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::VolumePercent(c.level, c.maximum), c.shown) << c.level << " of " << c.maximum;
    }
    EXPECT_EQ(core::VolumeCaption("     Volume  ", 101, 200), "     Volume  51%");
}

}  // namespace
