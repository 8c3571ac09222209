/*
 * Picks the gamma display and DPI in force, an installed one before the default, and converts
 * ramps between lengths.
 */
#include "platform/display/Gamma.h"

#include "platform/display/XrandrGamma.h"

namespace display {

GammaDisplay& gamma() {
    if (GammaDisplay* installed = runtime::Installed<GammaDisplay>::get()) {
        return *installed;
    }
    static XrandrGamma xrandr;
    return xrandr;
}

void setGamma(GammaDisplay* display) {
    runtime::Installed<GammaDisplay>::set(display);
}

std::vector<uint16_t> resampleRamp(std::span<const uint16_t> from, size_t size) {
    std::vector<uint16_t> out(size, 0);
    if (from.empty() || size == 0) {
        return out;
    }
    for (size_t i = 0; i < size; ++i) {
        // Adding half the divisor rounds to the nearest entry and keeps both ends: 4 entries
        // resampled to 3 take entries 0, 2 and 3. A size of 1 is handled apart, as it would divide
        // by zero.
        size_t src = size == 1 ? 0 : (i * (from.size() - 1) + (size - 1) / 2) / (size - 1);
        out[i] = from[src];
    }
    return out;
}

Dpi logicalDpi() {
    const Dpi* installed = runtime::Installed<Dpi>::get();
    return installed != nullptr ? *installed : Dpi{};
}

}  // namespace display
