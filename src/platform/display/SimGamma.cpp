/*
 * Acts as a display held in memory, with switches that make reads or writes fail.
 */
#include "platform/display/SimGamma.h"

namespace display {

GammaRamp SimGamma::identity() {
    GammaRamp r{};
    for (size_t c = 0; c < 3; ++c) {
        for (size_t i = 0; i < kRampEntries; ++i) {
            // 255 * 257 is 65535, so the 256 steps span the full 16-bit range.
            r[c * kRampEntries + i] = static_cast<uint16_t>(i * 257);
        }
    }
    return r;
}

SimGamma::SimGamma() : ramp(identity()) {}

std::optional<GammaRamp> SimGamma::readRamp() {
    if (failReads) {
        return std::nullopt;
    }
    return ramp;
}

bool SimGamma::writeRamp(const GammaRamp& r) {
    // Recorded before the refusal is checked, so `writes` also holds refused ramps.
    writes.push_back(r);
    if (refuseWrites) {
        return false;
    }
    ramp = r;
    return true;
}

}  // namespace display
