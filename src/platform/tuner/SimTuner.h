#pragma once

#include <set>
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
    bool tunes = true;  // false: every tuning fails
    bool inStereo = false;
    // Codes of stations received in stereo (the seek stops on them).
    std::set<int32_t> stereoStations;
    // The latest actions, at most kKeptActions of them.
    std::vector<std::string> actions;
    static constexpr size_t kKeptActions = 1000;

    bool open() override;
    void close() override;
    void setPower(bool on) override;
    bool setFrequency(int32_t steps) override;
    bool stereo() override { return isOpen && (inStereo || stereoStations.count(steps) != 0); }

private:
    void note(std::string action);
};

}  // namespace tuner
