// deps: dx_platform_irdev
// lircd's socket bytes: each line alone, and the whole stream in pieces
// through the reader.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/irdev/LircdLine.h"

namespace {

void check(const irdev::LircdCode& code) {
    if (code.codeText.size() != irdev::kCodeTextMax || code.button.empty() || code.remote.empty()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto code = irdev::parseLircdLine(text)) {
        check(*code);
    }
    // The first byte picks the piece size, so lines arrive split at every place.
    const std::size_t piece = size == 0 ? 1 : data[0] % 17 + 1;
    irdev::LircdReader reader;
    irdev::LineSplitter splitter(64);
    for (std::size_t pos = 0; pos < size; pos += piece) {
        const auto bytes = text.substr(pos, piece);
        for (const auto& code : reader.feed(bytes)) {
            check(code);
        }
        for (const auto& line : splitter.feed(bytes)) {
            if (line.size() > 64 || line.find('\n') != std::string::npos) {
                std::abort();
            }
        }
        if (splitter.pending() > 64) {
            std::abort();
        }
    }
    return 0;
}
