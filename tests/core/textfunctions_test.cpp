/*
 * Table-driven checks of three small helpers: seconds to a minutes-and-seconds text, key code to
 * key name, and whether a list has a first element.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/textfunctions.h"

TEST(SetTimeFormat, MinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Minutes are not split into hours: 3725 is 62 * 60 + 5, so 62:05. Rounding comes before the
    // split, so 59.6 becomes 60 and reads 1:00, not 0:60. Negative, NaN and huge values fall back
    // to 0:00.
    const Case cases[] = {{0, "0:00"},    {5, "0:05"},    {59, "0:59"},
                          {75, "1:15"},   {600, "10:00"}, {3725, "62:05"},
                          {59.6, "1:00"}, {-1, "0:00"},   {std::numeric_limits<double>::quiet_NaN(), "0:00"},
                          {1e300, "0:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(core::SetTimeFormat(c.seconds), c.text) << c.seconds;
    }
}

TEST(KeyCodeToName, TheKeyNameTable) {
    struct Case {
        int16_t code;
        const char* name;
    };
    // The numbers are key codes, not characters: 37 is the left arrow, not a percent sign.
    const Case cases[] = {{65, "A"},
                          {90, "Z"},
                          {48, "0"},
                          {57, "9"},
                          {112, "F1"},
                          {123, "F12"},
                          {124, "No Key"},
                          {97, "No Key"},
                          {13, "Enter"},
                          {220, "\\"},
                          {37, "Left Arrow"},
                          {106, "* [Num Pad]"},
                          {109, "- [Num Pad]"},
                          {145, "Scr Lock"},
                          {0, "No Key"},
                          {-1, "No Key"}};
    for (const auto& c : cases) {
        EXPECT_EQ(core::KeyCodeToName(c.code), c.name) << c.code;
    }
}

// An empty string still counts as an item.
TEST(ArrayHasItems, ElementZero) {
    EXPECT_FALSE(core::ArrayHasItems({}));
    EXPECT_TRUE(core::ArrayHasItems({""}));
}
