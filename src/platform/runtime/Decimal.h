#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The 96-bit scaled decimal: value = mantissa / 10^scale, |mantissa| < 2^96,
// scale 0 to 28.
class Decimal {
public:
    Decimal() = default;
    static Decimal fromInt(int64_t value) noexcept;

    // Parses "[-+]digits[.digits][E[-+]digits]" (the caller has already made
    // the decimal point a "."). Digits past the precision round half to even;
    // nullopt when the text is not a number or the value does not fit.
    static std::optional<Decimal> parse(std::string_view text);
    // nullopt when the value is not finite or does not fit.
    static std::optional<Decimal> fromDouble(double value);

    double toDouble() const noexcept;
    // Plain text without trailing zeros, with the given decimal separator.
    std::string toString(std::string_view decimalSeparator = ".") const;
    // Rounded to a whole number, halves to the even neighbour.
    __int128 roundToInteger() const noexcept;

    bool isZero() const noexcept { return mantissa_ == 0; }
    bool isNegative() const noexcept { return mantissa_ < 0; }
    int scale() const noexcept { return scale_; }

    friend bool operator==(const Decimal& a, const Decimal& b) noexcept;

private:
    __int128 mantissa_ = 0;
    int scale_ = 0;
};

}  // namespace runtime
