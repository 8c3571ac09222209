#pragma once

#include <cstdint>

namespace navigation {

// The tool bar's measures in twips: one row of seven buttons, and under it
// the now-playing line while music plays.
inline constexpr int32_t kBarWidth = 6960;
inline constexpr int32_t kBarHeight = 850;
inline constexpr int32_t kBarHeightWithText = 1305;
inline constexpr int32_t kBarButtonWidth = 945;
inline constexpr int32_t kBarButtonHeight = 840;
inline constexpr int32_t kBarButtonPitch = 1000;
inline constexpr int32_t kBarTextLeft = 240;
inline constexpr int32_t kBarTextTop = 840;
inline constexpr int32_t kBarTextHeight = 375;

struct BarPlace {
    int32_t left = 0;
    int32_t top = 0;
    bool operator==(const BarPlace&) const = default;
};

// Whether the corner is one of 0 top left, 1 top right, 2 bottom right,
// 3 bottom left.
bool IsBarCorner(int32_t corner);

// Where a bar of width x height sits in the corner of the screen (all in
// twips); any other corner is the top left.
BarPlace BarCornerPlace(int32_t corner, int32_t screenWidth, int32_t screenHeight, int32_t width,
                        int32_t height);

// The corner clockwise after this one; any other value goes to 0.
int32_t NextBarCorner(int32_t corner);

// The bar's height and, with music, its text line's width.
int32_t BarHeight(bool withMusic);
int32_t BarTextWidth();

}  // namespace navigation
