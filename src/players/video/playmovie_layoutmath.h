#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/volumecaption.h"
#include "platform/runtime/Convert.h"

namespace players::movielayout {

inline int whole(double value) {
    return int(runtime::roundHalfEven(value));
}

// The video screen's figures for a program area: the title inside the info
// bar and the button row inside the button bar in twips, the button bar on
// the form in pixels.
struct Figures {
    // lbFileTitle, twips of the info bar.
    int titleLeft = 0, titleTop = 0, titleWidth = 0, titleHeight = 0;
    // Vol's width before its text is set, twips.
    int volWidth = 0;
    // The button bar in view and where it waits, below the program area.
    int barLeft = 0, barTop = 0, barWidth = 0, barHeight = 0;
    int barParkedTop = 0;
    // The bar's height in twips (H), the slot and half slot.
    int barHeightTwips = 0;
    int slot = 0, halfSlot = 0;
    // The seven buttons, twips of the bar: one top and size, a left each.
    double buttonTop = 0, buttonSize = 0;
    std::array<double, 7> buttonLeft{};
};

// `widthTwips` and `heightTwips` the program area in twips as the settings
// hold it; `twipsPerPixelY` the display's vertical scale.
inline Figures figures(int screenWidth, int screenHeight, int widthTwips, int heightTwips,
                       double twipsPerPixelY) {
    Figures f;
    f.titleHeight = whole(heightTwips / 20.0);
    f.titleLeft = whole(widthTwips / 10.0);
    f.titleWidth = whole(4.0 / 5.0 * widthTwips - 1.0 / 5.0 * widthTwips);
    f.volWidth = whole(widthTwips / 5.0);

    const double barHeight = screenHeight / 8.0;
    const double barTop = screenHeight - barHeight;
    f.barWidth = screenWidth;
    f.barHeight = whole(barHeight);
    f.barTop = whole(barTop);
    f.barParkedTop = whole(barTop + f.barHeight);

    f.barHeightTwips = whole(f.barHeight * twipsPerPixelY);
    f.slot = whole(widthTwips / 7.0);
    f.halfSlot = whole(f.slot / 2.0);
    const double H = f.barHeightTwips;
    f.buttonTop = 0.1 * H;
    f.buttonSize = H - 2 * (0.1 * H);
    for (size_t k = 0; k < f.buttonLeft.size(); ++k) {
        f.buttonLeft[k] = double(k + 1) * f.slot - f.buttonSize / 2 - f.halfSlot;
    }
    return f;
}

// Vol's text as the layout first sets it: its own words, then the master
// level as core::VolumePercent shows it.
inline std::string volumeCaption(int32_t level, int32_t maximum) {
    return core::VolumeCaption("     Volume  ", level, maximum);
}

}  // namespace players::movielayout
