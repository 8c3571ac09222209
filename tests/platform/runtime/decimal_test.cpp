/*
 * Tests a decimal number that keeps its digits exactly, from parse through toString, rounding and
 * comparison. Text that is malformed or too large gives an empty result, while surplus decimals
 * are rounded.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Decimal.h"

using runtime::Decimal;

TEST(Decimal, ParsesExactlyAndPrintsWithoutTrailingZeros) {
    struct Case {
        const char* text;
        const char* printed;
    } cases[] = {
        {"87.70", "87.7"},    {"-0.05", "-0.05"},
        {"100", "100"},       {"0", "0"},
        {"1.5E2", "150"},     {"25e-3", "0.025"},
        {"0.0001", "0.0001"}, {"79228162514264337593543950335", "79228162514264337593543950335"},
    };
    for (const auto& c : cases) {
        auto d = Decimal::parse(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->toString(), c.printed) << c.text;
    }
    EXPECT_EQ(Decimal::parse("96.5")->toString(","), "96,5");
}

TEST(Decimal, RejectsWhatDoesNotFit) {
    // One above the largest value accepted in the test before, 2^96 - 1.
    EXPECT_FALSE(Decimal::parse("79228162514264337593543950336"));
    EXPECT_FALSE(Decimal::parse("1E30"));
    EXPECT_FALSE(Decimal::parse("abc"));
    EXPECT_FALSE(Decimal::parse(""));
    EXPECT_FALSE(Decimal::parse("1.2.3"));
}

TEST(Decimal, RoundsExcessDigitsAndWholeNumbersHalfToEven) {
    auto d = Decimal::parse("0.12345678901234567890123456785");
    ASSERT_TRUE(d);
    // The input has 29 decimals and 28 are kept. The dropped 5 is an exact tie, so the even 8
    // before it stays.
    EXPECT_EQ(d->toString(), "0.1234567890123456789012345678");
    EXPECT_EQ(Decimal::parse("2.5")->roundToInteger(), 2);
    EXPECT_EQ(Decimal::parse("3.5")->roundToInteger(), 4);
    EXPECT_EQ(Decimal::parse("-2.51")->roundToInteger(), -3);
    // 1.50 and 1.5 are equal although they were written with different scales.
    EXPECT_EQ(*Decimal::parse("1.50"), *Decimal::parse("1.5"));
    EXPECT_DOUBLE_EQ(Decimal::parse("96.5")->toDouble(), 96.5);
}
