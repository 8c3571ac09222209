#pragma once

#include <cstdint>
#include <set>

#include "platform/ui/Image.h"

namespace mediatest {

// Whether a frame shows a picture with several colours (the test pattern),
// not a black or single-coloured surface: distinct colours on a grid of
// samples.
inline bool showsPattern(const ui::Image* frame) {
    if (frame == nullptr || frame->empty()) {
        return false;
    }
    std::set<uint32_t> colours;
    for (int gy = 1; gy < 8; ++gy) {
        for (int gx = 1; gx < 8; ++gx) {
            // Coarse, so the scaler's soft edges do not count as colours.
            colours.insert(frame->pixel(frame->width() * gx / 8, frame->height() * gy / 8).argb &
                           0xffc0c0c0u);
        }
    }
    return colours.size() >= 4;
}

}  // namespace mediatest
