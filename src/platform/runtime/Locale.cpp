/*
 * Turns dates into text by pictures such as "M/d/yyyy" and supplies the regional settings that
 * hold those pictures. fromCLocale reads the C library's strftime formats, has pictureFromStrftime
 * rewrite them as pictures, then derives the separators and the long date from the results.
 * userLocale hands out one cached copy of these settings unless a ScopedLocale has filled the
 * shared override slot. The short, long and general date functions choose a picture and leave its
 * expansion to formatPicture. The slot has no lock, so an override must not start or end while
 * another thread reads the settings.
 */
#include "platform/runtime/Locale.h"

#include <langinfo.h>

#include <cctype>
#include <cstdio>

#include "platform/runtime/DateFields.h"

namespace runtime {

namespace detail {

// Pads to at least two digits but cuts nothing: 5 gives "05" and 123 gives "123".
std::string twoDigits(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Compares where the first d, M and y stand; only capital M counts, since small m means minutes.
// An absent letter gives npos, the largest size_t, and so ranks last. "dd.MM.yyyy" has d at 0 and
// M at 3, hence day first; "M/d/yyyy" passes neither test and takes the month-first default.
DateOrder dateOrderOf(std::string_view shortDate) {
    size_t dPos = shortDate.find('d');
    size_t mPos = shortDate.find('M');
    size_t yPos = shortDate.find('y');
    if (yPos != std::string_view::npos && yPos < mPos && yPos < dPos) {
        return DateOrder::YearMonthDay;
    }
    if (dPos != std::string_view::npos && dPos < mPos) {
        return DateOrder::DayMonthYear;
    }
    return DateOrder::MonthDayYear;
}

}  // namespace detail

namespace {

using detail::twoDigits;

// An empty slot means no override. As a local static it is built on first use, so it is ready even
// for calls made during static initialization.
std::optional<LocaleInfo>& overrideSlot() {
    static std::optional<LocaleInfo> slot;
    return slot;
}

// "dd.MM.yyyy" gives "."; a picture of nothing but letters, digits, quotes and blanks gives the
// fallback.
std::string firstSeparator(const std::string& picture, const std::string& fallback) {
    for (char c : picture) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '\'' && c != ' ') {
            return std::string(1, c);
        }
    }
    return fallback;
}

}  // namespace

LocaleInfo LocaleInfo::usEnglish() {
    return LocaleInfo{};
}

LocaleInfo LocaleInfo::commaDecimal() {
    LocaleInfo l;
    l.decimalSeparator = ",";
    l.thousandSeparator = ".";
    l.dateSeparator = ".";
    l.shortDate = "dd.MM.yyyy";
    l.longDate = "dddd, d. MMMM yyyy";
    l.timeFormat = "HH:mm:ss";
    return l;
}

// Collects plain characters in literal and writes them out just before the next token. A dropped
// field does not flush, so the text on both sides of it joins up. "%d de %B" becomes "dd' de
// 'MMMM".
std::string pictureFromStrftime(const std::string& format) {
    std::string out;
    std::string literal;
    auto flushLiteral = [&] {
        if (literal.empty()) {
            return;
        }
        // Letters need quotes because formatPicture would read the d in " de " as a day token;
        // punctuation and blanks stand for themselves there.
        bool needsQuotes = false;
        for (char c : literal) {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                needsQuotes = true;
            }
        }
        out += needsQuotes ? "'" + literal + "'" : literal;
        literal.clear();
    };
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // A lone % at the very end has no conversion letter after it and stays as text.
        if (c != '%' || i + 1 >= format.size()) {
            literal.push_back(c);
            continue;
        }
        char f = format[++i];
        // glibc flags such as "%-d" or "%Ey": skip the modifier.
        while ((f == '-' || f == '_' || f == '0' || f == '^' || f == '#' || f == 'E' || f == 'O') &&
               i + 1 < format.size()) {
            f = format[++i];
        }
        std::string token;
        switch (f) {
            case 'm':
                token = "MM";
                break;
            case 'd':
                token = "dd";
                break;
            case 'e':
                token = "d";
                break;
            case 'y':
                token = "yy";
                break;
            case 'Y':
                token = "yyyy";
                break;
            case 'H':
                token = "HH";
                break;
            case 'k':
                token = "H";
                break;
            case 'I':
                token = "hh";
                break;
            case 'l':
                token = "h";
                break;
            case 'M':
                token = "mm";
                break;
            case 'S':
                token = "ss";
                break;
            case 'p':
                token = "tt";
                break;
            case 'r':
                token = "hh:mm:ss tt";
                break;
            case 'T':
                token = "HH:mm:ss";
                break;
            case 'R':
                token = "HH:mm";
                break;
            case 'D':
                token = "MM/dd/yy";
                break;
            case 'F':
                token = "yyyy-MM-dd";
                break;
            case 'b':
            case 'h':
                token = "MMM";
                break;
            case 'B':
                token = "MMMM";
                break;
            case 'a':
                token = "ddd";
                break;
            case 'A':
                token = "dddd";
                break;
            case '%':
                // The continue skips the flush below, so the percent sign joins the surrounding
                // literal text.
                literal.push_back('%');
                continue;
            default:
                continue;  // time zone and the like: not part of a picture
        }
        flushLiteral();
        out += token;
    }
    flushLiteral();
    // Trim blanks left by dropped fields.
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

