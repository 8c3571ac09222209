/*
 * Formats a level as a percentage of its maximum behind a label, dividing in floating point so
 * nothing is cut off before rounding.
 */
#include "core/volumecaption.h"

#include <cmath>

namespace core {

std::string VolumePercent(int32_t level, int32_t maximum) {
    const long percent = maximum > 0 ? std::lround(100.0 * level / maximum) : 0;
    return std::to_string(percent) + "%";
}

std::string VolumeCaption(std::string_view label, int32_t level, int32_t maximum) {
    return std::string(label) + VolumePercent(level, maximum);
}

}  // namespace core
