#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/runtime/Date.h"

namespace runtime {

// What the system asks of the user's regional settings. Date and time
// formats are pictures in the "M/d/yyyy", "h:mm:ss tt" form (d, dd, ddd,
// dddd, M, MM, MMM, MMMM, y, yy, yyyy, h, hh, H, HH, m, mm, s, ss, t, tt,
// 'quoted text').
struct LocaleInfo {
    std::string decimalSeparator = ".";
    std::string thousandSeparator = ",";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDate = "M/d/yyyy";
    std::string longDate = "dddd, MMMM d, yyyy";
    std::string timeFormat = "h:mm:ss tt";
    std::string am = "AM";
    std::string pm = "PM";
    std::array<std::string, 12> monthNames{"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
    std::array<std::string, 12> monthAbbrevs{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 7> dayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> dayAbbrevs{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

    // United States English, the regional settings the system was first used with.
    static LocaleInfo usEnglish();
    // A comma-decimal locale (German-style), for tests of separator handling.
    static LocaleInfo commaDecimal();
    // Read from the C library's current locale (setlocale).
    static LocaleInfo fromCLocale();
};

// The user's regional settings: the override when one is set, else those of
// the C library's locale, read once.
const LocaleInfo& userLocale();

// Replaces the user's regional settings for the lifetime of the guard.
class ScopedLocale {
public:
    explicit ScopedLocale(LocaleInfo info);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::optional<LocaleInfo> previous_;
};

// Formats a date by a picture of the form above.
std::string formatPicture(const DateParts& parts, const std::string& picture, const LocaleInfo& locale);

std::string formatShortDate(Date date, const LocaleInfo& locale = userLocale());
std::string formatLongDate(Date date, const LocaleInfo& locale = userLocale());
std::string formatLongTime(Date date, const LocaleInfo& locale = userLocale());
// Short date, a blank and the long time; a date without a time of day gives
// the date alone, a time without a date the time alone.
std::string formatGeneralDate(Date date, const LocaleInfo& locale = userLocale());

// Turns a C library date/time format ("%m/%d/%y") into a picture ("MM/dd/yy").
std::string pictureFromStrftime(const std::string& format);

}  // namespace runtime
