/*
 * Writes a date as text, either in a named format or by walking a pattern of letter tokens. Named
 * formats are matched first and go to the locale's formatters or to a fixed pattern; other text is
 * treated as a pattern. The walker copies literals, replaces tokens with date fields, and
 * remembers whether an hour came last, since "m" can mean month or minute. Some tokens hand the
 * date back to the locale's formatters for a complete date or time.
 */
#include "platform/runtime/Format.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/runtime/Convert.h"
#include "platform/runtime/DateFields.h"

namespace runtime {

namespace {

using detail::twoDigits;

char lower(char c) {
    // tolower is undefined for negative values, which a plain char above 0x7F may have, hence the
    // cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool startsWithNoCase(std::string_view text, size_t at, std::string_view word) {
    // `at` must not exceed text.size(), or the unsigned subtraction wraps.
    return text.size() - at >= word.size() && equalsIgnoreCase(text.substr(at, word.size()), word);
}

// The morning/afternoon tokens, longest first so "AMPM" is not read as "A".
constexpr std::string_view kMarkers[] = {"AMPM", "AM/PM", "A/P"};

// The returned length also tells the caller which marker matched: 4, 5 or 3; 0 means none.
size_t markerAt(std::string_view format, size_t at) {
    for (std::string_view m : kMarkers) {
        if (startsWithNoCase(format, at, m)) {
            return m.size();
        }
    }
    return 0;
}

// Whether the format asks for the 12-hour clock (outside literal text).
bool hasMarker(std::string_view format) {
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '"') {
            // Quoted and escaped text is skipped by the same rules as in userFormat, so an "AM/PM"
            // inside a literal does not switch the clock.
            size_t end = format.find('"', i + 1);
            i = end == std::string_view::npos ? format.size() : end;
        } else if (format[i] == '\\') {
            ++i;
        } else if (markerAt(format, i) != 0) {
            return true;
        }
    }
    return false;
}

size_t runOf(std::string_view format, size_t at) {
    const char c = lower(format[at]);
    size_t n = 0;
    // Letter case is ignored, so "Mm" is one run of two.
    while (at + n < format.size() && lower(format[at + n]) == c) {
        ++n;
    }
    return n;
}

// Whether the next date/time token after `at` is a seconds token.
bool secondsFollow(std::string_view format, size_t at) {
    for (size_t i = at; i < format.size(); ++i) {
        char c = lower(format[i]);
        if (c == 's') {
            return true;
        }
        // Separators are passed over, but another letter or a literal ends the search: "mm:ss"
        // finds seconds, "mm/dd ss" does not.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '"' || c == '\\') {
            return false;
        }
    }
    return false;
}

int dayOfYear(const DateParts& p) {
    const double jan1 = Date::fromParts(p.year, 1, 1).serial();
    const double day = Date::fromParts(p.year, p.month, p.day).serial();
    // Both serials are midnights, so their difference is a whole number of days; 1 February gives
    // 31 + 1 = 32.
    return int(std::lround(day - jan1)) + 1;
}

