#pragma once

#include <cstdint>

namespace ui {

// A colour as the canvas stores it: 0xAARRGGBB.
struct Color {
    uint32_t argb = 0xFF000000;

    constexpr Color() = default;
    constexpr explicit Color(uint32_t value) : argb(value) {}
    constexpr Color(int r, int g, int b, int a = 255)
        : argb((uint32_t(a & 0xFF) << 24) | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) |
               uint32_t(b & 0xFF)) {}

    constexpr int red() const { return int((argb >> 16) & 0xFF); }
    constexpr int green() const { return int((argb >> 8) & 0xFF); }
    constexpr int blue() const { return int(argb & 0xFF); }
    constexpr int alpha() const { return int(argb >> 24); }

    friend constexpr bool operator==(Color, Color) = default;

    static constexpr Color black() { return Color(0, 0, 0); }
    static constexpr Color white() { return Color(255, 255, 255); }
};

// The system's colour values: 0x00BBGGRR for an RGB colour, or a system
// colour (its index in the low byte) when the top bit is set.
Color colorFromOle(uint32_t ole) noexcept;
uint32_t oleFromColor(Color c) noexcept;

// System colour values the controls use as defaults.
inline constexpr uint32_t kOleButtonFace = 0x8000000F;
inline constexpr uint32_t kOleButtonText = 0x80000012;
inline constexpr uint32_t kOleWhite = 0x00FFFFFF;

}  // namespace ui
