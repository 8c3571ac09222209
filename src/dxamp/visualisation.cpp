/*
 * Turns a small text file, the plug-in, into the filter graph that draws the audio. The first line
 * that is neither blank nor a comment must name a listed filter and hold only permitted
 * characters. Otherwise the default filter is used and the note says why; the note stays empty
 * when the plug-in's own line is taken.
 */
#include "dxamp/visualisation.h"

#include <array>

#include "dxamp/listfile.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/TextLines.h"

namespace dxamp {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 7> kDrawingFilters = {
    "showcqt", "showspectrum", "showwaves", "showfreqs", "showvolume", "avectorscope", "ahistogram"};

constexpr size_t kMaxPluginFile = 4096;

// Commas, semicolons, brackets, quotes and blanks are left out because graph syntax gives them
// meaning; without them a line stays one filter with its options.
bool optionChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == ':' || c == '=' || c == '#' || c == '|' || c == '+' || c == '-';
}

}  // namespace

std::string visualisationFilter(std::string_view line) {
    std::string_view text = runtime::trimBlanks(line);
    // Without "=" the whole text is the name, so a bare "showcqt" passes.
    size_t eq = text.find('=');
    std::string_view name = text.substr(0, eq);
    bool known = false;
    for (auto f : kDrawingFilters) {
        known = known || name == f;
    }
    if (!known) {
        return {};
    }
    for (char c : text) {
        if (!optionChar(c)) {
            return {};
        }
    }
    return std::string(text);
}

std::string chooseVisualisation(const fs::path& pluginsFolder, const std::string& name, std::string& note) {
    note.clear();
    if (name.empty()) {
        note = "no visualisation plug-in is set; using " + std::string(kDefaultVisualisation);
        return kDefaultVisualisation;
    }
    const fs::path file = profile::resolveFileName(pluginsFolder / name);
    std::error_code ec;
    // The size is checked before reading, so an oversized file is never loaded.
    auto size = fs::file_size(file, ec);
    auto text = !ec && size <= kMaxPluginFile ? profile::readFileText(file) : std::nullopt;
    if (!text) {
        note = "visualisation plug-in " + name + " is not usable here; using " + kDefaultVisualisation;
        return kDefaultVisualisation;
    }
    for (std::string_view raw : runtime::linesOf(*text)) {
        std::string_view line = runtime::trimBlanks(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        std::string filter = visualisationFilter(line);
        if (filter.empty()) {
            // A refused line ends the search; later lines are not tried.
            break;
        }
        return filter;
    }
    note = "visualisation plug-in " + name + " names no drawing filter; using " + kDefaultVisualisation;
    return kDefaultVisualisation;
}

// asplit doubles the first audio track: one copy is heard through [ao], the other is drawn to
// [vo].
std::string visualisationGraph(const std::string& filter) {
    return "[aid1] asplit [ao] [vis]; [vis] " + filter + " [vo]";
}

}  // namespace dxamp
