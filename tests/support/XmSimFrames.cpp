/*
 * Builds and cuts the byte frames of the simulated receiver. The reply builders return bare
 * payloads: a zeroed buffer of fixed length with the code in byte 0, filled at fixed offsets by
 * the small put helpers. frame() wraps a payload for the line, and takeFrame() does the reverse on
 * a buffer that grows as bytes arrive. Nothing here keeps state between calls.
 */
#include "support/XmSimFrames.h"

#include <algorithm>

namespace testsupport::xmsim {

namespace {

constexpr uint8_t kSync0 = 0x5A;
constexpr uint8_t kSync1 = 0xA5;
constexpr uint8_t kSync[] = {kSync0, kSync1};

// Payload lengths as the receiver sends them; none is 39, which the
// program reads as 87.
constexpr size_t kPowerOnLength = 32;
constexpr size_t kPowerOffLength = 4;
constexpr size_t kSelectLength = 8;
constexpr size_t kChannelInfoLength = 80;
constexpr size_t kRadioIdLength = 12;
constexpr size_t kSignalLength = 26;
constexpr size_t kMonitorLength = 4;
constexpr size_t kArtistTitleLength = 74;

// The length must be at least 1, since byte 0 takes the code. Bytes a builder does not set stay
// zero.
Bytes message(uint8_t code, size_t length) {
    Bytes m(length, 0);
    m[0] = code;
    return m;
}

// Fills exactly `width` bytes, cutting longer text: "Jazz" in a 16-byte field is four letters and
// twelve blanks. The field must lie inside the message, as nothing checks it.
void putText(Bytes& m, size_t offset, size_t width, std::string_view text) {
    for (size_t i = 0; i < width; ++i) {
        m[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
    }
}

// High byte first: 1000 is stored as 0x03 0xE8.
void putWord(Bytes& m, size_t offset, int value) {
    m[offset] = static_cast<uint8_t>((value >> 8) & 0xFF);
    m[offset + 1] = static_cast<uint8_t>(value & 0xFF);
}

// Keeps the low eight bits, so 300 would become 44.
uint8_t byte(int v) {
    return static_cast<uint8_t>(v & 0xFF);
}

// Channel, "data present", then the fields from byte 3.
Bytes notice(uint8_t code, const Channel& c, size_t length) {
    Bytes m = message(code, length);
    m[1] = byte(c.number);
    m[2] = 1;
    return m;
}

}  // namespace

// Adds six bytes, four in front and two behind. The four-byte power-off reply goes out as 5A A5 00
// 04 81 00 00 00 ED ED.
Bytes frame(const Bytes& payload, uint8_t trailer0, uint8_t trailer1) {
    // Sized at once: growing a four-byte vector trips GCC 12's array-bounds
    // warning at -O3.
    Bytes f(payload.size() + 6);
    f[0] = kSync0;
    f[1] = kSync1;
    f[2] = byte(static_cast<int>(payload.size() >> 8));
    f[3] = byte(static_cast<int>(payload.size()));
    std::copy(payload.begin(), payload.end(), f.begin() + 4);
    f[payload.size() + 4] = trailer0;
    f[payload.size() + 5] = trailer1;
    return f;
}

std::optional<Frame> takeFrame(Bytes& buffer) {
    auto start = std::search(buffer.begin(), buffer.end(), std::begin(kSync), std::end(kSync));
    if (start == buffer.end()) {
        // Keep a last 0x5A: its 0xA5 may follow.
        const bool keepLast = !buffer.empty() && buffer.back() == kSync0;
        buffer.erase(buffer.begin(), keepLast ? buffer.end() - 1 : buffer.end());
        return std::nullopt;
    }
    // From here the buffer starts with the sync pair, so the fixed offsets below hold.
    buffer.erase(buffer.begin(), start);
    if (buffer.size() < 4) {
        return std::nullopt;
    }
    const long length = long{buffer[2]} * 256 + buffer[3];
    // The six are header and trailer: a three-byte payload needs nine bytes in the buffer. The
    // trailer is handed over without a check of its value.
    if (static_cast<long>(buffer.size()) < length + 6) {
        return std::nullopt;
    }
    Frame f;
    f.payload.assign(buffer.begin() + 4, buffer.begin() + 4 + length);
    f.trailer.assign(buffer.begin() + 4 + length, buffer.begin() + 6 + length);
    // Bytes behind the frame stay for the next call, so callers loop until nullopt.
    buffer.erase(buffer.begin(), buffer.begin() + 6 + length);
    return f;
}

Bytes powerOnReply(const Bytes& idBytes) {
    Bytes m = message(0x80, kPowerOnLength);
    // Fills bytes 19 to 26; a shorter id leaves zeros behind it.
    std::copy_n(idBytes.begin(), std::min<size_t>(idBytes.size(), 8), m.begin() + 19);
    return m;
}

Bytes powerOffReply() {
    return message(0x81, kPowerOffLength);
}

Bytes selectReply(bool refused, int channel) {
    Bytes m = message(0x90, kSelectLength);
    m[2] = refused ? 1 : 0;
    m[4] = byte(channel);
    return m;
}

Bytes channelInfoReply(const Channel& c) {
    Bytes m = message(0xA5, kChannelInfoLength);
    m[1] = 1;
    m[2] = c.gone ? 9 : 0;
    m[3] = byte(c.number);
    // A gone channel keeps its number but has all four text fields blanked. The last field ends at
    // byte 72 of 80.
    putText(m, 6, 16, c.gone ? "" : c.name);
    putText(m, 24, 16, c.gone ? "" : c.category);
    putText(m, 41, 16, c.gone ? "" : c.artist);
    putText(m, 57, 16, c.gone ? "" : c.title);
    return m;
}

Bytes scanEndReply() {
    Bytes m = channelInfoReply(Channel{});
    // Byte 1 is what differs from an ordinary reply, where it is 1.
    m[1] = 0;
    return m;
}

Bytes radioIdReply(std::string_view id) {
    Bytes m = message(0xB1, kRadioIdLength);
    putText(m, 4, 8, id);
    return m;
}

Bytes signalReply(const Signal& s) {
    Bytes m = message(0xC3, kSignalLength);
    m[3] = byte(s.strength);
    m[4] = byte(s.antenna);
    // Good reception reads about 90 %; none reads 0 %.
    putWord(m, 16, s.strength > 0 ? 68 : 1000);
    m[24] = s.strength > 0 ? 50 : 0;
    m[25] = s.strength > 0 ? 50 : 0;
    return m;
}

Bytes monitorReply(bool accepted, int channel) {
    Bytes m = message(0xD0, kMonitorLength);
    // The channel changes place with the outcome: for channel 20, acceptance is D0 01 00 14 and
    // refusal D0 14 00 00.
    m[1] = accepted ? 1 : byte(channel);
    m[3] = accepted ? byte(channel) : 0;
    return m;
}

Bytes artistTitleMessage(const Channel& c) {
    Bytes m = message(0xA2, kArtistTitleLength);
    // Bytes 4 and 41 tell whether the text after them is present, as an empty text is still sent
    // as 32 blanks.
    m[4] = c.artist.empty() ? 0 : 1;
    putText(m, 5, 32, c.artist);
    m[41] = c.title.empty() ? 0 : 1;
    putText(m, 42, 32, c.title);
    return m;
}

Bytes artistTitleNotification(const Channel& c) {
    // The length is three header bytes plus two fields of 16.
    Bytes m = notice(0xD3, c, 35);
    putText(m, 3, 16, c.artist);
    putText(m, 19, 16, c.title);
    return m;
}

std::vector<Bytes> notifications(const Channel& c) {
    Bytes station = notice(0xD1, c, 19);
    putText(station, 3, 16, c.name);
    Bytes active = notice(0xD2, c, 4);
    active[3] = 1;
    Bytes artist = notice(0xD4, c, 36);
    putText(artist, 3, 33, c.artist);
    Bytes title = notice(0xD5, c, 36);
    putText(title, 3, 33, c.title);
    Bytes time = notice(0xD6, c, 9);
    // A 240-second song played for 30 seconds gives 00 F0 00 1E in bytes 5 to 8.
    putWord(time, 5, c.songSeconds);
    putWord(time, 7, c.playedSeconds);
    return {station, active, artistTitleNotification(c), artist, title, time};
}

}  // namespace testsupport::xmsim
