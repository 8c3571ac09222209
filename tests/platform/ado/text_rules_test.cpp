/*
 * Pins down the text and date rules the database layer compares by: case-blind ordering, LIKE
 * matching, and dates kept as text. Tables of cases feed compareText and likeMatch directly,
 * without a database. The date checks turn differently written stamps into one canonical form and
 * compare them by the moment they mean.
 */
#include <gtest/gtest.h>

#include "platform/ado/TextRules.h"
#include "platform/runtime/Locale.h"

TEST(TextRules, CompareIgnoresLetterCaseBeyondAscii) {
    struct Case {
        const char* a;
        const char* b;
        // Only the sign of the result is promised, not its size.
        int sign;
    } cases[] = {
        {"Rock", "ROCK", 0},
        {"Ärzte", "ärzte", 0},
        {"ÉCOLE", "école", 0},
        {"ŁÓDŹ", "łódź", 0},
        {"ΑΒΓ", "αβγ", 0},
        {"ДЕТИ", "дети", 0},
        {"abc", "abd", -1},
        {"abc", "ab", 1},
        {"", "", 0},
        {"a", "B", -1},
        {"\xff", "\xff", 0},
        {"\xfe", "\xff", -1},
        // A common start that ends inside a character, or at a broken one.
        {"ab\xc3\xa9", "ab\xc3\xa8", 1},
        {"Artist \xc3\x89", "ARTIST \xc3\xa9", 0},
        {"x\xc3", "x\xc3\xa9", 1},
        {"x\xc3Z", "x\xc3\xa9", 1},
        {"Band 12", "Band 12 ", -1},
        {"same", "same", 0},
    };
    for (const auto& c : cases) {
        int r = ado::compareText(c.a, c.b);
        // Reduces the result to -1, 0 or 1: a result of 5 gives 1 - 0 = 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

// A pattern has to cover the whole text, so an empty one matches only empty text. The underscore
// stands for one character, not one byte: in "äbc" it takes both bytes of the ä.
TEST(TextRules, LikeWildcardsAndCase) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"%rock%", "Hard ROCK Cafe", true},
        {"%ärzte%", "DIE ÄRZTE", true},
        {"Rock/%", "rock/band/", true},
        {"Rock/%", "Rockabilly/", false},
        {"_b_", "äbc", true},
        {"_b_", "abcd", false},
        {"%", "", true},
        {"", "", true},
        {"", "a", false},
        {"a%b%c", "aXXbYYc", true},
        {"a%b%c", "aXXcYYb", false},
        {"%%%x", "abcx", true},
        {"Don\"t%", "don\"t stop", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ado::likeMatch(c.pattern, c.text), c.match) << c.pattern << " ~ " << c.text;
    }
    // With '!' as the escape character, "!%" means a plain percent sign, so "1000" no longer fits.
    EXPECT_TRUE(ado::likeMatch("100!%", "100%", U'!'));
    EXPECT_FALSE(ado::likeMatch("100!%", "1000", U'!'));
}

TEST(TextRules, StoredDatesFromBothWritersOrderAsDates) {
    runtime::ScopedLocale us(runtime::LocaleInfo::usEnglish());
    auto d = ado::parseStoredDate("7/4/2005 13:5:9");
    ASSERT_TRUE(d);
    EXPECT_EQ(ado::canonicalDateText(*d), "2005-07-04 13:05:09");
    // The front end's regional text of the same instant is the same date.
    EXPECT_EQ(ado::compareDateText("7/4/2005 13:5:9", "7/4/2005 1:05:09 PM"), 0);
    EXPECT_EQ(ado::compareDateText("2005-07-04 13:05:09", "7/4/2005 1:05:09 PM"), 0);
    // Dates, not texts: 10/1 comes after 9/30.
    EXPECT_GT(ado::compareDateText("10/1/2005 0:0:0", "9/30/2005 23:59:59"), 0);
    // Text that is no date still gets a place in the order, before the real date.
    EXPECT_LT(ado::compareDateText("not a date", "1/1/2000 0:0:0"), 0);
    // Month 13 and day 45 are refused, not carried over into the next year.
    EXPECT_FALSE(ado::parseStoredDate("13/45/2005 1:2:3").has_value());
}
