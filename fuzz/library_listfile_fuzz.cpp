// deps: dx_dbaccess
// A saved play list's text: any bytes give lines that are pieces of the
// text, never empty, without an end of line, a NUL or a leading "#"; and
// the paths written back read as the same paths.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dbaccess/listfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = library::listFileLines(text);
    std::vector<std::string> paths;
    for (const std::string_view line : lines) {
        if (line.empty() || line.front() == '#' ||
            line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
            std::abort();
        }
        if (line.data() < text.data() || line.data() + line.size() > text.data() + text.size()) {
            std::abort();
        }
        paths.emplace_back(line);
    }
    const std::string written = library::listFileText(paths);
    const std::vector<std::string_view> again = library::listFileLines(written);
    if (again.size() != paths.size()) {
        std::abort();
    }
    for (size_t i = 0; i < again.size(); ++i) {
        if (again[i] != paths[i]) {
            std::abort();
        }
    }
    return 0;
}
