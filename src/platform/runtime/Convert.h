#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"

namespace runtime {

struct LocaleInfo;

// How a number is written: the decimal separator, and the grouping
// separator that is skipped between digits (empty: none allowed).
struct NumberStyle {
    std::string decimalSeparator = ".";
    std::string groupSeparator;
    // Also take "." and "," as the decimal point (one of them, once).
    bool eitherPoint = false;

    static NumberStyle of(const LocaleInfo& locale);
};

// Parses a number as the runtime converts text: blanks around it, a sign,
// digits (with group separators), the decimal separator, an exponent (E or
// D), "&H" hexadecimal and "&O" octal. nullopt when the text is not a number.
std::optional<double> parseNumber(std::string_view text, const NumberStyle& style);
std::optional<Decimal> parseDecimal(std::string_view text, const NumberStyle& style);
// "True" and "False" in any letter case, or a number (0 False, else True).
std::optional<bool> parseBoolean(std::string_view text, const NumberStyle& style);

// Rounds halves to the even neighbour, as the whole-number conversions do.
double roundHalfEven(double value);

// The whole-number and float conversions; throw Error 6 (Overflow).
int16_t toInteger(double value);
int32_t toLong(double value);
float toSingle(double value);

// Number to text as the runtime shows it: up to 15 significant digits for a
// double, 7 for a single, no trailing zeros, exponent form for very large
// or small values, the given decimal separator.
std::string doubleToText(double value, std::string_view decimalSeparator);
std::string singleToText(float value, std::string_view decimalSeparator);

// printf's "%.<precision>G" with "." as the point, independent of the C
// library's locale ("1.5", "1E+20").
std::string formatGeneral(double value, int precision);

// Letter-case-insensitive compare of ASCII letters, as the system compares
// INI names and file names.
bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept;
std::string toLowerAscii(std::string_view s);
std::string toUpperAscii(std::string_view s);
std::string_view trimBlanks(std::string_view s) noexcept;
// Replaces every occurrence of `from` by `to` (plain, case-sensitive).
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace runtime
