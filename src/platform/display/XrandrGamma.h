#pragma once

#include "platform/display/Gamma.h"

namespace display {

// The gamma ramp through XRandR: read from the first active output, written
// to every active output. Without a display it reads and writes nothing.
class XrandrGamma final : public GammaDisplay {
public:
    std::optional<GammaRamp> readRamp() override;
    bool writeRamp(const GammaRamp& ramp) override;
};

}  // namespace display
