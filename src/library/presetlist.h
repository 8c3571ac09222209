#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace library {

// presets.lst as the library shows and edits it: one station a line,
// "frequency:label", lines ending in CR LF (the fields as splitPresetLine
// gives them).

struct PresetStation {
    std::string frequency;
    std::string label;
};

// Every line that holds a station, in file order; lines without a colon are
// skipped.
std::vector<PresetStation> listPresetStations(std::string_view text);

// The text with the station's lines given `label` (each becomes
// "frequency:label"), or without them when `label` is nullopt. A line is the
// station's when its whole frequency field equals `frequency`, so 88.1 is
// not 88.15. A station that is not there is not added. Every line, in its
// old order, ends in CR LF.
std::string editPresetStation(std::string_view text, std::string_view frequency,
                              std::optional<std::string_view> label);

}  // namespace library
