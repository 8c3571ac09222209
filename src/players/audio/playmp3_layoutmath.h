#pragma once

#include <array>

#include "platform/runtime/Convert.h"

namespace players {

// The touch bars' button grid, in twips inside a bar: seven columns on the
// bottom bar, eight on the pop-up bar, both shifted by half a seventh, so
// the pop-up row is not centred on its columns.
struct TouchBarGrid {
    int C7 = 0;
    int C8 = 0;
    int H7 = 0;
    double buttonTop = 0;   // twips
    double buttonSize = 0;  // twips, width and height
    std::array<double, 7> bottomLeft{};
    std::array<double, 8> upperLeft{};
};

// `widthTwips` the screen width in twips, `barHeight` the bottom bar's
// height in pixels, `twipsPerPixelY` the display's vertical scale.
inline TouchBarGrid touchBarGrid(int widthTwips, double barHeight, double twipsPerPixelY) {
    const auto R = [](double v) { return int(runtime::roundHalfEven(v)); };
    TouchBarGrid g;
    g.C7 = R(widthTwips / 7.0);
    g.C8 = R(widthTwips / 8.0);
    g.H7 = R(g.C7 / 2.0);
    const double B = barHeight;
    g.buttonTop = R((B - (B - (B / 10 + B / 10))) / 2) * twipsPerPixelY;
    const double HT = R(B) * twipsPerPixelY;
    g.buttonSize = HT - 2 * (HT / 10);
    for (size_t k = 0; k < g.bottomLeft.size(); ++k) {
        g.bottomLeft[k] = double(k + 1) * g.C7 - g.buttonSize / 2 - g.H7;
    }
    for (size_t k = 0; k < g.upperLeft.size(); ++k) {
        g.upperLeft[k] = double(k + 1) * g.C8 - g.buttonSize / 2 - g.H7;
    }
    return g;
}

}  // namespace players
