#include "platform/runtime/Cp1252.h"

#include <cstdint>

#include "platform/runtime/Utf8.h"

namespace runtime {

namespace {

// 0x80-0x9F; an unassigned byte stands for itself (its C1 control). The
// rest of the upper half is Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes, Cp1252Unassigned unassigned) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<uint8_t>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else if (b < 0xA0) {
            char32_t c = kHigh[b - 0x80];
            if (c == b && unassigned == Cp1252Unassigned::Replacement) {
                c = 0xFFFD;
            }
            appendUtf8(out, c);
        } else {
            appendUtf8(out, b);
        }
    }
    return out;
}

}  // namespace runtime
