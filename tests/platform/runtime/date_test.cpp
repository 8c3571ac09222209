/*
 * Covers the date serial, its display in a locale and its parsing from text. A Date is a count of
 * days whose fraction is the time of day, and fromParts and parts convert to and from calendar
 * fields. The formatting and parsing tests hand in a LocaleInfo, which decides field order,
 * separators and the 12- or 24-hour clock.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Date.h"
#include "platform/runtime/DateParse.h"
#include "platform/runtime/Locale.h"

using namespace runtime;

TEST(Date, SerialsCountDaysFrom30December1899) {
    EXPECT_DOUBLE_EQ(Date::fromParts(1899, 12, 30).serial(), 0.0);
    EXPECT_DOUBLE_EQ(Date::fromParts(1900, 1, 1).serial(), 2.0);
    // Noon is half a day, hence the .5 after 38418 whole days.
    EXPECT_DOUBLE_EQ(Date::fromParts(2005, 3, 7, 12, 0, 0).serial(), 38418.5);
    DateParts p = Date::fromParts(2024, 2, 29, 23, 59, 59).parts();
    EXPECT_EQ(p.year, 2024);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 23);
    EXPECT_EQ(p.minute, 59);
    EXPECT_EQ(p.second, 59);
    EXPECT_EQ(p.dayOfWeek, 4);  // a Thursday
}

TEST(Locale, FormatsTheGeneralDateOfTheLog) {
    LocaleInfo us = LocaleInfo::usEnglish();
    Date d = Date::fromParts(2005, 3, 7, 14, 5, 9);
    EXPECT_EQ(formatGeneralDate(d, us), "3/7/2005 2:05:09 PM");
    EXPECT_EQ(formatShortDate(d, us), "3/7/2005");
    EXPECT_EQ(formatLongDate(d, us), "Monday, March 7, 2005");
    // A time of midnight is left out of the general date. On the next line day zero is left out
    // instead, so Date(0.5) shows just 12:00:00 PM.
    EXPECT_EQ(formatGeneralDate(Date::fromParts(2005, 3, 7), us), "3/7/2005");
    EXPECT_EQ(formatGeneralDate(Date(0.5), us), "12:00:00 PM");
    LocaleInfo de = LocaleInfo::commaDecimal();
    EXPECT_EQ(formatGeneralDate(d, de), "07.03.2005 14:05:09");
}

TEST(Locale, PicturesFromTheCLibrary) {
    EXPECT_EQ(pictureFromStrftime("%m/%d/%y"), "MM/dd/yy");
    EXPECT_EQ(pictureFromStrftime("%H:%M:%S"), "HH:mm:ss");
    EXPECT_EQ(pictureFromStrftime("%r"), "hh:mm:ss tt");
    EXPECT_EQ(pictureFromStrftime("%d.%m.%Y"), "dd.MM.yyyy");
    EXPECT_EQ(pictureFromStrftime("%Y年%m月"), "yyyy年MM月");
    // %Z has no counterpart in a picture and yields nothing, but the blanks on both sides stay,
    // hence the two before yyyy.
    EXPECT_EQ(pictureFromStrftime("%a %b %e %H:%M:%S %Z %Y"), "ddd MMM d HH:mm:ss  yyyy");
    LocaleInfo c = LocaleInfo::fromCLocale();
    EXPECT_FALSE(c.decimalSeparator.empty());
    EXPECT_FALSE(c.shortDate.empty());
    EXPECT_EQ(c.timeSeparator, ":");
}

TEST(DateParse, ReadsTheStoredTimesAndDates) {
    LocaleInfo us = LocaleInfo::usEnglish();
    // An hour above 12 cannot go with PM, and February 30 is rejected instead of rolling over into
    // March. A bare "42" is not taken as a serial, though it is a valid number.
    struct Case {
        const char* text;
        std::optional<double> serial;
    } cases[] = {
        {"8:00:00 AM", 8.0 / 24},
        {"9:00:00 PM", 21.0 / 24},
        {"12:00:00 AM", 0.0},
        {"12:30 PM", 12.5 / 24},
        {"21:00", 21.0 / 24},
        {"9pm", 21.0 / 24},
        {"3/7/2005", Date::fromParts(2005, 3, 7).serial()},
        {"3/7/05", Date::fromParts(2005, 3, 7).serial()},
        {"3/7/2005 2:05:09 PM", Date::fromParts(2005, 3, 7, 14, 5, 9).serial()},
        {"25:00", std::nullopt},
        {"13:00 PM", std::nullopt},
        {"2/30/2005", std::nullopt},
        {"eight", std::nullopt},
        {"", std::nullopt},
        {"42", std::nullopt},
    };
    for (const auto& c : cases) {
        auto d = parseDate(c.text, us);
        if (!c.serial) {
            EXPECT_FALSE(d) << c.text;
            continue;
        }
        ASSERT_TRUE(d) << c.text;
        // Fractions such as 8/24 have no exact double, so the serials are compared within 1e-9
        // day, less than a tenth of a millisecond.
        EXPECT_NEAR(d->serial(), *c.serial, 1e-9) << c.text;
    }
    // This locale puts the day first, so 07.03 is 7 March and not July 3.
    EXPECT_NEAR(parseDate("07.03.2005", LocaleInfo::commaDecimal())->serial(),
                Date::fromParts(2005, 3, 7).serial(), 1e-9);
}
