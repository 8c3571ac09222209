// deps: dx_dbaccess
// The radio lists the audio player reads: any bytes give FM presets inside
// the band, the label as read and the frequency without blanks around it,
// and XM channels of the table's range.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dbaccess/queuereader.h"
#include "platform/runtime/Convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr double kMin = 87.5;
    constexpr double kMax = 108.0;
    for (const library::FmPreset& p : library::parsePresets(text, kMin, kMax)) {
        if (!(p.freq >= kMin && p.freq <= kMax) || text.find(p.label) == std::string_view::npos ||
            p.freqText.find(':') != std::string::npos || runtime::trimBlanks(p.freqText) != p.freqText) {
            std::abort();
        }
        const auto again = library::parsePresetLine(p.freqText + ":" + p.label);
        if (!again || again->freq != p.freq) {
            std::abort();
        }
    }
    for (const int16_t ch : library::parseXmChannels(text)) {
        if (ch < library::kFirstXmChannel || ch > library::kLastXmChannel) {
            std::abort();
        }
    }
    return 0;
}
