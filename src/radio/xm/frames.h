#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace radio::xm {

using Bytes = std::vector<uint8_t>;

// Every frame starts with these two bytes.
inline constexpr uint8_t kSync0 = 0x5A;
inline constexpr uint8_t kSync1 = 0xA5;

// A command frame: sync, the payload length, the payload and the trailer.
// The pre-init frames end 0x74 0x0D, every other one 0xED 0xED.
Bytes commandFrame(std::span<const uint8_t> payload, bool preInit = false);

Bytes PreInit1Frame();
Bytes PreInit2Frame();
Bytes PreInit3Frame();
Bytes PowerOnFrame();
Bytes PowerOffFrame();
Bytes SelectChannelFrame(uint8_t ch);
// The current channel's texts (25 08), and the channel after ch for the scan (25 09).
Bytes ChannelInfoFrame(uint8_t ch);
Bytes NextChannelInfoFrame(uint8_t ch);
Bytes MonitorChannelFrame(uint8_t ch);
Bytes RadioIdRequestFrame();
Bytes SignalRequestFrame();

// Frame bytes 4 and 5 tell the power-off frame and the current-channel request.
bool isPowerOffFrame(std::span<const uint8_t> frame);
bool isChannelInfoRequest(std::span<const uint8_t> frame);
bool isPreInitFrame(std::span<const uint8_t> frame);

// Each byte as two upper-case hex digits, separated by single spaces.
std::string HexDump(std::span<const uint8_t> bytes);

}  // namespace radio::xm
