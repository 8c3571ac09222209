#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/runtime/Installed.h"

namespace display {

// The display's gamma ramp: 256 red values, then 256 green, then 256 blue.
inline constexpr size_t kRampEntries = 256;
using GammaRamp = std::array<uint16_t, 3 * kRampEntries>;

// The display's gamma ramp, read and set as a whole.
class GammaDisplay {
public:
    virtual ~GammaDisplay() = default;
    // nullopt when there is no display or it has no ramp.
    virtual std::optional<GammaRamp> readRamp() = 0;
    // False when there is no display or it refuses the ramp.
    virtual bool writeRamp(const GammaRamp& ramp) = 0;
};

// The program's display: XRandR unless another is installed.
GammaDisplay& gamma();
void setGamma(GammaDisplay* display);

using ScopedGamma = runtime::Installed<GammaDisplay>::Scope;

// One colour's ramp of any length resampled to `size` entries (nearest
// entry), for displays whose ramps are not 256 long.
std::vector<uint16_t> resampleRamp(std::span<const uint16_t> from, size_t size);

// The display's logical pixels per inch: 96 unless the user interface
// installs the desktop's value for the run (tests install their own).
struct Dpi {
    int x = 96;
    int y = 96;
};
Dpi logicalDpi();
using ScopedLogicalDpi = runtime::Installed<Dpi>::ValueScope;

}  // namespace display
