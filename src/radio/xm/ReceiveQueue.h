#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "radio/xm/frames.h"

namespace radio::xm {

// The bytes received from the receiver and not yet consumed, cut into frames.
// Bytes that cannot start a frame are dropped up to the next 0x5A 0xA5, so a
// burst of line noise costs one frame, not the rest of the session.
class ReceiveQueue {
public:
    // The longest payload the receiver sends is well under this; a longer
    // length field means the sync bytes were noise.
    static constexpr size_t kMaxPayload = 255;
    // Bytes kept at most: decoding after every read leaves less than one
    // frame behind, so only a read larger than this loses its oldest bytes.
    static constexpr size_t kCapacity = 4096;

    // Receives a line for the debug log; empty when frame logging is off.
    using Log = std::function<void(const std::string&)>;

    void append(std::span<const uint8_t> bytes);
    // The payload of the next complete frame (any length, 0 included),
    // consumed with its trailer; nullopt while no frame is complete.
    std::optional<Bytes> takeFrame(const Log& log = {});
    void clear() noexcept { queue_.clear(); }

    const Bytes& bytes() const noexcept { return queue_; }
    bool empty() const noexcept { return queue_.empty(); }

private:
    // Drops bytes at the head until it could be the start of a frame.
    void resync(const Log& log);

    Bytes queue_;
};

// The payload length a frame's length field stands for: the receiver sends
// 0x0027 for its 87-byte replies.
size_t payloadLength(uint8_t high, uint8_t low) noexcept;

}  // namespace radio::xm
