/*
 * Implements a decimal number as a 128-bit integer mantissa and a power-of-ten scale, which leaves
 * headroom above the 96-bit limit for intermediate steps. Parsing collects significant digits as
 * text, works out the scale, then rounds and range-checks before building the value. Conversion
 * from a double goes through that same parser by way of text. Equal values may carry different
 * scales, so comparison reduces them first.
 */
#include "platform/runtime/Decimal.h"

#include "platform/runtime/Convert.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace runtime {

namespace {

// About 7.9e28, so every 28-digit number fits but only some 29-digit ones do.
constexpr __int128 kMaxMantissa = (static_cast<__int128>(1) << 96) - 1;
constexpr int kMaxScale = 28;

__int128 absolute(__int128 v) {
    return v < 0 ? -v : v;
}

// Divides by 10^n rounding half to even.
__int128 divideRounded(__int128 value, int n) {
    if (n <= 0) {
        return value;
    }
    // Rounding works on the magnitude and restores the sign last, so -2.5 and 2.5 round alike.
    bool negative = value < 0;
    __int128 v = absolute(value);
    __int128 divisor = 1;
    for (int i = 0; i < n; ++i) {
        divisor *= 10;
    }
    __int128 q = v / divisor;
    __int128 r = v % divisor;
    __int128 twice = r * 2;
    // With n = 1, 25 leaves a tie on an even 2 and stays 2, while 35 leaves a tie on an odd 3 and
    // becomes 4.
    if (twice > divisor || (twice == divisor && (q % 2) != 0)) {
        ++q;
    }
    return negative ? -q : q;
}

}  // namespace

Decimal Decimal::fromInt(int64_t value) noexcept {
    Decimal d;
    d.mantissa_ = value;
    return d;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Digits are kept as a string first so that any number of them can be
    // rounded into the mantissa at the end.
    std::string digits;
    int fractionDigits = 0;
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            sawDigit = true;
            // Leading zeros are not stored but still count as decimal places: "0.05" gives digits
            // "5" and fractionDigits 2.
            if (digits.empty() && c == '0') {
                if (sawPoint) {
                    ++fractionDigits;
                }
                continue;
            }
            digits.push_back(c);
            if (sawPoint) {
                ++fractionDigits;
            }
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit) {
        return std::nullopt;
    }
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        bool expDigit = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            expDigit = true;
            // The exponent stops growing once it reaches 10000, so a long one cannot overflow the
            // int; its remaining digits are still consumed.
            if (exponent < 10000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        if (!expDigit) {
            return std::nullopt;
        }
        if (expNegative) {
            exponent = -exponent;
        }
    }
    // Anything left over, such as a second point or a blank, makes the whole text invalid.
    if (i != text.size()) {
        return std::nullopt;
    }
    // value = digits * 10^(exponent - fractionDigits)
    int power = exponent - fractionDigits;
    // Every form of zero ends here as plain 0 with scale 0, so "-0.00" loses its sign and an
    // exponent has no effect.
    if (digits.empty()) {
        return Decimal{};
    }
    // Integer digits count: those left of the decimal position.
    long intDigits = static_cast<long>(digits.size()) + power;
    // No value with 30 integer digits fits in 96 bits. This also limits a positive power to 28, so
    // the multiplying loop below stays short.
    if (intDigits > 29) {
        return std::nullopt;
    }
    // Keep as many digits as fit in 29 significant and scale <= 28.
    int scale = power < 0 ? -power : 0;
    size_t keep = digits.size();
    if (scale > kMaxScale) {
        long drop = scale - kMaxScale;
        keep = drop >= static_cast<long>(digits.size()) ? 0 : digits.size() - static_cast<size_t>(drop);
        scale = kMaxScale;
    }
    // Dropping fraction digits lowers the scale by as many: 35 digits at scale 10 become 29 at
    // scale 4.
    if (keep > 29) {
        long drop = static_cast<long>(keep) - 29;
        keep = 29;
        scale -= static_cast<int>(drop);
    }
    __int128 mantissa = 0;
    for (size_t k = 0; k < keep; ++k) {
        mantissa = mantissa * 10 + (digits[k] - '0');
    }
    // Round on the first dropped digits, half to even.
    if (keep < digits.size()) {
        std::string_view rest(digits.data() + keep, digits.size() - keep);
        bool above =
            rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
        bool half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
        if (above || (half && (mantissa % 2) != 0)) {
            ++mantissa;
        }
    }
    // A positive power is multiplied out because the scale cannot be negative: "5E3" is stored as
    // 5000 with scale 0.
    if (power > 0) {
        for (int k = 0; k < power; ++k) {
            mantissa *= 10;
            if (mantissa > kMaxMantissa) {
                return std::nullopt;
            }
        }
        scale = 0;
    }
    // Twenty-nine digits can still exceed the limit, so decimal places are given up one at a time.
    // 9 followed by a point and 28 nines becomes 10^28 at scale 27, which is 10.
    while (mantissa > kMaxMantissa && scale > 0) {
        mantissa = divideRounded(mantissa, 1);
        --scale;
    }
    if (mantissa > kMaxMantissa) {
        return std::nullopt;
    }
    if (scale < 0) {
        return std::nullopt;
    }
    Decimal d;
    d.mantissa_ = negative ? -mantissa : mantissa;
    d.scale_ = scale;
    return d;
}

std::optional<Decimal> Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // Fifteen significant digits leave out the binary tail, so the double 0.1 becomes exactly 0.1.
    return parse(formatGeneral(value, 15));
}

double Decimal::toDouble() const noexcept {
    double v = static_cast<double>(mantissa_);
    return v / std::pow(10.0, scale_);
}

std::string Decimal::toString(std::string_view decimalSeparator) const {
    __int128 v = absolute(mantissa_);
    std::string digits;
    // The loop body runs at least once, so zero yields "0".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    // Pads until one digit stands before the point: mantissa 5 with scale 2 becomes "005", shown
    // as 0.05.
    while (static_cast<int>(digits.size()) <= scale_) {
        digits.insert(digits.begin(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(scale_));
    std::string fraction = digits.substr(digits.size() - static_cast<size_t>(scale_));
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string out = mantissa_ < 0 ? "-" : "";
    out += whole;
    if (!fraction.empty()) {
        out += decimalSeparator;
        out += fraction;
    }
    return out;
}

__int128 Decimal::roundToInteger() const noexcept {
    return divideRounded(mantissa_, scale_);
}

bool operator==(const Decimal& a, const Decimal& b) noexcept {
    // Compare in lowest terms: 1.50 equals 1.5.
    auto reduce = [](__int128 m, int scale) {
        // Zero reduces down to scale 0, so zeros of different scales are equal.
        while (scale > 0 && m % 10 == 0) {
            m /= 10;
            --scale;
        }
        return std::pair<__int128, int>(m, scale);
    };
    return reduce(a.mantissa_, a.scale_) == reduce(b.mantissa_, b.scale_);
}

}  // namespace runtime
