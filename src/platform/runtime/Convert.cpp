/*
 * Converts between text and numbers in a way that depends on the separators passed in, never on
 * the C library's locale. Parsing first rewrites the input into a plain form with "." and "E",
 * then hands it to from_chars or Decimal; text that does not fit as a whole gives nullopt.
 * Formatting goes the other way: a plain text is made first and the decimal separator put in last.
 * The narrowing conversions throw an overflow error instead of wrapping. The string helpers at the
 * end change or compare the case of ASCII letters only.
 */
#include "platform/runtime/Convert.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/runtime/Error.h"
#include "platform/runtime/Locale.h"

namespace runtime {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Turns the text into the plain "-123.45E6" form, or nullopt.
std::optional<std::string> normalize(std::string_view text, const NumberStyle& style) {
    std::string_view s = trimBlanks(text);
    if (s.empty()) {
        return std::nullopt;
    }
    std::string out;
    size_t i = 0;
    // A leading plus is dropped because from_chars does not accept one. Blanks after the sign are
    // skipped, so "- 5" reads as "-5".
    if (s[i] == '+' || s[i] == '-') {
        if (s[i] == '-') {
            out.push_back('-');
        }
        ++i;
        while (i < s.size() && isBlank(s[i])) {
            ++i;
        }
    }
    bool sawDigit = false;
    bool sawPoint = false;
    while (i < s.size()) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            out.push_back(c);
            sawDigit = true;
            ++i;
            continue;
        }
        // The order of these tests decides what a character means: the decimal separator first,
        // then either point, then the group separator. With "," as decimal and "." as group
        // separator, and eitherPoint off, "1.234,5" becomes "1234.5".
        if (!sawPoint && !style.decimalSeparator.empty() && s.substr(i).starts_with(style.decimalSeparator)) {
            out.push_back('.');
            sawPoint = true;
            i += style.decimalSeparator.size();
            continue;
        }
        if (!sawPoint && style.eitherPoint && (c == '.' || c == ',')) {
            out.push_back('.');
            sawPoint = true;
            ++i;
            continue;
        }
        // Group separators count only after a digit and before the decimal point. Their spacing is
        // not checked, so "1,2,3" reads as 123 when "," separates groups.
        if (!sawPoint && sawDigit && !style.groupSeparator.empty() &&
            s.substr(i).starts_with(style.groupSeparator)) {
            i += style.groupSeparator.size();
            continue;
        }
        break;
    }
    if (!sawDigit) {
        return std::nullopt;
    }
    // "D" marks an exponent as "E" does, so "1D3" becomes "1E3". A marker without digits after it
    // rejects the text.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        out.push_back('E');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            out.push_back(s[i]);
            ++i;
        }
        bool expDigit = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            out.push_back(s[i]);
            expDigit = true;
            ++i;
        }
        if (!expDigit) {
            return std::nullopt;
        }
    }
    // Anything left over, such as a unit or a second decimal point, makes the text no number.
    if (i != s.size()) {
        return std::nullopt;
    }
    return out;
}

std::optional<double> parseRadix(std::string_view s, int radix) {
    // Sixteen hex digits fill the 64 bits of v exactly; more would overflow it.
    if (s.empty() || s.size() > 16) {
        return std::nullopt;
    }
    uint64_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        // The digit test above accepts hex digits for any radix, so this is what rejects "8" in an
        // octal number.
        if (d >= radix) {
            return std::nullopt;
        }
        v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
    }
    // Up to four hex digits make a 16-bit value, up to eight a 32-bit one,
    // both signed, as the runtime reads "&HFFFF" as -1.
    if (radix == 16 && s.size() <= 4) {
        return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
    }
    if (radix == 16 && s.size() <= 8) {
        return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    }
    return static_cast<double>(v);
}

std::string compactExponent(std::string text) {
    // "1.5E+020" style exponents become "1.5E+20".
    size_t e = text.find('E');
    if (e == std::string::npos) {
        return text;
    }
    // Skips the "E" and its sign, then drops leading zeros but always leaves one digit: "1E-05"
    // becomes "1E-5".
    size_t digits = e + 2;
    while (digits + 1 < text.size() && text[digits] == '0') {
        text.erase(digits, 1);
    }
    return text;
}

std::string formatSignificant(double value, int precision, std::string_view decimalSeparator) {
    // Negative zero compares equal to 0 as well, so it prints as "0" without a sign.
    if (value == 0) {
        return "0";
    }
    std::string text = formatGeneral(value, precision);
    return replaceAll(text, ".", decimalSeparator);
}

}  // namespace

