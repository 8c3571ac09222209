/*
 * Small calculations on times of day and radio frequencies, and the texts made from them.
 */
#include "players/audio/figures.h"

#include <charconv>
#include <cmath>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Locale.h"

namespace players {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}

double secondsBetween(double then, double now) {
    // From 86390 to 10 the difference is -86380; adding a day gives 20 seconds.
    const double d = std::fmod(now - then, kSecondsPerDay);
    return d < 0 ? d + kSecondsPerDay : d;
}

std::string FrequencyText(double mhz) {
    // to_chars ignores the C library's locale.
    char text[32];
    // Rounded to hundredths first, so 101.1 becomes "101.10".
    const auto end = std::to_chars(text, text + sizeof text, runtime::roundHalfEven(mhz * 100.0) / 100.0,
                                   std::chars_format::fixed, 2);
    return std::string(text, end.ptr);
}

std::string FmPictureName(const std::string& frequency) {
    const std::string& separator = runtime::userLocale().decimalSeparator;
    std::string name = frequency;
    // An empty separator would match at every position, so it must not reach the loop.
    if (separator.empty() || separator == ".") {
        return name;
    }
    for (size_t at = name.find(separator); at != std::string::npos; at = name.find(separator, at + 1)) {
        name.replace(at, separator.size(), ".");
    }
    return name;
}

}  // namespace players
