#pragma once

#include <filesystem>
#include <string_view>

#include "platform/io/UniqueFd.h"

namespace irdev {

// The first input device event<N> in `dir` (lowest N first) whose name holds
// `nameHolds`, opened for reading without blocking. Files that are no input
// device, or that cannot be opened, are passed over; an invalid fd when none fits.
io::UniqueFd openInputDevice(const std::filesystem::path& dir, std::string_view nameHolds);

}  // namespace irdev
