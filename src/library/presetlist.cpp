/*
 * Lists and rewrites preset text in one pass over its lines, with splitPresetLine deciding what is
 * a station. The editor copies each line that is not the wanted station, so lines without a colon
 * survive an edit.
 */
#include "library/presetlist.h"

#include "core/textlines.h"
#include "dbaccess/queuereader.h"

namespace library {

std::vector<PresetStation> listPresetStations(std::string_view text) {
    std::vector<PresetStation> stations;
    core::TextLines walk(text);
    while (auto line = walk.next()) {
        if (const std::optional<PresetLineFields> fields = splitPresetLine(*line)) {
            stations.push_back({std::string(fields->frequency), std::string(fields->label)});
        }
    }
    return stations;
}

std::string editPresetStation(std::string_view text, std::string_view frequency,
                              std::optional<std::string_view> label) {
    std::string out;
    out.reserve(text.size() + 64);
    core::TextLines walk(text);
    while (auto line = walk.next()) {
        const std::optional<PresetLineFields> fields = splitPresetLine(*line);
        if (!fields || fields->frequency != frequency) {
            out.append(*line);
        } else if (label) {
            out.append(frequency).append(":").append(*label);
        } else {
            // Skips the line end below as well, so a removed station leaves no blank line. Several
            // lines with the same frequency all go.
            continue;
        }
        out.append("\r\n");
    }
    return out;
}

}  // namespace library
