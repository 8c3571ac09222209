#pragma once

#include <string>
#include <vector>

#include "platform/tuner/Tuner.h"

namespace tuner {

// A receiver that records what it is asked ("open", "power on",
// "frequency 2014", "close"); calls while closed are recorded and ignored.
class SimTuner final : public Tuner {
public:
    bool present = true;  // false: it cannot be opened

    bool isOpen = false;
    bool powered = false;
    int32_t steps = 0;
    std::vector<std::string> actions;

    bool open() override;
    void close() override;
    void setPower(bool on) override;
    void setFrequency(int32_t steps) override;
};

}  // namespace tuner
