#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/Date.h"

namespace runtime {

struct LocaleInfo;

// Reads a date, a time of day, or both, as the runtime's date conversion
// does for the forms the system stores: "8:00:00 AM", "21:00", "3/7/2005",
// "3/7/2005 2:05:09 PM". The order of day, month and year follows the
// locale's short date; two-digit years 00-29 are 2000-2029. A time alone has
// no date part (day 0). nullopt when the text is none of these.
std::optional<Date> parseDate(std::string_view text, const LocaleInfo& locale);

}  // namespace runtime
