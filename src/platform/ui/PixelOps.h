/*
 * Blends one 32-bit pixel over another using integers alone.
 */
#pragma once

#include <cstdint>

namespace ui::pixel {

// a·src + (255 − a)·dst per channel, rounded; the result is opaque.
inline uint32_t mix(uint32_t src, uint32_t dst, uint32_t a) noexcept {
    if (a >= 255) {
        return src | 0xFF000000u;
    }
    if (a == 0) {
        return dst | 0xFF000000u;
    }
    const uint32_t na = 255 - a;
    // Red and blue share one word: 255 * 255 + 128 still fits 16 bits, so neither spills over.
    uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * na + 0x00800080u;
    // Divides by 255 without a division: 32768 becomes 128.
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = (src & 0x0000FF00u) * a + (dst & 0x0000FF00u) * na + 0x00008000u;
    g = ((g + ((g >> 8) & 0x0000FF00u)) >> 8) & 0x0000FF00u;
    return 0xFF000000u | rb | g;
}

}  // namespace ui::pixel
