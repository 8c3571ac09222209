#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/mixer/Mixer.h"

namespace mixer {

// An in-memory mixer device that tests set up: which lines it has, their
// bounds and values. Every instance opened on it shares the same values,
// as two openings of one sound card do.
class SimMixers final : public MixerSystem {
public:
    struct State {
        struct Entry {
            Line line;
            Control control;
            ControlInfo info;
            int32_t value = 0;
        };
        std::vector<Entry> controls;
        int opens = 0;
        bool refuseCalls = false;
    };

    // A device with all six lines: volumes 0..65535, mutes 0..1.
    SimMixers();

    // No mixer device at all.
    void removeDevice() { present_ = false; }
    // Drops a line, as a card without a microphone input has none.
    void removeLine(Line line);
    // Makes the n-th opening from now on fail (1 is the next one).
    void failOpen(int nth) { failAt_ = state_->opens + nth; }
    // While on, every read and write of a control fails, as on a device
    // that has gone.
    void refuseCalls(bool on) { state_->refuseCalls = on; }

    // The stored value of a control, for checks.
    int32_t stored(Line line, Control control) const;
    void store(Line line, Control control, int32_t value);
    int opens() const noexcept { return state_->opens; }

    std::unique_ptr<Mixer> open(int index) override;

private:
    std::shared_ptr<State> state_;
    bool present_ = true;
    int failAt_ = 0;
};

}  // namespace mixer
