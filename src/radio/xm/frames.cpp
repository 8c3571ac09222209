/*
 * Builds the command frames sent to the receiver and recognises a few of them again from their
 * bytes. The named builders supply only a payload; commandFrame adds sync, length and trailer
 * around it, so the layout is kept in one place. The payload therefore starts at index 4, which
 * the is... checks depend on.
 */
#include "radio/xm/frames.h"

#include <initializer_list>

namespace radio::xm {

namespace {

Bytes frameOf(std::initializer_list<uint8_t> payload, bool preInit = false) {
    return commandFrame(std::span<const uint8_t>(payload.begin(), payload.size()), preInit);
}

}  // namespace

Bytes commandFrame(std::span<const uint8_t> payload, bool preInit) {
    Bytes frame;
    frame.reserve(payload.size() + 6);
    frame.push_back(kSync0);
    frame.push_back(kSync1);
    // The length goes high byte first and counts the payload alone: PowerOffFrame is 5A A5 00 02
    // 01 00 ED ED.
    frame.push_back(static_cast<uint8_t>(payload.size() >> 8));
    frame.push_back(static_cast<uint8_t>(payload.size() & 0xFF));
    frame.insert(frame.end(), payload.begin(), payload.end());
    if (preInit) {
        frame.push_back(0x74);
        frame.push_back(0x0D);
    } else {
        frame.push_back(0xED);
        frame.push_back(0xED);
    }
    return frame;
}

Bytes PreInit1Frame() {
    return frameOf({0x74, 0x00, 0x01}, true);
}
Bytes PreInit2Frame() {
    return frameOf({0x74, 0x02, 0x01, 0x01}, true);
}
Bytes PreInit3Frame() {
    return frameOf({0x74, 0x0B, 0x00}, true);
}
Bytes PowerOnFrame() {
    return frameOf({0x00, 0x10, 0x10, 0x10, 0x01});
}
Bytes PowerOffFrame() {
    return frameOf({0x01, 0x00});
}
Bytes SelectChannelFrame(uint8_t ch) {
    return frameOf({0x10, 0x02, ch, 0x00, 0x00, 0x01});
}
// Differs from NextChannelInfoFrame only in the second payload byte, which isChannelInfoRequest
// tests.
Bytes ChannelInfoFrame(uint8_t ch) {
    return frameOf({0x25, 0x08, ch, 0x00});
}
Bytes NextChannelInfoFrame(uint8_t ch) {
    return frameOf({0x25, 0x09, ch, 0x00});
}
Bytes MonitorChannelFrame(uint8_t ch) {
    return frameOf({0x50, ch, 0x01, 0x01, 0x01, 0x01});
}
Bytes RadioIdRequestFrame() {
    return frameOf({0x31});
}
Bytes SignalRequestFrame() {
    return frameOf({0x43});
}

// The size test comes first, so a short or empty span gives false without being indexed.
bool isPowerOffFrame(std::span<const uint8_t> frame) {
    return frame.size() > 5 && frame[4] == 0x01 && frame[5] == 0x00;
}

bool isChannelInfoRequest(std::span<const uint8_t> frame) {
    return frame.size() > 5 && frame[4] == 0x25 && frame[5] == 0x08;
}

// The three pre-init payloads share the first byte 0x74, so one byte is enough here.
bool isPreInitFrame(std::span<const uint8_t> frame) {
    return frame.size() > 4 && frame[4] == 0x74;
}

std::string HexDump(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const uint8_t b : bytes) {
        if (!out.empty()) {
            out.push_back(' ');
        }
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

}  // namespace radio::xm
