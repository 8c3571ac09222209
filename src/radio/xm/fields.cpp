/*
 * Reads texts, numbers and the signal level out of receiver messages. The text readers share one
 * bounds-checked slice and differ in how they treat zero bytes, which they handle before decoding
 * to UTF-8.
 */
#include "radio/xm/fields.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/runtime/Cp1252.h"

namespace radio::xm {

namespace {

// The result is a view into msg, clamped to its end, so it is valid only as long as msg's bytes
// are.
std::string_view rawBytes(std::span<const uint8_t> msg, size_t offset, size_t n) {
    if (offset >= msg.size()) {
        return {};
    }
    n = std::min(n, msg.size() - offset);
    return {reinterpret_cast<const char*>(msg.data() + offset), n};
}

std::string ansi(std::string_view bytes) {
    return runtime::cp1252ToUtf8(bytes, runtime::Cp1252Unassigned::C1Control);
}

// One quality byte less 6, mapped onto the meter as the receiver's own
// utility does.
double qualityPercent(int value) {
    if (value < 0) {
        return 0;
    }
    // Picks the segment by the rounded quarter of the value. 45 gives 11 and 75 per cent; 46 gives
    // 11.5, which rounds to the even 12 under the default rounding mode, and 77.5 per cent.
    const double q = std::nearbyint(value / 4.0);
    if (q < 12) {
        return value * 80.0 / 12.0 / 4.0;
    }
    if (q < 16) {
        return (value - 48) * 20.0 / 4.0 / 4.0 + 80.0;
    }
    return 99.9;
}

struct Completion {
    std::string_view cut;
    std::string_view rest;
};

// The 16-character texts the line-up is known to cut, and what they lack.
constexpr Completion kCompletions[] = {
    {"Howard Stern Sho", "w"},
    {"The Opie & Antho", "ny"},
};

}  // namespace

std::string TrimSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string TextField(std::span<const uint8_t> msg, size_t offset, size_t n, bool trimmed) {
    std::string_view bytes = rawBytes(msg, offset, n);
    // Without a zero byte find returns npos, and substr then keeps the whole slice.
    bytes = bytes.substr(0, bytes.find('\0'));
    std::string text = ansi(bytes);
    return trimmed ? TrimSpaces(text) : text;
}

std::string AllTakenField(std::span<const uint8_t> msg, size_t offset, size_t n) {
    return ansi(rawBytes(msg, offset, n));
}

std::string BlankedZeroField(std::span<const uint8_t> msg, size_t offset, size_t n) {
    std::string bytes(rawBytes(msg, offset, n));
    std::replace(bytes.begin(), bytes.end(), '\0', ' ');
    return ansi(bytes);
}

uint16_t Word(std::span<const uint8_t> msg, size_t offset) {
    if (offset + 1 >= msg.size()) {
        return 0;
    }
    return static_cast<uint16_t>(msg[offset] * 256 + msg[offset + 1]);
}

std::string CompleteArtist(const std::string& trimmed) {
    for (const Completion& c : kCompletions) {
        // Matches the exact cut text only, so the caller must trim first; a title that is already
        // whole passes unchanged.
        if (trimmed == c.cut) {
            return trimmed + std::string(c.rest);
        }
    }
    return trimmed;
}

int SignalPercent(std::span<const uint8_t> msg) {
    double a = 100.0 - Word(msg, 16) / 68.0 * 10.0;
    if (a <= 0) {
        a = 0;
    } else if (a >= 100) {
        a = 99.9;
    }
    const int b = msg.size() > 24 ? msg[24] - 6 : -6;
    const int c = msg.size() > 25 ? msg[25] - 6 : -6;
    // The best of three readings counts. A word of 340 gives 50, byte 24 of 30 gives 40 and byte
    // 25 of 54 gives 80, so the meter shows 80. The cap of 99.9 rounds to 100.
    const double best = std::max({a, qualityPercent(b), qualityPercent(c)});
    return static_cast<int>(std::nearbyint(best));
}

}  // namespace radio::xm
