#pragma once

#include <string>

#include "core/localeinfo.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"

namespace players::radioplayer {

// The date line of a radio mode: long date, four blanks, the time of day.
inline std::string clockLine() {
    const runtime::Date now = runtime::Now();
    return runtime::Format(now, "Long Date") + "    " + runtime::Format(now, core::GetClockFormat());
}

}  // namespace players::radioplayer