LocaleInfo LocaleInfo::fromCLocale() {
    LocaleInfo l;
    // nl_langinfo may overwrite its result on a later call, so each answer is copied into a string
    // at once.
    auto info = [](nl_item item) { return std::string(nl_langinfo(item)); };
    if (auto radix = info(RADIXCHAR); !radix.empty()) {
        l.decimalSeparator = radix;
    }
    l.thousandSeparator = info(THOUSEP);
    // Some locales, "C" among them, name no thousands separator. The fallback avoids a clash with
    // the decimal one: "." beside a decimal comma, otherwise ",".
    if (l.thousandSeparator.empty()) {
        l.thousandSeparator.assign(1, l.decimalSeparator == "," ? '.' : ',');
    }
    if (auto d = pictureFromStrftime(info(D_FMT)); !d.empty()) {
        l.shortDate = d;
    }
    if (auto t = pictureFromStrftime(info(T_FMT)); !t.empty()) {
        l.timeFormat = t;
    }
    l.am = info(AM_STR);
    l.pm = info(PM_STR);
    // If either marker is missing both are replaced, so the pair is never half local and half
    // English.
    if (l.am.empty() || l.pm.empty()) {
        l.am = "AM";
        l.pm = "PM";
    }
    // Must come after the pictures are set: "MM/dd/yy" gives "/" and "HH:mm:ss" gives ":".
    l.dateSeparator = firstSeparator(l.shortDate, "/");
    l.timeSeparator = firstSeparator(l.timeFormat, ":");
    static const nl_item months[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                       MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    static const nl_item monthAbbr[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                          ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    // DAY_1 is Sunday, which matches the order of the default dayNames.
    static const nl_item days[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    static const nl_item dayAbbr[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};
    for (int i = 0; i < 12; ++i) {
        l.monthNames[i] = info(months[i]);
        l.monthAbbrevs[i] = info(monthAbbr[i]);
    }
    for (int i = 0; i < 7; ++i) {
        l.dayNames[i] = info(days[i]);
        l.dayAbbrevs[i] = info(dayAbbr[i]);
    }
    // The C library has no long date of its own: order the full form like
    // the short date.
    switch (detail::dateOrderOf(l.shortDate)) {
        case detail::DateOrder::YearMonthDay:
            l.longDate = "yyyy MMMM d, dddd";
            break;
        case detail::DateOrder::DayMonthYear:
            l.longDate = "dddd, d MMMM yyyy";
            break;
        case detail::DateOrder::MonthDayYear:
            l.longDate = "dddd, MMMM d, yyyy";
            break;
    }
    return l;
}

// The C locale is read on the first call made without an override, so setlocale has to run before
// that; later changes are not seen. A reference obtained under an override points into the slot
// and must not be kept beyond the guard.
const LocaleInfo& userLocale() {
    if (overrideSlot()) {
        return *overrideSlot();
    }
    static const LocaleInfo fromC = LocaleInfo::fromCLocale();
    return fromC;
}

// Moving from a filled optional leaves it filled with a moved-from value, so the body must assign
// the slot at once. Guards have to end in reverse order of creation, or one of them puts back
// outdated settings.
ScopedLocale::ScopedLocale(LocaleInfo info) : previous_(std::move(overrideSlot())) {
    overrideSlot() = std::move(info);
}

// An empty previous_ empties the slot again, which returns userLocale to the C library's settings.
ScopedLocale::~ScopedLocale() {
    overrideSlot() = std::move(previous_);
}

// Works through runs of one repeated character, whose length picks the form. With English
// settings, "h:mm:ss tt" at 9:05:07 gives "9:05:07 AM". Month must be 1 to 12 and dayOfWeek 0 to 6
// from Sunday, since both index the name arrays directly.
std::string formatPicture(const DateParts& p, const std::string& picture, const LocaleInfo& locale) {
    std::string out;
    size_t i = 0;
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < picture.size() && picture[i + n] == c) {
            ++n;
        }
        return n;
    };
    while (i < picture.size()) {
        char c = picture[i];
        if (c == '\'') {
            size_t end = picture.find('\'', i + 1);
            // An unclosed quote takes the rest of the picture; i then becomes size + 1, which
            // still ends the loop.
            if (end == std::string::npos) {
                end = picture.size();
            }
            out += picture.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        size_t n = run(c);
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        switch (c) {
            case 'd':
                if (n == 1)
                    out += std::to_string(p.day);
                else if (n == 2)
                    out += twoDigits(p.day);
                else if (n == 3)
                    out += locale.dayAbbrevs[static_cast<size_t>(p.dayOfWeek)];
                else
                    out += locale.dayNames[static_cast<size_t>(p.dayOfWeek)];
                break;
            case 'M':
                if (n == 1)
                    out += std::to_string(p.month);
                else if (n == 2)
                    out += twoDigits(p.month);
                else if (n == 3)
                    out += locale.monthAbbrevs[static_cast<size_t>(p.month - 1)];
                else
                    out += locale.monthNames[static_cast<size_t>(p.month - 1)];
                break;
            case 'y':
                // For 2005, y gives "5", yy gives "05" and a longer run gives "2005".
                if (n == 1)
                    out += std::to_string(p.year % 100);
                else if (n == 2)
                    out += twoDigits(p.year % 100);
                else
                    out += std::to_string(p.year);
                break;
            case 'h':
                out += n == 1 ? std::to_string(hour12) : twoDigits(hour12);
                break;
            case 'H':
                out += n == 1 ? std::to_string(p.hour) : twoDigits(p.hour);
                break;
            case 'm':
                out += n == 1 ? std::to_string(p.minute) : twoDigits(p.minute);
                break;
            case 's':
                out += n == 1 ? std::to_string(p.second) : twoDigits(p.second);
                break;
            case 't': {
                const std::string& marker = p.hour < 12 ? locale.am : locale.pm;
                out += n == 1 ? marker.substr(0, 1) : marker;
                break;
            }
            default:
                // Separators are copied as written; the locale's dateSeparator and timeSeparator
                // play no part here.
                out.append(n, c);
                break;
        }
        i += n;
    }
    return out;
}

std::string formatShortDate(Date date, const LocaleInfo& locale) {
    return formatPicture(date.parts(), locale.shortDate, locale);
}

std::string formatLongDate(Date date, const LocaleInfo& locale) {
    return formatPicture(date.parts(), locale.longDate, locale);
}

std::string formatLongTime(Date date, const LocaleInfo& locale) {
    return formatPicture(date.parts(), locale.timeFormat, locale);
}

std::string formatGeneralDate(Date date, const LocaleInfo& locale) {
    if (!date.hasDate() && date.hasTime()) {
        return formatLongTime(date, locale);
    }
    // A value with neither a date nor a time also ends here and prints as its short date.
    if (!date.hasTime()) {
        return formatShortDate(date, locale);
    }
    return formatShortDate(date, locale) + " " + formatLongTime(date, locale);
}

}  // namespace runtime
