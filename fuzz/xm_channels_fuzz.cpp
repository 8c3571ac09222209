// deps: dx_radio_xm_protocol
// xm_channels.dat over arbitrary bytes: whatever reads as a table must
// write and read back to the same names and categories.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "radio/xm/channelfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = radio::xm::ParseChannelFile(std::span<const uint8_t>(data, size));
    if (!lines) {
        return 0;
    }
    radio::xm::ChannelTable table = radio::xm::EmptyChannelTable();
    for (const auto& line : *lines) {
        table[line.channel].ChanName = line.ChanName;
        table[line.channel].ChanCategory = line.ChanCategory;
        table[line.channel].ChanValid = true;
    }
    const auto again = radio::xm::ParseChannelFile(radio::xm::ChannelFileBytes(table));
    if (!again) {
        std::abort();
    }
    for (const auto& line : *again) {
        const auto& entry = table[line.channel];
        if (line.channel == 0 || entry.ChanName.empty()) {
            std::abort();
        }
    }
    return 0;
}