std::string formatGeneral(double value, int precision) {
    // to_chars formats as printf's %g does in the C locale, whatever locale
    // the program runs under; the runtime writes the exponent in capitals.
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    // If the result does not fit into the buffer, the text is empty.
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return compactExponent(text);
}

NumberStyle NumberStyle::of(const LocaleInfo& locale) {
    NumberStyle s;
    s.decimalSeparator = locale.decimalSeparator;
    // An empty group separator turns group skipping off in normalize, so one character never has
    // both meanings.
    s.groupSeparator = locale.thousandSeparator == locale.decimalSeparator ? "" : locale.thousandSeparator;
    return s;
}

std::optional<double> parseNumber(std::string_view text, const NumberStyle& style) {
    std::string_view s = trimBlanks(text);
    // At least one character must follow the prefix; a bare "&H" falls through to normalize, which
    // rejects the "&".
    if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
        return parseRadix(s.substr(2), 16);
    }
    if (s.size() > 2 && s[0] == '&' && (s[1] == 'O' || s[1] == 'o')) {
        return parseRadix(s.substr(2), 8);
    }
    auto plain = normalize(s, style);
    if (!plain) {
        return std::nullopt;
    }
    // from_chars, unlike strtod, does not follow the C library's locale.
    double v = 0;
    const char* first = plain->data();
    const char* last = first + plain->size();
    auto [end, ec] = std::from_chars(first, last, v);
    // from_chars also reports values outside the range of a double, so "1E400" gives nullopt
    // rather than infinity.
    if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<Decimal> parseDecimal(std::string_view text, const NumberStyle& style) {
    auto plain = normalize(text, style);
    if (!plain) {
        return std::nullopt;
    }
    return Decimal::parse(*plain);
}

// Besides the two words, any number counts: zero is false, everything else true, so "-1" and "0.5"
// are both true.
std::optional<bool> parseBoolean(std::string_view text, const NumberStyle& style) {
    std::string_view s = trimBlanks(text);
    if (equalsIgnoreCase(s, "true")) {
        return true;
    }
    if (equalsIgnoreCase(s, "false")) {
        return false;
    }
    auto n = parseNumber(s, style);
    if (!n) {
        return std::nullopt;
    }
    return *n != 0.0;
}

double roundHalfEven(double value) {
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. This holds as long as nobody
    // changes the rounding mode of the thread.
    double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
    return r;
}

int16_t toInteger(double value) {
    double r = roundHalfEven(value);
    // The check follows the rounding, so 32767.4 passes as 32767 while 32767.5 rounds to 32768 and
    // throws. Written as a negation so that NaN, which fails every comparison, throws too.
    if (!(r >= -32768.0 && r <= 32767.0)) {
        throw makeError(err::kOverflow);
    }
    return static_cast<int16_t>(r);
}

int32_t toLong(double value) {
    double r = roundHalfEven(value);
    // Both limits are exact as doubles, and the test must come before the cast, which is undefined
    // for values out of range.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        throw makeError(err::kOverflow);
    }
    return static_cast<int32_t>(r);
}

float toSingle(double value) {
    // Infinity exceeds FLT_MAX and throws as well. Values too small for a float do not throw; they
    // lose precision or become zero.
    if (std::isnan(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) {
        throw makeError(err::kOverflow);
    }
    return static_cast<float>(value);
}

std::string doubleToText(double value, std::string_view decimalSeparator) {
    // Fifteen digits hide the binary rounding error: 0.1 + 0.2 prints as "0.3".
    return formatSignificant(value, 15, decimalSeparator);
}

std::string singleToText(float value, std::string_view decimalSeparator) {
    // Widening 0.1f to double gives about 0.1000000015; seven digits bring it back to "0.1".
    return formatSignificant(static_cast<double>(value), 7, decimalSeparator);
}

// Bytes outside A to Z are compared as they are, so accented letters in UTF-8 must match exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y) {
            return false;
        }
    }
    return true;
}

std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string toUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// The result points into the caller's text and must not outlive it. Text of blanks alone gives an
// empty view, as the second loop stops at b.
std::string_view trimBlanks(std::string_view s) noexcept {
    size_t b = 0;
    while (b < s.size() && isBlank(s[b])) {
        ++b;
    }
    size_t e = s.size();
    while (e > b && isBlank(s[e - 1])) {
        --e;
    }
    return s.substr(b, e - b);
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would be found at every position without moving on, and the loop would
    // never end.
    if (from.empty()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // The search goes on behind the match in the source, so inserted text is never searched
        // again: replacing "a" by "aa" ends, and "aaa" with "aa" replaced by "b" gives "ba".
        pos = hit + from.size();
    }
    return out;
}

}  // namespace runtime
