#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace radio {

// The tuner's frequency code: MHz × 20 (steps of 50 kHz), halves to even.
int32_t FrequencyCode(double mhz);

// A stored frequency: "." or "," as the decimal point, blanks around it;
// nullopt when it is no number.
std::optional<double> ParseFrequency(const std::string& text);
// A frequency as it is stored (currentfreq, presets.lst, the preset rows):
// the shortest form with "." as the point whatever the locale, so that every
// reader takes it back.
std::string FormatFrequency(double mhz);

// One tuning step of `step` MHz up (+1) or down (-1), to two decimals,
// wrapping past a band edge to the other edge.
double StepFrequency(double mhz, float step, int direction, double minMHz, double maxMHz);

// The heading when FM is entered ("FM  96.5 MHz") and after a tuning step
// ("FM 96.70 MHz", with the locale's decimal separator).
std::string EntryHeading(double mhz);
std::string TuningHeading(double mhz, const std::string& decimalSeparator);

}  // namespace radio
