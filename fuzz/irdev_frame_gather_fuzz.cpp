// deps: dx_platform_irdev
// Serial bytes with their arrival times: the first byte is the threshold, then
// records of (milliseconds since the last record, count, bytes).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/irdev/FrameGatherer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t threshold = data[0] % 12;  // 0 counts as 1
    irdev::FrameGatherer gatherer(threshold);
    auto now = irdev::FrameGatherer::Clock::time_point{};
    std::string fed;
    std::string given;
    auto lastByte = now;
    std::size_t pos = 1;
    while (pos + 2 <= size) {
        now += std::chrono::milliseconds(data[pos] % 32);
        const std::size_t count = std::min<std::size_t>(data[pos + 1] % 16, size - pos - 2);
        const std::span<const uint8_t> bytes(data + pos + 2, count);
        pos += 2 + count;
        if (auto code = gatherer.poll(now)) {
            given += *code;
        }
        for (const auto& code : gatherer.feed(bytes, now)) {
            if (code.empty()) {
                std::abort();
            }
            given += code;
        }
        fed += irdev::serialCodeText(bytes);
        if (count > 0) {
            lastByte = now;
        }
        const auto due = gatherer.deadline();
        if (due && *due != lastByte + irdev::FrameGatherer::kGap) {
            std::abort();
        }
    }
    if (auto code = gatherer.poll(now + std::chrono::seconds(1))) {
        given += *code;
    }
    // Every byte fed comes out once, in order.
    if (given != fed || gatherer.deadline()) {
        std::abort();
    }
    return 0;
}
