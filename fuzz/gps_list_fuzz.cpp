// deps: dx_navigation_gps
// gps.lst of any bytes: one entry at most per line, each with a hidden text
// that splits back into the title's three parts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "navigation/gps/GPSList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = navigation::GPSListEntries(text);
    size_t lines = 0;
    for (char c : text) {
        lines += c == '\n';
    }
    if (entries.size() > lines + 1) {
        std::abort();
    }
    for (const auto& e : entries) {
        const auto choice = navigation::SplitGPSListChoice(e.fileName);
        if (e.title != choice.houseNumber + " " + choice.street + " " + choice.city ||
            !e.artist.ends_with(" - ")) {
            std::abort();
        }
    }
    return 0;
}
