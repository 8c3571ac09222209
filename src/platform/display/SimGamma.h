#pragma once

#include <vector>

#include "platform/display/Gamma.h"

namespace display {

// A recorded ramp: starts as the identity ramp; every write is kept.
class SimGamma final : public GammaDisplay {
public:
    SimGamma();

    GammaRamp ramp;
    std::vector<GammaRamp> writes;
    bool failReads = false;
    bool refuseWrites = false;

    std::optional<GammaRamp> readRamp() override;
    bool writeRamp(const GammaRamp& r) override;

    static GammaRamp identity();
};

}  // namespace display
