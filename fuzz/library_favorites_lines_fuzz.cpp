// deps: dx_dbaccess
// favorites.m3u and favorites.xcl of any bytes, asked for an entry (the
// first line): the answer is the same as a plain walk over the lines finds,
// and an entry appended as the player appends it is always found.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dbaccess/listfile.h"

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// What a favourites file's reader means by a line: up to LF, one CR before
// it dropped.
bool walkFinds(std::string_view text, std::string_view entry) {
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (sameIgnoringCase(line, entry)) {
            return true;
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::string_view entry = input.substr(0, lineEnd);
    const std::string_view text = input.substr(std::min(lineEnd + 1, input.size()));
    if (library::holdsLine(text, entry) != walkFinds(text, entry)) {
        std::abort();
    }
    // The player writes an entry of its own line; one ending in CR cannot
    // be told from its line end.
    if (entry.empty() || entry.back() == '\r') {
        return 0;
    }
    std::string appended(text);
    if (!appended.empty() && appended.back() != '\n') {
        appended += "\r\n";
    }
    appended.append(entry).append("\r\n");
    if (!library::holdsLine(appended, entry)) {
        std::abort();
    }
    return 0;
}
