#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Date.h"

namespace layout {

// Whether the day skin applies at `now`: from Time1 up to, not including,
// Time2, counted in whole minutes of the day (seconds ignored); so with
// Time1 later than Time2 it is always night. nullopt when Time1 or Time2
// cannot be read as a time of day in the current locale. The start-up and
// every screen's clock timer decide by this one rule.
std::optional<bool> IsDayTime(const std::string& Time1, const std::string& Time2, runtime::Date now);

}  // namespace layout
