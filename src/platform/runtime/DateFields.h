#pragma once

#include <string>
#include <string_view>

// Helpers the runtime's date formatting and parsing share; not for use
// outside the runtime.

namespace runtime::detail {

// "07" for 7: at least two digits, zero-padded.
std::string twoDigits(int v);

// In which order a short date picture ("dd.MM.yyyy") puts the fields.
enum class DateOrder { YearMonthDay, DayMonthYear, MonthDayYear };
DateOrder dateOrderOf(std::string_view shortDate);

}  // namespace runtime::detail
