/*
 * Computes the tool bar's position and size from its arguments and fixed measures alone, keeping
 * no state.
 */
#include "navigation/toolbar/BarPlacement.h"

namespace navigation {

bool IsBarCorner(int32_t corner) {
    return corner >= 0 && corner <= 3;
}

BarPlace BarCornerPlace(int32_t corner, int32_t screenWidth, int32_t screenHeight, int32_t width,
                        int32_t height) {
    // A bar of 6960 x 850 on a screen of 15360 x 11520 gives right 8400 and bottom 10670.
    const int32_t right = screenWidth - width;
    const int32_t bottom = screenHeight - height;
    switch (corner) {
        case 1:
            return {right, 0};
        case 2:
            return {right, bottom};
        case 3:
            return {0, bottom};
        default:
            return {0, 0};
    }
}

int32_t NextBarCorner(int32_t corner) {
    // Corner 3 wraps round to 0.
    return IsBarCorner(corner) ? (corner + 1) % 4 : 0;
}

int32_t BarHeight(bool withMusic) {
    return withMusic ? kBarHeightWithText : kBarHeight;
}

int32_t BarTextWidth() {
    // A tenth less than the bar: 6960 - 696 = 6264.
    return kBarWidth - kBarWidth / 10;
}

}  // namespace navigation