std::string userFormat(Date date, std::string_view format, const LocaleInfo& locale) {
    const DateParts p = date.parts();
    // Settled before the walk, because the hour usually comes ahead of the marker that changes it.
    const bool twelveHour = hasMarker(format);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour = twelveHour ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;
    std::string out;
    bool afterHour = false;  // the last token was an hour, so "m" means minutes
    size_t i = 0;
    while (i < format.size()) {
        const char raw = format[i];
        if (raw == '"') {
            size_t end = format.find('"', i + 1);
            if (end == std::string_view::npos) {
                // Without a closing quote, the rest of the format is literal.
                end = format.size();
            }
            out += format.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (raw == '\\') {
            if (i + 1 < format.size()) {
                out += format[i + 1];
            }
            // A lone backslash at the end writes nothing, and stepping past the end just stops the
            // loop.
            i += 2;
            continue;
        }
        // Must come before the letter tokens, or the "m" of a marker would be read as a month.
        // Markers and literals skip the update of afterHour at the bottom.
        if (size_t m = markerAt(format, i); m != 0) {
            const bool morning = p.hour < 12;
            // Only "AMPM" uses the locale's words; the other two copy their text from the format.
            if (m == 4) {
                out += morning ? locale.am : locale.pm;
            } else {
                // "AM/PM" or "am/pm", "A/P" or "a/p": the spelling of the chosen half.
                const size_t half = morning ? 0 : (m == 5 ? 3 : 2);
                // At 15:00, "am/pm" gives "pm" and "A/P" gives "P".
                out += format.substr(i + half, m == 5 ? 2 : 1);
            }
            i += m;
            continue;
        }
        const char c = lower(raw);
        // A letter takes its whole run, and each case then cuts n to what it uses. The remainder
        // is read as a new token, so seven d's are a long date followed by a day number.
        size_t n = std::isalpha(static_cast<unsigned char>(raw)) ? runOf(format, i) : 1;
        bool hourToken = false;
        switch (c) {
            case ':':
                out += locale.timeSeparator;
                break;
            case '/':
                out += locale.dateSeparator;
                break;
            case 'c':
                n = 1;
                out += formatGeneralDate(date, locale);
                break;
            case 'd':
                n = std::min<size_t>(n, 6);
                if (n == 1) {
                    out += std::to_string(p.day);
                } else if (n == 2) {
                    out += twoDigits(p.day);
                } else if (n == 3) {
                    out += locale.dayAbbrevs[size_t(p.dayOfWeek)];
                } else if (n == 4) {
                    out += locale.dayNames[size_t(p.dayOfWeek)];
                } else if (n == 5) {
                    out += formatShortDate(date, locale);
                } else {
                    out += formatLongDate(date, locale);
                }
                break;
            case 'w':
                n = std::min<size_t>(n, 2);
                if (n == 1) {
                    out += std::to_string(p.dayOfWeek + 1);
                } else {
                    const int jan1Weekday = Date::fromParts(p.year, 1, 1).parts().dayOfWeek;
                    // Weeks start on Sunday and week 1 holds 1 January. In 2005, 1 January was a
                    // Saturday (6), so it gives 6 / 7 + 1 = 1, and 2 January gives 7 / 7 + 1 = 2.
                    out += std::to_string((dayOfYear(p) - 1 + jan1Weekday) / 7 + 1);
                }
                break;
            case 'm':
                n = std::min<size_t>(n, 4);
                // One or two m's are minutes after an hour or before seconds, as in "hh:mm" and
                // "mm:ss"; in "dd/mm" they are the month. Three or more are the month in any
                // position.
                if (n <= 2 && (afterHour || secondsFollow(format, i + n))) {
                    out += n == 1 ? std::to_string(p.minute) : twoDigits(p.minute);
                } else if (n == 1) {
                    out += std::to_string(p.month);
                } else if (n == 2) {
                    out += twoDigits(p.month);
                } else if (n == 3) {
                    out += locale.monthAbbrevs[size_t(p.month - 1)];
                } else {
                    out += locale.monthNames[size_t(p.month - 1)];
                }
                break;
            case 'q':
                n = 1;
                out += std::to_string((p.month - 1) / 3 + 1);
                break;
            case 'y':
                if (n >= 4) {
                    n = 4;
                    out += std::to_string(p.year);
                } else if (n >= 2) {
                    // Three y's use two for the short year, and the third then gives the day of
                    // the year.
                    n = 2;
                    out += twoDigits(p.year % 100);
                } else {
                    out += std::to_string(dayOfYear(p));
                }
                break;
            case 'h':
                n = std::min<size_t>(n, 2);
                out += n == 1 ? std::to_string(hour) : twoDigits(hour);
                hourToken = true;
                break;
            case 'n':
                n = std::min<size_t>(n, 2);
                out += n == 1 ? std::to_string(p.minute) : twoDigits(p.minute);
                break;
            case 's':
                n = std::min<size_t>(n, 2);
                out += n == 1 ? std::to_string(p.second) : twoDigits(p.second);
                break;
            case 't':
                if (n >= 5) {
                    n = 5;
                    out += formatLongTime(date, locale);
                } else {
                    // Fewer than five t's have no meaning as a token and are copied as they stand.
                    out.append(n, raw);
                }
                break;
            default:
                out.append(format.substr(i, n));
                break;
        }
        // Punctuation leaves afterHour alone, so the colon in "h:m" does not break the link
        // between hour and minute.
        if (std::isalpha(static_cast<unsigned char>(raw))) {
            afterHour = hourToken;
        }
        i += n;
    }
    return out;
}

}  // namespace

std::string Format(Date date, const std::string& format, const LocaleInfo& locale) {
    const std::string_view f = trimBlanks(format);
    // The names must be tested before the pattern walk, which would read the letters of "Short
    // Date" as tokens. A blank format counts as the general date.
    if (f.empty() || equalsIgnoreCase(f, "General Date")) {
        return formatGeneralDate(date, locale);
    }
    if (equalsIgnoreCase(f, "Long Date")) {
        return formatLongDate(date, locale);
    }
    if (equalsIgnoreCase(f, "Medium Date")) {
        return userFormat(date, "dd-mmm-yy", locale);
    }
    if (equalsIgnoreCase(f, "Short Date")) {
        return formatShortDate(date, locale);
    }
    if (equalsIgnoreCase(f, "Long Time")) {
        return formatLongTime(date, locale);
    }
    if (equalsIgnoreCase(f, "Medium Time")) {
        return userFormat(date, "hh:nn AMPM", locale);
    }
    if (equalsIgnoreCase(f, "Short Time")) {
        return userFormat(date, "hh:nn", locale);
    }
    // The untrimmed format is passed on, so blanks at either end of a pattern appear in the
    // result.
    return userFormat(date, format, locale);
}

}  // namespace runtime
