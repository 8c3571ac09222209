#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The receiver's side of the XM serial protocol, for the test simulator:
// frames cut from what the program writes, and the replies and
// notifications the receiver sends. Kept apart from the program's own
// codec on purpose, so a fault shared by both cannot hide.
namespace testsupport::xmsim {

using Bytes = std::vector<uint8_t>;

// 0x5A 0xA5, the payload length (high byte first), the payload, the trailer.
Bytes frame(const Bytes& payload, uint8_t trailer0 = 0xED, uint8_t trailer1 = 0xED);

struct Frame {
    Bytes payload;
    Bytes trailer;
    uint8_t code() const { return payload.empty() ? 0 : payload[0]; }
    friend bool operator==(const Frame&, const Frame&) = default;
};

// Takes the first whole frame off the front of `buffer`; bytes before the
// next 0x5A 0xA5 are dropped. nullopt (buffer kept) while the frame is not
// complete.
std::optional<Frame> takeFrame(Bytes& buffer);

// A channel of the line-up.
struct Channel {
    int number = 0;
    std::string name;
    std::string category;
    std::string artist;
    std::string title;
    int songSeconds = 240;
    int playedSeconds = 30;
    bool gone = false;  // left the line-up: info requests report it moved / removed
};

struct Signal {
    int strength = 3;  // 0 = no signal
    int antenna = 1;   // 0 = antenna disconnected
};

// Replies (payload only). Text fields are padded with blanks, as the
// receiver pads them.
Bytes powerOnReply(const Bytes& idBytes);  // eight id bytes, taken as they are
Bytes powerOffReply();
Bytes selectReply(bool refused, int channel);
Bytes channelInfoReply(const Channel& channel);  // a gone channel gets the gone status
Bytes scanEndReply();                            // channel info for channel 0
Bytes radioIdReply(std::string_view id);
Bytes signalReply(const Signal& signal);
Bytes monitorReply(bool accepted, int channel);
Bytes artistTitleMessage(const Channel& channel);  // 0xA2, unasked
// 0xD1 to 0xD6 for a monitored channel, in that order.
std::vector<Bytes> notifications(const Channel& channel);
Bytes artistTitleNotification(const Channel& channel);  // 0xD3

}  // namespace testsupport::xmsim
