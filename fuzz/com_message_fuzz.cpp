// deps: dx_platform_com
// The channel's message decoder over arbitrary frames: whatever decodes
// must encode back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/com/Message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto m = com::decode(bytes);
    if (m && com::encode(*m) != bytes) {
        std::abort();
    }
    return 0;
}
