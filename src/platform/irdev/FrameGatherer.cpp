/*
 * Joins bytes that arrive in pieces into code texts, closing a frame by count in feed or by a
 * pause in poll; no timer runs here, so the caller uses deadline() to know when to poll.
 */
#include "platform/irdev/FrameGatherer.h"

#include <algorithm>

namespace irdev {

std::string serialCodeText(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (uint8_t byte : bytes) {
        text += std::to_string(byte);
    }
    return text;
}

// The threshold is at least 1, since the size after a push never equals 0.
FrameGatherer::FrameGatherer(std::size_t threshold, Clock::duration gap)
    : threshold_(std::max<std::size_t>(threshold, 1)), gap_(gap) {}

std::vector<std::string> FrameGatherer::feed(std::span<const uint8_t> bytes, Clock::time_point now) {
    std::vector<std::string> codes;
    if (bytes.empty()) {
        return codes;
    }
    // Must come before the new bytes are added, or they would join the frame from before the
    // pause.
    if (auto stale = poll(now)) {
        codes.push_back(std::move(*stale));
    }
    for (uint8_t byte : bytes) {
        pending_.push_back(byte);
        if (pending_.size() == threshold_) {
            codes.push_back(serialCodeText(pending_));
            pending_.clear();
        }
    }
    lastByte_ = now;
    return codes;
}

std::optional<std::string> FrameGatherer::poll(Clock::time_point now) {
    // A pause of exactly gap_ counts, so a poll at deadline() gives the code.
    if (pending_.empty() || now - lastByte_ < gap_) {
        return std::nullopt;
    }
    auto code = serialCodeText(pending_);
    pending_.clear();
    return code;
}

std::optional<FrameGatherer::Clock::time_point> FrameGatherer::deadline() const {
    if (pending_.empty()) {
        return std::nullopt;
    }
    return lastByte_ + gap_;
}

}  // namespace irdev
