// deps: dx_library dx_dbaccess
// An XM channel list (.xcl) as the library reads it: any bytes give
// channels of the table's range only, and the list the editor writes of
// them reads back the same. The same bytes as a file name: the menu's path
// keeps the name's length, and its text is the name trimmed of blanks less
// one last ".xcl", as the editor names the list it saved.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dbaccess/listfile.h"
#include "dbaccess/queuereader.h"
#include "library/xmlistfiles.h"
#include "platform/runtime/Convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<int16_t> channels = library::parseXmChannels(text);
    std::vector<std::string> lines;
    for (const int16_t ch : channels) {
        if (ch < library::kFirstXmChannel || ch > library::kLastXmChannel) {
            std::abort();
        }
        lines.push_back(std::to_string(ch));
    }
    if (library::parseXmChannels(library::listFileText(lines)) != channels) {
        std::abort();
    }

    const library::XmListFileEntry entry = library::xmListFileEntry("/prog", text);
    if (entry.path.size() != text.size() + 6 || !entry.path.starts_with("/prog/")) {
        std::abort();
    }
    // The menu upper-cases the first letter of the path's name before the
    // blanks go and of the text's after, hence the case-blind comparison.
    const std::string_view named = runtime::trimBlanks(std::string_view(entry.path).substr(6));
    const std::string_view lost = named.ends_with(".xcl") ? ".xcl" : "";
    if (!runtime::equalsIgnoreCase(entry.text + std::string(lost), named)) {
        std::abort();
    }
    return 0;
}
