/*
 * Answers a few regional settings by numeric item code from the runtime's user locale, and derives
 * the clock's format from them.
 */
#include "core/localeinfo.h"

#include "platform/runtime/Locale.h"

namespace core {

std::string GetLocaleString(int32_t localeId, int32_t item) {
    // Both accepted ids lead to the same user locale.
    if (localeId != LOCALE_USER_DEFAULT && localeId != LOCALE_SYSTEM_DEFAULT) {
        return {};
    }
    const auto& locale = runtime::userLocale();
    switch (item) {
        case LOCALE_SDECIMAL:
            return locale.decimalSeparator;
        case LOCALE_STIMEFORMAT:
            return locale.timeFormat;
        case LOCALE_STIME:
            return locale.timeSeparator;
        default:
            return {};
    }
}

std::string GetClockFormat() {
    const std::string format = GetLocaleString(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT);
    const std::string separator = GetLocaleString(LOCALE_USER_DEFAULT, LOCALE_STIME);
    // For "HH:mm:ss" the match is at 5, which keeps "HH:mm".
    const size_t seconds = format.find(separator + "s");
    std::string kept;
    if (seconds != std::string::npos) {
        kept = format.substr(0, seconds);
    } else {
        // "h:mm tt" is cut to "h:mm " and then loses its blank; without a "t" the whole format
        // stays.
        kept = format.substr(0, format.find('t'));
        while (!kept.empty() && kept.back() == ' ') {
            kept.pop_back();
        }
    }
    return kept + " AMPM";
}

}  // namespace core
