#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The master level as a share of its maximum, "##0%": whole per cents, a
// half rounded away from zero as that format rounds (101 of 200 shows
// "51%"). A mixer without a range shows "0%".
std::string VolumePercent(int32_t level, int32_t maximum);

// A screen's volume label: its own words and blanks, then VolumePercent.
std::string VolumeCaption(std::string_view label, int32_t level, int32_t maximum);

}  // namespace core
