// deps: dx_dxamp
// Play-list files handed to the player, and visualisation plug-in lines:
// any bytes give entries (or nothing) without reading out of bounds, and a
// taken filter never holds more than one filter.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dxamp/listfile.h"
#include "dxamp/visualisation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& e : dxamp::parseM3u(text, "/list")) {
        if (e.empty()) {
            std::abort();
        }
    }
    for (const auto& e : dxamp::parsePls(text, "/list")) {
        if (e.empty()) {
            std::abort();
        }
    }
    std::string filter = dxamp::visualisationFilter(text.substr(0, text.find('\n')));
    if (filter.find_first_of(",;[] \t\r\n") != std::string::npos) {
        std::abort();
    }
    return 0;
}
