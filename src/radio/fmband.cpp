/*
 * Turns FM frequencies in MHz into the tuner's code, into stored text and headings, and back from
 * text, and works out the next frequency of a tuning step. The functions keep no state; the band
 * edges and the separator come from the caller.
 */
#include "radio/fmband.h"

#include <cmath>
#include <cstdlib>

#include "platform/runtime/Convert.h"

namespace radio {

int32_t FrequencyCode(double mhz) {
    // 96.5 MHz gives 96.5 * 20 = 1930.
    return runtime::toLong(mhz * 20);
}

std::optional<double> ParseFrequency(const std::string& text) {
    runtime::NumberStyle style;
    style.eitherPoint = true;
    return runtime::parseNumber(text, style);
}

std::string FormatFrequency(double mhz) {
    return runtime::doubleToText(mhz, ".");
}

double StepFrequency(double mhz, float step, int direction, double minMHz, double maxMHz) {
    // The rounding takes off the single-precision step's error (87.7 + 0.2 is 87.9).
    double next = runtime::roundHalfEven((mhz + direction * double(step)) * 100) / 100;
    // On a band of 88 to 108, a step of 0.2 up from 107.9 gives 108.1 and so lands on 88; 108
    // itself is still kept.
    if (direction > 0 && next > maxMHz) {
        next = minMHz;
    } else if (direction < 0 && next < minMHz) {
        next = maxMHz;
    }
    return next;
}

std::string EntryHeading(double mhz) {
    // The number as Str writes it: a blank for the sign, "." as the point.
    const std::string number = FormatFrequency(mhz);
    return "FM " + (mhz < 0 ? number : " " + number) + " MHz";
}

std::string TuningHeading(double mhz, const std::string& decimalSeparator) {
    // Whole hundredths avoid stray binary digits: 96.05 becomes 9605, split into 96 and 5, and the
    // 5 needs its leading zero to read "96.05".
    const long long hundredths = std::llround(mhz * 100);
    const long long cents = std::llabs(hundredths % 100);
    return "FM " + std::to_string(hundredths / 100) + decimalSeparator + (cents < 10 ? "0" : "") +
           std::to_string(cents) + " MHz";
}

}  // namespace radio
