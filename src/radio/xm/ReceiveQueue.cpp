/*
 * Collects received bytes and cuts them into frames of two sync bytes, a two-byte length, the
 * payload and a two-byte trailer. append adds at the tail; takeFrame first has resync discard what
 * cannot start a frame, then removes one whole frame from the head. A partial frame stays queued
 * until later bytes complete it.
 */
#include "radio/xm/ReceiveQueue.h"

#include <algorithm>

namespace radio::xm {

// 0x0027 (39) is read as 0x57 (87), so such a frame takes 87 + 6 = 93 bytes from the queue.
size_t payloadLength(uint8_t high, uint8_t low) noexcept {
    const size_t length = size_t{high} * 256 + low;
    return length == 0x27 ? 0x57 : length;
}

void ReceiveQueue::append(std::span<const uint8_t> bytes) {
    queue_.insert(queue_.end(), bytes.begin(), bytes.end());
    if (queue_.size() > kCapacity) {
        queue_.erase(queue_.begin(), queue_.end() - static_cast<std::ptrdiff_t>(kCapacity));
    }
}

// Leaves a lone first sync byte or an incomplete header at the head, since the next read may
// complete it. A header of 5A A5 01 00 announces 256 bytes, over kMaxPayload, so the search moves
// on past it.
void ReceiveQueue::resync(const Log& log) {
    size_t start = 0;
    while (start < queue_.size()) {
        const size_t n = queue_.size() - start;
        if (queue_[start] == kSync0) {
            if (n == 1) {
                break;  // the rest of the sync may still come
            }
            if (queue_[start + 1] == kSync1 &&
                (n < 4 || payloadLength(queue_[start + 2], queue_[start + 3]) <= kMaxPayload)) {
                break;
            }
        }
        ++start;
    }
    if (start == 0) {
        return;
    }
    if (log) {
        log("skipping bad bytes: " + HexDump(std::span<const uint8_t>(queue_.data(), start)));
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(start));
}

std::optional<Bytes> ReceiveQueue::takeFrame(const Log& log) {
    resync(log);
    if (queue_.size() < 6) {
        return std::nullopt;
    }
    const size_t length = payloadLength(queue_[2], queue_[3]);
    const size_t frameSize = length + 6;
    if (queue_.size() < frameSize) {
        return std::nullopt;
    }
    // The payload is copied out before the erase below, which moves the bytes behind it.
    Bytes message(queue_.begin() + 4, queue_.begin() + 4 + static_cast<std::ptrdiff_t>(length));
    if (queue_.size() > frameSize && log) {
        const std::span<const uint8_t> rest(queue_.data() + frameSize, queue_.size() - frameSize);
        log("truncating inputQueue");
        log("before: " + HexDump(queue_));
        log("new queue size: " + std::to_string(rest.size() - 1));
        log("after: " + HexDump(rest));
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(frameSize));
    return message;
}

}  // namespace radio::xm
