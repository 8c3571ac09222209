/*
 * Plays a receiver by keeping plain state and a record of the calls made on it. Opening, closing,
 * power and tuning are noted whether or not they take effect.
 */
#include "platform/tuner/SimTuner.h"

namespace tuner {

bool SimTuner::open() {
    note(present ? "open" : "open refused");
    isOpen = present;
    return isOpen;
}

void SimTuner::close() {
    note("close");
    isOpen = false;
}

void SimTuner::setPower(bool on) {
    note(on ? "power on" : "power off");
    if (isOpen) {
        powered = on;
    }
}

bool SimTuner::setFrequency(int32_t value) {
    note("frequency " + std::to_string(value));
    if (!isOpen || !tunes) {
        return false;
    }
    steps = value;
    return true;
}

void SimTuner::note(std::string action) {
    // A long demonstration seeks for hours: keep the record bounded.
    if (actions.size() >= kKeptActions) {
        // At 1000 entries the oldest 500 go together, so the costly shift happens rarely.
        actions.erase(actions.begin(), actions.begin() + kKeptActions / 2);
    }
    actions.push_back(std::move(action));
}

}  // namespace tuner
