#pragma once

#include <string>

namespace players {

// Seconds from `then` to `now`, both times of day in seconds: an interval
// that crosses midnight counts on from there instead of going negative.
double secondsBetween(double then, double now);

// A frequency in MHz as the title shows it: two decimals, "." always.
std::string FrequencyText(double mhz);

// The name of a station's picture in COMMON/FMPICS for a frequency text:
// the locale's decimal separator becomes "." (101,1 gives 101.1).
std::string FmPictureName(const std::string& frequency);

}  // namespace players
