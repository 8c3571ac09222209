// deps: dx_library
// presets.lst as the library shows and edits it: any bytes give stations
// whose frequency has no colon and no blanks around it; relabelling or
// deleting one never touches another station and leaves a text that reads
// back to the same stations.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dbaccess/queuereader.h"
#include "library/presetlist.h"
#include "platform/runtime/Convert.h"

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

bool trimmed(std::string_view s) {
    return runtime::trimBlanks(s) == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto stations = library::listPresetStations(text);
    for (const auto& station : stations) {
        check(station.frequency.find(':') == std::string::npos && trimmed(station.frequency));
        check(station.label.find('\n') == std::string::npos);
    }
    if (stations.empty()) {
        return 0;
    }
    const std::string freq = stations.front().frequency;
    const std::string labelled = library::editPresetStation(text, freq, std::string_view("Jazz"));
    const std::string deleted = library::editPresetStation(text, freq, std::nullopt);
    const auto afterLabel = library::listPresetStations(labelled);
    const auto afterDelete = library::listPresetStations(deleted);
    check(afterLabel.size() == stations.size());
    size_t kept = 0;
    for (size_t i = 0; i < stations.size(); ++i) {
        const bool own = stations[i].frequency == freq;
        check(afterLabel[i].frequency == stations[i].frequency);
        check(afterLabel[i].label == (own ? "Jazz" : stations[i].label));
        if (!own) {
            check(kept < afterDelete.size() && afterDelete[kept].frequency == stations[i].frequency &&
                  afterDelete[kept].label == stations[i].label);
            ++kept;
        }
    }
    check(kept == afterDelete.size());
    // Edited once, the text is in the written form: a second edit is the same.
    check(library::editPresetStation(labelled, freq, std::string_view("Jazz")) == labelled);
    for (const std::string_view line : {text.substr(0, text.find('\n'))}) {
        if (const auto preset = library::parsePresetLine(line)) {
            check(trimmed(preset->freqText) && preset->freqText.find(':') == std::string::npos);
        }
    }
    return 0;
}
