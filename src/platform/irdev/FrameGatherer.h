#pragma once
// Serial receivers send a code as a burst of bytes that the port hands over in
// pieces. The gatherer joins them into one code text: `threshold` bytes make a
// code, and so does what came before a pause of `gap` without a byte.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace irdev {

// The code text of received bytes: each byte's decimal value, run together.
std::string serialCodeText(std::span<const uint8_t> bytes);

class FrameGatherer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kGap{10};

    explicit FrameGatherer(std::size_t threshold, Clock::duration gap = kGap);

    // Bytes received at `now`. A frame left over from before a pause is given
    // first; then every `threshold` bytes make one code.
    std::vector<std::string> feed(std::span<const uint8_t> bytes, Clock::time_point now);

    // The gathered bytes once `gap` has passed since the last one.
    std::optional<std::string> poll(Clock::time_point now);

    // When poll will next give a code; nullopt while nothing is gathered.
    std::optional<Clock::time_point> deadline() const;

    // Forgets what was gathered (the port input is discarded).
    void clear() { pending_.clear(); }

private:
    std::size_t threshold_;
    Clock::duration gap_;
    std::vector<uint8_t> pending_;
    Clock::time_point lastByte_{};
};

}  // namespace irdev
