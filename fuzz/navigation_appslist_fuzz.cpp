// deps: dx_navigation_appslist
// apps.lst of any bytes through both rules (the settings page's strict
// one, the media library's tolerant one), the page's and the tool bar's
// writers: listed entries survive the rewrite, the corner save keeps the
// number of lines, and a line either rule takes splits into five fields
// that hold no "|", the strict rule's a part of the tolerant one's.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/recordlines.h"
#include "core/textlines.h"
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

bool holdsNoBar(const navigation::ExtAppLine& e) {
    for (const std::string* field : {&e.name, &e.commandLine, &e.barCorner, &e.maximise, &e.forceMaximise}) {
        if (field->find('|') != std::string::npos) {
            return false;
        }
    }
    return true;
}

// Each line by both rules.
void checkLines(std::string_view text) {
    core::TextLines lines(text);
    while (auto line = lines.next()) {
        const auto tolerant = navigation::TolerantAppLine(*line);
        const auto strict = navigation::StrictAppLine(*line);
        if (tolerant.has_value() == line->empty() || (strict && strict != tolerant)) {
            std::abort();
        }
        if (!tolerant) {
            continue;
        }
        const std::string tag = navigation::AppRowTag(*tolerant);
        if (!holdsNoBar(*tolerant) || std::count(tag.begin(), tag.end(), '|') != 3 ||
            !tag.starts_with(tolerant->commandLine + "|") ||
            tolerant->name.size() + tag.size() > line->size() + 3) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkLines(text);
    const auto listed = navigation::ListedApps(text);
    if (navigation::ToleratedApps(text).size() < listed.size()) {
        std::abort();
    }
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
