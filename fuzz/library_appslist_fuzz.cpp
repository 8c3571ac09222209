// deps: dx_library
// Lines of apps.lst: any bytes give an entry (or nothing for an empty line)
// whose name and command hold no "|" and whose tag is exactly four fields.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/textlines.h"
#include "library/appslist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::TextLines lines(std::string_view(reinterpret_cast<const char*>(data), size));
    while (auto line = lines.next()) {
        const auto entry = library::parseAppsLine(*line);
        if (entry.has_value() == line->empty()) {
            std::abort();
        }
        if (!entry) {
            continue;
        }
        if (entry->name.find('|') != std::string::npos || entry->commandLine.find('|') != std::string::npos ||
            std::count(entry->tag.begin(), entry->tag.end(), '|') != 3 ||
            !entry->tag.starts_with(entry->commandLine + "|") ||
            entry->name.size() + entry->tag.size() > line->size() + 3) {
            std::abort();
        }
    }
    return 0;
}
