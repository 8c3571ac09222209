// deps: dx_navigation_appslist
// apps.lst of any bytes through the settings page's and the tool bar's
// readers and writers: listed entries survive the rewrite, and the corner
// save keeps the number of lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/recordlines.h"
#include "navigation/apps/AppsList.h"

namespace {

size_t lineCount(std::string_view text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); ++n) {
        const size_t end = text.find('\n', at);
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    return n;
}

// Whether every line of the text is one a reader splits.
bool allRecordLines(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const size_t stop = end == std::string_view::npos ? text.size() : end + 1;
        if (!core::isRecordLine(text.substr(at, stop - at - 2))) {
            return false;
        }
        at = stop;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto listed = navigation::ListedApps(text);
    const std::string rewritten = navigation::AppsListText(listed);
    const auto again = navigation::ListedApps(rewritten);
    // The rewrite's normalised flags may lengthen a line past the bound.
    if (allRecordLines(rewritten) &&
        (again.size() != listed.size() || navigation::AppsListText(again) != rewritten)) {
        std::abort();
    }
    for (const auto& e : listed) {
        if (!navigation::HasAppCommandLine(text, e.commandLine.empty() ? e.name : e.commandLine)) {
            std::abort();
        }
        const auto start = navigation::ExtAppStartOf(e.name + "|" + e.commandLine + "|" + e.barCorner);
        if (start.barCorner < 0 || start.barCorner > 3) {
            std::abort();
        }
    }
    const std::string command = listed.empty() ? std::string("x") : listed.front().commandLine;
    if (lineCount(navigation::WithBarCorner(text, command, 2)) != lineCount(text)) {
        std::abort();
    }
    return 0;
}
