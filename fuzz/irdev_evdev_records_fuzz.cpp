// deps: dx_platform_irdev
// Bytes read from an input device: the first byte sets the size of the reads
// the rest is handed over in.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/irdev/EvdevRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t chunk = 1 + data[0] % 64;
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    irdev::EvdevRecordSplitter splitter;
    std::size_t records = 0;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        for (const auto& record : splitter.feed(bytes.subspan(at, std::min(chunk, bytes.size() - at)))) {
            ++records;
            const auto command = irdev::x10CommandOf(record);
            if (command && (command->first.empty() || (command->second != 0 && command->second != 2))) {
                std::abort();
            }
        }
    }
    // Every whole record comes out once; the tail waits for the rest.
    const std::size_t whole = irdev::EvdevRecordSplitter::recordSize();
    if (records != bytes.size() / whole || splitter.pending() != bytes.size() % whole) {
        std::abort();
    }
    return 0;
}
