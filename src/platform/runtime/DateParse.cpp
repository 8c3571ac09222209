/*
 * Turns text into a serial date by trying three readings in turn: a time alone, a date alone, then
 * a date and a time split at the first blank. Both kinds of part are cut into small numbers by the
 * same splitter and then range-checked. The locale supplies extra separators, the day-half markers
 * and the field order. Failure at any stage is an empty result, not an exception.
 */
#include "platform/runtime/DateParse.h"

#include <string>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/DateFields.h"
#include "platform/runtime/Locale.h"

namespace runtime {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits "12/31/2005" style text into numbers; nullopt when other characters appear.
std::optional<std::vector<int>> numbersSeparatedBy(std::string_view s, std::string_view separators) {
    // Separators are a set of characters and may be mixed. Empty text gives an empty list, not
    // nullopt, so callers must check the count.
    std::vector<int> out;
    size_t i = 0;
    while (i < s.size()) {
        if (!isDigit(s[i])) {
            return std::nullopt;
        }
        int v = 0;
        size_t digits = 0;
        while (i < s.size() && isDigit(s[i])) {
            // At most four digits per number, which also keeps v from overflowing.
            if (++digits > 4) {
                return std::nullopt;
            }
            v = v * 10 + (s[i] - '0');
            ++i;
        }
        out.push_back(v);
        if (i < s.size()) {
            if (separators.find(s[i]) == std::string_view::npos) {
                return std::nullopt;
            }
            ++i;
            // A trailing separator is refused here; a doubled one fails the digit test on the next
            // turn.
            if (i == s.size()) {
                return std::nullopt;
            }
        }
    }
    return out;
}

bool validDay(int y, int m, int d) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) {
        return false;
    }
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int max = days[m - 1] + (m == 2 && leap ? 1 : 0);
    return d <= max;
}

std::optional<double> parseTimePart(std::string_view s, const LocaleInfo& locale) {
    std::string_view t = trimBlanks(s);
    // A trailing AM/PM marker, with or without a blank before it.
    int half = 0;  // 0 none, 1 am, 2 pm
    auto stripMarker = [&](std::string_view marker, int which) {
        if (!marker.empty() && t.size() >= marker.size() &&
            equalsIgnoreCase(t.substr(t.size() - marker.size()), marker)) {
            t = trimBlanks(t.substr(0, t.size() - marker.size()));
            half = which;
            return true;
        }
        return false;
    };
    // The || chain stops at the first marker that matches, so only one is stripped. The locale's
    // own markers go first, and an empty one is skipped.
    stripMarker(locale.am, 1) || stripMarker(locale.pm, 2) || stripMarker("AM", 1) || stripMarker("PM", 2) ||
        stripMarker("A", 1) || stripMarker("P", 2);
    std::string separators = ":" + locale.timeSeparator;
    auto parts = numbersSeparatedBy(t, separators);
    if (!parts || parts->empty() || parts->size() > 3) {
        return std::nullopt;
    }
    if (parts->size() == 1 && half == 0) {
        return std::nullopt;  // a bare number is not a time
    }
    int h = (*parts)[0];
    int m = parts->size() > 1 ? (*parts)[1] : 0;
    int sec = parts->size() > 2 ? (*parts)[2] : 0;
    if (half != 0) {
        if (h < 1 || h > 12) {
            return std::nullopt;
        }
        // 12 AM becomes 0 and 12 PM becomes 12; 2 PM becomes 14.
        h = h % 12 + (half == 2 ? 12 : 0);
    }
    if (h > 23 || m > 59 || sec > 59) {
        return std::nullopt;
    }
    return (h * 3600.0 + m * 60.0 + sec) / 86400.0;
}

std::optional<double> parseDatePart(std::string_view s, const LocaleInfo& locale) {
    // The three common separators are accepted in every locale, besides its own.
    std::string separators = "/-." + locale.dateSeparator;
    auto parts = numbersSeparatedBy(trimBlanks(s), separators);
    if (!parts || parts->size() != 3) {
        return std::nullopt;
    }
    // Order of the fields as the short date gives them.
    int y, m, d;
    switch (detail::dateOrderOf(locale.shortDate)) {
        case detail::DateOrder::YearMonthDay:
            y = (*parts)[0];
            m = (*parts)[1];
            d = (*parts)[2];
            break;
        case detail::DateOrder::DayMonthYear:
            d = (*parts)[0];
            m = (*parts)[1];
            y = (*parts)[2];
            break;
        default:
            m = (*parts)[0];
            d = (*parts)[1];
            y = (*parts)[2];
            break;
    }
    if (y < 100) {
        // 29 becomes 2029 and 30 becomes 1930. This must precede validDay, whose leap-year test
        // needs the full year.
        y += y < 30 ? 2000 : 1900;
    }
    if (!validDay(y, m, d)) {
        return std::nullopt;
    }
    return Date::fromParts(y, m, d).serial();
}

}  // namespace

std::optional<Date> parseDate(std::string_view text, const LocaleInfo& locale) {
    std::string_view s = trimBlanks(text);
    if (s.empty()) {
        return std::nullopt;
    }
    // The whole text is tried first because a time may itself contain a blank, as in "8:00:00 AM".
    // Text that fits both forms is read as a time.
    if (auto t = parseTimePart(s, locale)) {
        return Date(*t);
    }
    if (auto d = parseDatePart(s, locale)) {
        return Date(*d);
    }
    // Only the first blank splits, so in "3/7/2005 2:05:09 PM" the blank before the marker stays
    // with the time.
    size_t blank = s.find(' ');
    if (blank != std::string_view::npos) {
        auto d = parseDatePart(s.substr(0, blank), locale);
        auto t = parseTimePart(s.substr(blank + 1), locale);
        if (d && t) {
            return Date(*d + *t);
        }
    }
    return std::nullopt;
}

}  // namespace runtime
