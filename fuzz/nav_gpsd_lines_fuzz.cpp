// deps: dx_platform_nav
// gpsd's stream in arbitrary batches (the first byte sets the batch size):
// what passes is whole lines, none a JSON report or longer than the cap, and
// the same whatever the batches.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/nav/GpsdNmeaSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t chunk = data[0] % 64 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    nav::GpsdLineFilter batched;
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += chunk) {
        out += batched.feed(bytes.substr(i, std::min(chunk, bytes.size() - i)));
    }
    nav::GpsdLineFilter whole;
    if (whole.feed(bytes) != out) {
        std::abort();
    }
    if (!out.empty() && out.back() != '\n') {
        std::abort();
    }
    for (size_t at = 0; at < out.size();) {
        const size_t end = out.find('\n', at);
        if (out[at] == '{' || end - at + 1 > nav::GpsdLineFilter::kMaxLine + 1) {
            std::abort();
        }
        at = end + 1;
    }
    return 0;
}
