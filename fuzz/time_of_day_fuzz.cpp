// deps: dx_platform_runtime
// The times of day settings.ini keeps, read as the date reader reads them
// under both locales: never a crash, and a time alone reads back as a time
// of day inside one day whose parts are in range.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/runtime/DateParse.h"
#include "platform/runtime/Locale.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const runtime::LocaleInfo& locale :
         {runtime::LocaleInfo::usEnglish(), runtime::LocaleInfo::commaDecimal()}) {
        const auto date = runtime::parseDate(text, locale);
        if (!date) {
            continue;
        }
        const runtime::DateParts p = date->parts();
        if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59) {
            std::abort();
        }
        if (!date->hasDate() && (date->serial() < 0.0 || date->serial() >= 1.0)) {
            std::abort();
        }
    }
    return 0;
}
