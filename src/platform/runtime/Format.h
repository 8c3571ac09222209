#pragma once

#include <string>

#include "platform/runtime/Date.h"
#include "platform/runtime/Locale.h"

namespace runtime {

// The runtime's Format for dates and times. `format` is a named format
// ("General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
// "Medium Time", "Short Time"; any letter case) or a user format made of
// these tokens (letters in any case):
//   c            general date
//   d dd         day of the month, 1 or 01
//   ddd dddd     abbreviated or full day name
//   ddddd        short date; dddddd long date
//   w ww         day of the week (1 Sunday); week of the year
//   m mm         month, 1 or 01 (minutes after an hour or before seconds)
//   mmm mmmm     abbreviated or full month name
//   q            quarter; y day of the year; yy yyyy year
//   h hh         hour (12-hour when the format has a morning/afternoon token)
//   n nn s ss    minutes, seconds
//   ttttt        long time
//   AM/PM am/pm A/P a/p   the marker in that spelling
//   AMPM         the locale's morning or afternoon text
//   : /          the locale's time and date separators
//   "text" \c    literal text
// Any other character stands for itself. An empty format is General Date.
std::string Format(Date date, const std::string& format, const LocaleInfo& locale = userLocale());

}  // namespace runtime
