/*
 * Compares and matches UTF-8 text without regard to letter case, and reads, writes and orders the
 * date texts a database holds. Comparison and LIKE both walk their input with next() and compare
 * the results of fold(), so they agree on which letters are equal. Date parsing tries two fixed
 * forms before the user's locale, and compareDateText builds on it to order by time instead of
 * spelling. The functions keep no state between calls, but a date outside the fixed forms is read
 * according to the user's locale.
 */
#include "platform/ado/TextRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/runtime/DateParse.h"
#include "platform/runtime/Locale.h"

namespace ado {

namespace {

// Decodes one character at `i` and moves past it. An invalid byte comes
// back as a value above the Unicode range, so it only equals itself.
char32_t next(std::string_view s, size_t& i) noexcept {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // 0xC0 and 0xC1 could only start overlong forms, so they count as invalid, like a stray
    // continuation byte.
    size_t len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
    if (len == 0 || b0 > 0xF4 || i + len > s.size()) {
        ++i;
        return 0x110000u + b0;
    }
    // Keeps the payload bits of the lead byte: for C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
    // gives 0xE9.
    char32_t c = b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0x110000u + b0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += len;
    return c;
}

// Lower case of the letters that have one in the scripts the media
// folders use; everything else is itself.
char32_t fold(char32_t c) noexcept {
    if (c < 0x80) {
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 32;
    }
    if (c >= 0x100 && c <= 0x17F) {
        // Capitals and small letters alternate in this block. Here the capital is the even one, in
        // the ranges of the next test the odd one: 0x100 gives 0x101, and 0x139 gives 0x13A.
        if ((c <= 0x137 || (c >= 0x14A && c <= 0x177)) && c % 2 == 0) {
            return c + 1;
        }
        if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 1) {
            return c + 1;
        }
        return c == 0x178 ? 0xFF : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) {
        return c + 32;
    }
    if (c >= 0x386 && c <= 0x38F) {
        // The accented Greek capitals have no common distance to their small letters: 0x388 + 37
        // is 0x3AD, but 0x38E + 63 is 0x3CD.
        switch (c) {
            case 0x386:
                return 0x3AC;
            case 0x388:
            case 0x389:
            case 0x38A:
                return c + 37;
            case 0x38C:
                return 0x3CC;
            case 0x38E:
            case 0x38F:
                return c + 63;
            default:
                return c;
        }
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 32;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 80;
    }
    return c;
}

// A "%" first matches nothing; on a mismatch its run grows by one character and matching restarts
// after the "%". For "a%c" on "abc", "c" fails at "b", the run takes in "b", and then "c" matches.
// Only the last "%" needs retrying, as a longer run for an earlier one would gain nothing.
bool matchFrom(std::string_view p, size_t pi, std::string_view t, size_t ti, char32_t escape) noexcept {
    // Iterative match with one backtrack point for the last "%".
    size_t starP = std::string_view::npos, starT = 0;
    while (true) {
        if (pi < p.size()) {
            size_t pn = pi;
            char32_t pc = next(p, pn);
            if (pc == U'%') {
                starP = pn;
                starT = ti;
                pi = pn;
                continue;
            }
            bool literal = false;
            // An escape at the very end of the pattern has nothing to protect and stands for
            // itself.
            if (escape != 0 && pc == escape && pn < p.size()) {
                pc = next(p, pn);
                literal = true;
            }
            if (ti < t.size()) {
                size_t tn = ti;
                char32_t tc = next(t, tn);
                if ((!literal && pc == U'_') || fold(pc) == fold(tc)) {
                    pi = pn;
                    ti = tn;
                    continue;
                }
            }
        } else if (ti == t.size()) {
            return true;
        }
        if (starP == std::string_view::npos || starT >= t.size()) {
            return false;
        }
        next(t, starT);
        pi = starP;
        ti = starT;
    }
}

// Reads up to maxDigits and leaves i after them, even when it found too few. The callers ask for
// at most 4 digits, so value cannot overflow.
bool digitsAt(std::string_view s, size_t& i, size_t minDigits, size_t maxDigits, int& value) noexcept {
    size_t start = i;
    value = 0;
    while (i < s.size() && i - start < maxDigits && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        ++i;
    }
    return i - start >= minDigits;
}

bool expect(std::string_view s, size_t& i, char c) noexcept {
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

bool validParts(int y, int mo, int d, int h, int mi, int sec) noexcept {
    return y >= 100 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h <= 23 && mi <= 59 &&
           sec <= 59;
}

std::optional<runtime::Date> parseCanonical(std::string_view s) noexcept {
    size_t i = 0;
    int y, mo, d, h, mi, sec;
    // The chain stops at the first failure, so validParts reads the numbers only after digitsAt
    // has set them all.
    if (s.size() == 19 && digitsAt(s, i, 4, 4, y) && expect(s, i, '-') && digitsAt(s, i, 2, 2, mo) &&
        expect(s, i, '-') && digitsAt(s, i, 2, 2, d) && expect(s, i, ' ') && digitsAt(s, i, 2, 2, h) &&
        expect(s, i, ':') && digitsAt(s, i, 2, 2, mi) && expect(s, i, ':') && digitsAt(s, i, 2, 2, sec) &&
        validParts(y, mo, d, h, mi, sec)) {
        return runtime::Date::fromParts(y, mo, d, h, mi, sec);
    }
    return std::nullopt;
}

// Month first: "3/7/2024 9:05:00" is 7 March. The test that i reached the end rejects trailing
// text such as " PM".
std::optional<runtime::Date> parseUpdaterForm(std::string_view s) noexcept {
    size_t i = 0;
    int y, mo, d, h, mi, sec;
    if (digitsAt(s, i, 1, 2, mo) && expect(s, i, '/') && digitsAt(s, i, 1, 2, d) && expect(s, i, '/') &&
        digitsAt(s, i, 4, 4, y) && expect(s, i, ' ') && digitsAt(s, i, 1, 2, h) && expect(s, i, ':') &&
        digitsAt(s, i, 1, 2, mi) && expect(s, i, ':') && digitsAt(s, i, 1, 2, sec) && i == s.size() &&
        validParts(y, mo, d, h, mi, sec)) {
        return runtime::Date::fromParts(y, mo, d, h, mi, sec);
    }
    return std::nullopt;
}

long long wholeSeconds(runtime::Date d) noexcept {
    // The serial counts days, so 0.5 becomes 43200. Rounding makes two serials of the same second
    // equal despite floating-point error.
    return std::llround(d.serial() * 86400.0);
}

}  // namespace

int compareText(std::string_view a, std::string_view b) noexcept {
    // Equal bytes are equal characters: skip the common start (the usual
    // case when a sort or DISTINCT meets the same name again), back to the
    // start of the character it ends in.
    const size_t n = std::min(a.size(), b.size());
    size_t k = 0;
    while (k < n && a[k] == b[k]) {
        ++k;
    }
    if (k == a.size() && k == b.size()) {
        return 0;
    }
    auto continuation = [](std::string_view s, size_t at) {
        return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
    };
    // "é" (C3 A9) and "è" (C3 A8) share their first byte; k steps back from 1 to 0 so that both
    // are decoded whole.
    while (k > 0 && (continuation(a, k) || continuation(b, k))) {
        --k;
    }
    size_t i = k, j = k;
    while (i < a.size() && j < b.size()) {
        char32_t ca = fold(next(a, i));
        char32_t cb = fold(next(b, j));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    // One text ran out with no difference found, so the shorter one sorts first.
    if (i < a.size()) {
        return 1;
    }
    return j < b.size() ? -1 : 0;
}

bool likeMatch(std::string_view pattern, std::string_view text, char32_t escape) noexcept {
    return matchFrom(pattern, 0, text, 0, escape);
}

std::string canonicalDateText(runtime::Date date) {
    runtime::DateParts p = date.parts();
    char buffer[32];
    // Zero padding gives 19 characters for a four-digit year, the length parseCanonical asks for,
    // and makes byte order match time order.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return buffer;
}

std::optional<runtime::Date> parseStoredDate(std::string_view text) {
    if (auto d = parseCanonical(text)) {
        return d;
    }
    if (auto d = parseUpdaterForm(text)) {
        return d;
    }
    return runtime::parseDate(text, runtime::userLocale());
}

int compareDateText(std::string_view a, std::string_view b) noexcept {
    std::optional<runtime::Date> da, db;
    try {
        da = parseStoredDate(a);
        db = parseStoredDate(b);
    } catch (const std::exception& e) {
        // A date that cannot be read sorts as text, as one that is no date.
        std::fprintf(stderr, "ado: a stored date could not be read: %s\n", e.what());
        // Both are dropped, even if the first was read, so the pair is compared by its bytes.
        da.reset();
        db.reset();
    } catch (...) {
        std::fprintf(stderr, "ado: a stored date could not be read\n");
        da.reset();
        db.reset();
    }
    if (da && db) {
        long long x = wholeSeconds(*da), y = wholeSeconds(*db);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (da || db) {
        return da ? 1 : -1;
    }
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace ado
