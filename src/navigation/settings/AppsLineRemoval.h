#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "navigation/apps/AppsList.h"

namespace navigation {

// apps.lst without the first line that the page lists as `entry` (the same
// five fields); every other line stays byte for byte, its line end
// included. nullopt when no line lists as that entry.
std::optional<std::string> WithoutAppLine(std::string_view text, const ExtAppLine& entry);

}  // namespace navigation
