#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/runtime/Installed.h"

namespace mixer {

// The lines of a mixer device the system reads and sets.
enum class Line { Master, Microphone, LineIn, CompactDisc, Synthesizer, Wave };
enum class Control { Volume, Mute };

// One control of a line: an id (never 0) and its bounds in its own units.
// A mute control has the bounds 0 and 1 and reads 1 while muted.
struct ControlInfo {
    uint32_t id = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
};

// One open mixer device.
class Mixer {
public:
    virtual ~Mixer() = default;
    // nullopt when the device has no such line or no such control on it.
    virtual std::optional<ControlInfo> findControl(Line line, Control control) = 0;
    // The control's value (every channel takes the same); nullopt when it
    // cannot be read (an unknown id among them).
    virtual std::optional<int32_t> value(uint32_t id) = 0;
    // Sets every channel of the control, a value outside the control's
    // bounds clamped to them; false when it cannot be set.
    virtual bool setValue(uint32_t id, int32_t value) = 0;
};

// The mixer devices of the machine.
class MixerSystem {
public:
    virtual ~MixerSystem() = default;
    // Opens device `index` (0 is the first); nullptr when there is none.
    virtual std::unique_ptr<Mixer> open(int index) = 0;
};

// The program's mixers: ALSA unless another system is installed.
MixerSystem& system();
void setSystem(MixerSystem* system);

using ScopedSystem = runtime::Installed<MixerSystem>::Scope;

}  // namespace mixer
