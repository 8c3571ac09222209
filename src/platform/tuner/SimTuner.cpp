#include "platform/tuner/SimTuner.h"

namespace tuner {

bool SimTuner::open() {
    actions.push_back(present ? "open" : "open refused");
    isOpen = present;
    return isOpen;
}

void SimTuner::close() {
    actions.push_back("close");
    isOpen = false;
}

void SimTuner::setPower(bool on) {
    actions.push_back(on ? "power on" : "power off");
    if (isOpen) {
        powered = on;
    }
}

bool SimTuner::setFrequency(int32_t value) {
    actions.push_back("frequency " + std::to_string(value));
    if (!isOpen || !tunes) {
        return false;
    }
    steps = value;
    return true;
}

}  // namespace tuner
