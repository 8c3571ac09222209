#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace event {
class EventLoop;
}

namespace core {

class cVolume;

// A soft mute's fade of the master level, in the figures of the player that
// runs it.
struct VolumeFade {
    bool down = true;
    int32_t step = 1;                   // mixer units a step moves the level (at least 1 is taken)
    int32_t maximum = 0;                // a step up stops here, a step down at 0
    double until = 0;                   // down: done at or below it; up: done at or above it
    std::chrono::milliseconds wait{0};  // messages run this long after each step
    // Asked after the pending events and again after the wait: false stops
    // the fade there (the screen has left meanwhile).
    std::function<bool()> goOn = [] { return true; };
    // The level read back after each step, to show.
    std::function<void(int32_t)> stepped = [](int32_t) {};
};

// Runs the fade: each step sets the level, lets pending events run, waits,
// reads the level back. A mixer that ignores levels cannot hold it: never
// more steps than the way is long, and two more. The level reached, or
// nullopt when `goOn` stopped it.
std::optional<int32_t> FadeMasterLevel(event::EventLoop& loop, cVolume& volume, const VolumeFade& fade);

}  // namespace core
