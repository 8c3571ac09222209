/*
 * Pins down the Format function for dates: named formats, clock and date tokens, literal text and
 * locale separators. The tests are mostly tables that pass a fixed moment, a format string and a
 * LocaleInfo and compare the text, with the format printed on failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Format.h"

using namespace runtime;

namespace {

struct FormatCase {
    const char* format;
    const char* expected;
};

// Monday 7 March 2005, 14:05:09 and 09:03:04 in the morning.
const Date kAfternoon = Date::fromParts(2005, 3, 7, 14, 5, 9);
const Date kMorning = Date::fromParts(2005, 3, 7, 9, 3, 4);

TEST(Format, NamedFormatsFollowTheLocale) {
    const LocaleInfo us = LocaleInfo::usEnglish();
    // Names are matched without regard to letter case, and an empty format means General Date.
    const FormatCase cases[] = {
        {"Long Date", "Monday, March 7, 2005"},
        {"long date", "Monday, March 7, 2005"},
        {"Short Date", "3/7/2005"},
        {"Medium Date", "07-Mar-05"},
        {"Long Time", "2:05:09 PM"},
        {"Medium Time", "02:05 PM"},
        {"Short Time", "14:05"},
        {"General Date", "3/7/2005 2:05:09 PM"},
        {"", "3/7/2005 2:05:09 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(kAfternoon, c.format, us), c.expected) << c.format;
    }
    const LocaleInfo de = LocaleInfo::commaDecimal();
    EXPECT_EQ(Format(kAfternoon, "Long Date", de), "Monday, 7. March 2005");
    EXPECT_EQ(Format(kAfternoon, "Short Date", de), "07.03.2005");
}

TEST(Format, ClockTokens) {
    const LocaleInfo us = LocaleInfo::usEnglish();
    struct TimeCase {
        Date date;
        const char* format;
        const char* expected;
    };
    // A marker such as AMPM or a/p switches the hour to the 12-hour clock: 14:05 is "2:05 PM" with
    // it and "14:05" without. Half past midnight then shows as 12:30 AM. The case of am/pm in the
    // format carries over to the output.
    const TimeCase cases[] = {
        {kAfternoon, "h:mm AMPM", "2:05 PM"},
        {kMorning, "h:mm AMPM", "9:03 AM"},
        {Date::fromParts(2005, 3, 7, 0, 30, 0), "h:mm AMPM", "12:30 AM"},
        {Date::fromParts(2005, 3, 7, 12, 0, 0), "hh:mm AMPM", "12:00 PM"},
        {kAfternoon, "hh:mm", "14:05"},
        {kAfternoon, "HH:MM:SS", "14:05:09"},
        {kAfternoon, "h:mm am/pm", "2:05 pm"},
        {kMorning, "h:mm AM/PM", "9:03 AM"},
        {kAfternoon, "h:nn a/p", "2:05 p"},
        {kMorning, "h A/P", "9 A"},
        {kAfternoon, "ttttt", "2:05:09 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.date, c.format, us), c.expected) << c.format;
    }
}

TEST(Format, DateTokensAndLiterals) {
    const LocaleInfo us = LocaleInfo::usEnglish();
    // m is the month in dd/mm/yyyy but the minute in mm:ss, so its meaning depends on its
    // neighbours. For "w ww q y", Monday is day 2 of a week starting on Sunday, and March 7 is day
    // 31 + 28 + 7 = 66. Quotes and backslashes keep letters literal, and e is no token, so it is
    // copied.
    const FormatCase cases[] = {
        {"d/m/yy", "7/3/05"},
        {"dd/mm/yyyy", "07/03/2005"},
        {"YYYY-MM-DD", "2005-03-07"},
        {"ddd, mmm d", "Mon, Mar 7"},
        {"dddd mmmm", "Monday March"},
        {"ddddd", "3/7/2005"},
        {"dddddd", "Monday, March 7, 2005"},
        {"mm:ss", "05:09"},
        {"w ww q y", "2 11 1 66"},
        {"\"Today is\" dddd", "Today is Monday"},
        {"\\d\\a\\y d", "day 7"},
        {"d-e", "7-e"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(kAfternoon, c.format, us), c.expected) << c.format;
    }
}

TEST(Format, SeparatorsComeFromTheLocale) {
    LocaleInfo l = LocaleInfo::usEnglish();
    l.timeSeparator = ".";
    l.dateSeparator = "-";
    l.am = "vorm.";
    l.pm = "nachm.";
    // The ':' and '/' in a format are placeholders that the locale's own separators replace.
    EXPECT_EQ(Format(kAfternoon, "h:mm AMPM", l), "2.05 nachm.");
    EXPECT_EQ(Format(kAfternoon, "d/m/yyyy", l), "7-3-2005");
    l.pm.clear();
    // An empty pm text still selects the 12-hour clock, and the blank before it stays.
    EXPECT_EQ(Format(kAfternoon, "h:mm AMPM", l), "2.05 ");
}

}  // namespace
