/*
 * Tests how a Variant converts between text, numbers, booleans, dates, decimals and arrays. The
 * conversions take no locale argument, so each test first puts a ScopedLocale in place, and
 * failures arrive as an Error whose number is checked.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Error.h"
#include "platform/runtime/Locale.h"
#include "platform/runtime/Variant.h"

using namespace runtime;

namespace {

// Returns 0 when nothing was thrown, so a check for 13 or 6 also proves that the call failed.
int32_t errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(Variant, ConvertsTextThroughTheUserLocale) {
    ScopedLocale de(LocaleInfo::commaDecimal());
    EXPECT_DOUBLE_EQ(Variant("1,5").toDouble(), 1.5);
    EXPECT_EQ(Variant(1.5).toString(), "1,5");
    // The comma is read as the decimal point, and the tie 2.5 goes to the even 2.
    EXPECT_EQ(Variant(std::string("2,5")).toInteger(), 2);
    EXPECT_EQ(Variant(Date::fromParts(2005, 3, 7, 14, 5, 9)).toString(), "07.03.2005 14:05:09");
}

TEST(Variant, ConversionsAndTheirErrors) {
    ScopedLocale us(LocaleInfo::usEnglish());
    EXPECT_EQ(Variant().toString(), "");
    EXPECT_EQ(Variant().toLong(), 0);
    EXPECT_EQ(Variant(true).toString(), "True");
    // True counts as -1 in arithmetic, not as 1.
    EXPECT_EQ(Variant(true).toInteger(), -1);
    EXPECT_EQ(Variant(int16_t{38}).toString(), "38");
    EXPECT_EQ(Variant("0").toDouble(), 0.0);
    EXPECT_TRUE(Variant("true").toBoolean());
    EXPECT_EQ(Variant(float{0.2f}).toString(), "0.2");
    EXPECT_EQ(Variant(*Decimal::parse("96.5")).toString(), "96.5");
    EXPECT_EQ(Variant(*Decimal::parse("2.5")).toInteger(), 2);
    // 13 reports a value that cannot be converted at all; 6, below, a number too large for the
    // target type.
    EXPECT_EQ(errorNumber([] { Variant("abc").toLong(); }), 13);
    EXPECT_EQ(errorNumber([] { Variant("yes").toBoolean(); }), 13);
    EXPECT_EQ(errorNumber([] { Variant(int32_t{70000}).toInteger(); }), 6);
    EXPECT_EQ(errorNumber([] { Variant(std::vector<std::string>{"a"}).toString(); }), 13);
    EXPECT_EQ(Variant(std::vector<std::string>{"MP3", "OGG"}).toStringArray().size(), 2u);
    // 8 of 24 hours is a third of a day.
    EXPECT_NEAR(Variant("8:00:00 AM").toDate().serial(), 1.0 / 3, 1e-9);
    EXPECT_EQ(errorNumber([] { Variant("soon").toDate(); }), 13);
    EXPECT_TRUE(Variant("12").isNumeric());
    EXPECT_FALSE(Variant("x").isNumeric());
}
