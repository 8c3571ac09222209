/*
 * Checks FM frequency handling against fixed tables: stepping within a band of 87.7 to 107.9 MHz,
 * the integer code, the two heading styles, and parsing of stored text.
 */
#include <gtest/gtest.h>

#include <string>

#include "radio/fmband.h"

namespace {

TEST(FmBand, StepsRoundAndWrapToTheOtherEdge) {
    struct Case {
        double from;
        float step;
        int direction;
        double to;
    };
    const Case cases[] = {
        {107.9, 0.2f, +1, 87.7},                           // 108.1 is above the edge
        {107.8, 0.2f, +1, 87.7},                           // to the edge, not by the remainder
        {107.8, 0.1f, +1, 107.9},                          // on the edge: no wrap
        {87.7, 0.2f, -1, 107.9},  {87.7, 0.2f, +1, 87.9},  // the single-precision step's error rounded off
        {96.5, 0.1f, -1, 96.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.direction > 0 ? " up" : " down"));
        // The comparison allows only a few units in the last place, so 87.7 plus 0.2f, about
        // 87.900000003, passes only once rounded to 87.9.
        EXPECT_DOUBLE_EQ(radio::StepFrequency(c.from, c.step, c.direction, 87.7, 107.9), c.to);
    }
}

TEST(FmBand, CodesHeadingsAndStoredFrequencies) {
    // The code is the frequency times 20, so 96.5 gives 1930 and one unit is 0.05 MHz.
    EXPECT_EQ(radio::FrequencyCode(87.7), 1754);
    EXPECT_EQ(radio::FrequencyCode(96.5), 1930);
    EXPECT_EQ(radio::FrequencyCode(107.9), 2158);
    EXPECT_EQ(radio::EntryHeading(96.5), "FM  96.5 MHz");
    EXPECT_EQ(radio::EntryHeading(100), "FM  100 MHz");
    EXPECT_EQ(radio::TuningHeading(87.7, "."), "FM 87.70 MHz");
    EXPECT_EQ(radio::TuningHeading(96.05, ","), "FM 96,05 MHz");

    struct Case {
        const char* text;
        std::optional<double> mhz;
    };
    // Comma or point and outer blanks are accepted; empty, non-numeric or trailing text yields
    // nullopt, not a partial number.
    const Case cases[] = {
        {"96.5", 96.5},     {"96,5", 96.5},           {" 101.1 ", 101.1},
        {"", std::nullopt}, {"ninety", std::nullopt}, {"96.5.1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(radio::ParseFrequency(c.text), c.mhz);
    }
}

}  // namespace
