// deps: dx_library
// A search history file of any bytes, rewritten with a new search (the first
// byte is how many to keep, the first line the new search): the file written
// reads back as at most that many searches, the new one first, none empty
// and none twice the new one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "library/searchhistory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const int32_t keep = static_cast<int8_t>(data[0]);
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t lineEnd = std::min(input.find('\n'), input.size());
    std::string newest(input.substr(0, lineEnd));
    // A search is typed on one line.
    if (newest.find('\r') != std::string::npos) {
        return 0;
    }
    const std::vector<std::string> older =
        library::searchHistoryLines(input.substr(std::min(lineEnd + 1, input.size())));
    const std::vector<std::string> again =
        library::searchHistoryLines(library::rewrittenHistory(newest, older, keep));
    if (again.size() > size_t(std::max(keep, 1))) {
        std::abort();
    }
    if (!newest.empty() &&
        (again.empty() || again.front() != newest || std::count(again.begin(), again.end(), newest) != 1)) {
        std::abort();
    }
    for (const std::string& line : again) {
        if (line.empty() || (std::find(older.begin(), older.end(), line) == older.end() && line != newest)) {
            std::abort();
        }
    }
    return 0;
}
