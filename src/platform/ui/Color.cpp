#include "platform/ui/Color.h"

#include <array>

namespace ui {

namespace {

// The classic Windows scheme, the look the skins were drawn against.
constexpr std::array<Color, 31> kSystemColors = {
    Color(212, 208, 200),  // 0 scroll bar
    Color(58, 110, 165),   // 1 desktop
    Color(10, 36, 106),    // 2 active caption
    Color(128, 128, 128),  // 3 inactive caption
    Color(212, 208, 200),  // 4 menu
    Color(255, 255, 255),  // 5 window
    Color(0, 0, 0),        // 6 window frame
    Color(0, 0, 0),        // 7 menu text
    Color(0, 0, 0),        // 8 window text
    Color(255, 255, 255),  // 9 caption text
    Color(212, 208, 200),  // 10 active border
    Color(212, 208, 200),  // 11 inactive border
    Color(128, 128, 128),  // 12 application workspace
    Color(10, 36, 106),    // 13 highlight
    Color(255, 255, 255),  // 14 highlight text
    Color(212, 208, 200),  // 15 button face
    Color(128, 128, 128),  // 16 button shadow
    Color(128, 128, 128),  // 17 grey text
    Color(0, 0, 0),        // 18 button text
    Color(212, 208, 200),  // 19 inactive caption text
    Color(255, 255, 255),  // 20 button highlight
    Color(64, 64, 64),     // 21 3-D dark shadow
    Color(212, 208, 200),  // 22 3-D light
    Color(0, 0, 0),        // 23 tool-tip text
    Color(255, 255, 225),  // 24 tool-tip background
    Color(181, 181, 181),  // 25 (unused)
    Color(0, 0, 128),      // 26 hot light
    Color(166, 202, 240),  // 27 gradient active caption
    Color(192, 192, 192),  // 28 gradient inactive caption
    Color(10, 36, 106),    // 29 menu highlight
    Color(212, 208, 200),  // 30 menu bar
};

}  // namespace

Color colorFromOle(uint32_t ole) noexcept {
    if ((ole & 0x80000000u) != 0) {
        uint32_t index = ole & 0xFF;
        return index < kSystemColors.size() ? kSystemColors[index] : Color::black();
    }
    return Color(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

uint32_t oleFromColor(Color c) noexcept {
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

}  // namespace ui
