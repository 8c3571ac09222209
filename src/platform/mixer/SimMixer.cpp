/*
 * Simulates a mixer device in memory. SimMixers fills a shared State, and each SimMixer it opens
 * holds the same State, so a write through one shows in the others and in stored(). The State
 * outlives SimMixers while a mixer is open.
 */
#include "platform/mixer/SimMixer.h"

#include <algorithm>

namespace mixer {

namespace {

class SimMixer final : public Mixer {
public:
    explicit SimMixer(std::shared_ptr<SimMixers::State> s) : state_(std::move(s)) {}

    // Does not go through entry(), so controls are still found while refuseCalls is on.
    std::optional<ControlInfo> findControl(Line line, Control control) override {
        for (const auto& e : state_->controls) {
            if (e.line == line && e.control == control) {
                return e.info;
            }
        }
        return std::nullopt;
    }
    std::optional<int32_t> value(uint32_t id) override {
        auto e = entry(id);
        return e ? std::optional<int32_t>(e->value) : std::nullopt;
    }
    bool setValue(uint32_t id, int32_t v) override {
        auto e = entry(id);
        if (!e) {
            return false;
        }
        e->value = std::clamp(v, e->info.minimum, e->info.maximum);
        return true;
    }

private:
    // The one gate for reads and writes; null makes value() return nullopt and setValue() return
    // false.
    SimMixers::State::Entry* entry(uint32_t id) {
        if (state_->refuseCalls) {
            return nullptr;
        }
        for (auto& e : state_->controls) {
            if (id != 0 && e.info.id == id) {
                return &e;
            }
        }
        return nullptr;
    }
    std::shared_ptr<SimMixers::State> state_;
};

}  // namespace

SimMixers::SimMixers() : state_(std::make_shared<State>()) {
    // Numbers the controls 1 to 12, volume before mute on each line.
    uint32_t id = 1;
    for (Line line :
         {Line::Master, Line::Microphone, Line::LineIn, Line::CompactDisc, Line::Synthesizer, Line::Wave}) {
        state_->controls.push_back({line, Control::Volume, {id++, 0, 65535}, 0});
        state_->controls.push_back({line, Control::Mute, {id++, 0, 1}, 0});
    }
}

void SimMixers::removeLine(Line line) {
    auto& c = state_->controls;
    c.erase(std::remove_if(c.begin(), c.end(), [&](const State::Entry& e) { return e.line == line; }),
            c.end());
}

int32_t SimMixers::stored(Line line, Control control) const {
    for (const auto& e : state_->controls) {
        if (e.line == line && e.control == control) {
            return e.value;
        }
    }
    return 0;
}

// Writes the value as given, without the clamping of setValue(); a removed line is ignored.
void SimMixers::store(Line line, Control control, int32_t value) {
    for (auto& e : state_->controls) {
        if (e.line == line && e.control == control) {
            e.value = value;
        }
    }
}

std::unique_ptr<Mixer> SimMixers::open(int index) {
    if (!present_ || index != 0) {
        return nullptr;
    }
    // A failed opening counts too, so just one fails: after 3 openings failOpen(2) sets 5, the
    // fourth succeeds and the fifth returns null. The initial 0 never matches.
    if (++state_->opens == failAt_) {
        return nullptr;
    }
    return std::make_unique<SimMixer>(state_);
}

}  // namespace mixer
