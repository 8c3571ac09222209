/*
 * Decides between day and night by comparing minutes of the day, so the date part of the values
 * plays no role.
 */
#include "layout/daynight.h"

#include "platform/runtime/DateParse.h"
#include "platform/runtime/Locale.h"

namespace layout {

namespace {

// The minute of the day, 0 to 1439.
int minuteOfDay(runtime::Date t) {
    const runtime::DateParts p = t.parts();
    return p.hour * 60 + p.minute;
}

}  // namespace

std::optional<bool> IsDayTime(const std::string& Time1, const std::string& Time2, runtime::Date now) {
    const auto& locale = runtime::userLocale();
    const auto t1 = runtime::parseDate(Time1, locale);
    const auto t2 = runtime::parseDate(Time2, locale);
    if (!t1 || !t2) {
        return std::nullopt;
    }
    const int n = minuteOfDay(now);
    const int a = minuteOfDay(*t1) - n;  // now to Time1
    const int b = minuteOfDay(*t2) - n;  // now to Time2
    const int d = minuteOfDay(*t2) - minuteOfDay(*t1);
    // With 07:00 to 19:00 (420 to 1140) at 12:00 (720), a is -300, b 420 and d 720, so it is day;
    // at 19:00 b is 0 and it is night.
    return a <= 0 && b >= 1 && b <= d;
}

}  // namespace layout
