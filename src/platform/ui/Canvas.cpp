/*
 * Paints solid shapes, image copies and coverage masks straight into the pixel rows of an image.
 * Callers give local coordinates; each operation adds the origin, cuts the result to the clip,
 * which is held in target coordinates, and then writes with no further bounds check. Outlines and
 * ellipses are built from fillRect, text goes through drawMask, and the unscaled copies share
 * clipCopy. The canvas only refers to its target, so the image must outlive it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ui/Font.h"
#include "platform/ui/PixelOps.h"

namespace ui {

// The clip starts as the whole image and clipTo can only shrink it, which is what keeps the
// unchecked row writes below inside the pixels.
Canvas::Canvas(Image& target) : target_(target), clip_(target.rect()) {}

// The rect is read against the origin of the moment, so translate must come before clipTo when
// both are meant for the same control. With origin (10, 5), a local {0, 0, 20, 10} becomes {10, 5,
// 20, 10} before it is cut by the old clip.
void Canvas::clipTo(const Rect& local) noexcept {
    clip_ = clip_.intersected(toTarget(local));
}

void Canvas::clear(Color c) noexcept {
    fillRect(clipRect(), c);
}

void Canvas::fillRect(const Rect& r, Color c) noexcept {
    Rect t = toTarget(r).intersected(clip_);
    for (int y = t.top(); y < t.bottom(); ++y) {
        // The alpha byte is forced to 0xFF, so a fill is opaque whatever alpha the colour carries.
        std::fill_n(target_.row(y) + t.x, t.width, c.argb | 0xFF000000u);
    }
}

void Canvas::drawRect(const Rect& r, Color c) noexcept {
    if (r.empty()) {
        return;
    }
    fillRect({r.x, r.y, r.width, 1}, c);
    // Bottom and right are one past the last pixel, hence the - 1: a rect at y 10 with height 5
    // gets its lower line on row 14.
    fillRect({r.x, r.bottom() - 1, r.width, 1}, c);
    fillRect({r.x, r.y, 1, r.height}, c);
    fillRect({r.right() - 1, r.y, 1, r.height}, c);
}

// Steps with an integer error term, dy being kept negative. From (0, 0) to (3, 1) it starts with
// err 2 and paints (0, 0), (1, 0), (2, 1), (3, 1). The clip is tested per pixel, so a line far
// outside it still costs its full length.
void Canvas::drawLine(Point a, Point b, Color c) noexcept {
    a = a + origin_;
    b = b + origin_;
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    while (true) {
        if (clip_.contains(a)) {
            target_.row(a.y)[a.x] = c.argb | 0xFF000000u;
        }
        if (a == b) {
            break;
        }
        // Both tests must use the error from before this step; that is how one step can move in x
        // and y together.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            a.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            a.y += sy;
        }
    }
}

// Paints one span per row, measured at the row's centre. For a 4 × 4 rect, row 0 has dy -0.75 and
// half 1.32, giving columns 1 to 2; row 1 has half 1.94 and fills all 4.
void Canvas::fillEllipse(const Rect& r, Color c) noexcept {
    if (r.empty()) {
        return;
    }
    const double rx = r.width / 2.0;
    const double ry = r.height / 2.0;
    for (int row = 0; row < r.height; ++row) {
        double dy = (row + 0.5 - ry) / ry;
        double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        int x0 = int(std::lround(rx - half));
        int x1 = int(std::lround(rx + half));
        fillRect({r.x + x0, r.y + row, x1 - x0, 1}, c);
    }
}

void Canvas::blendRect(const Rect& r, Color c, uint8_t alpha) noexcept {
    Rect t = toTarget(r).intersected(clip_);
    for (int y = t.top(); y < t.bottom(); ++y) {
        uint32_t* p = target_.row(y) + t.x;
        for (int x = 0; x < t.width; ++x) {
            p[x] = pixel::mix(c.argb, p[x], alpha);
        }
    }
}

namespace {

// Clips a copy of `src` (already inside the image) placed at `dst` (target
// coordinates) to the clip; returns the target rect and narrows `src` alike.
Rect clipCopy(Rect& src, Point dst, const Rect& clip) noexcept {
    Rect t{dst.x, dst.y, src.width, src.height};
    Rect c = t.intersected(clip);
    // What is cut off the left or top is also skipped in the source, so the pixels stay lined up.
    // A copy placed at x -3 with the clip starting at 0 begins at source column 3.
    src.x += c.x - t.x;
    src.y += c.y - t.y;
    src.width = c.width;
    src.height = c.height;
    return c;
}

}  // namespace

void Canvas::blit(const Image& image, const Rect& src, Point dst) noexcept {
    // Source parts outside the image are not drawn; the destination moves
    // with the part that is kept.
    Rect inImage = src.intersected(image.rect());
    // A src starting at x -4 loses 4 columns to the image's edge, so the copy starts 4 pixels to
    // the right of dst.
    Point d = dst + origin_ + (inImage.origin() - src.origin());
    Rect t = clipCopy(inImage, d, clip_);
    for (int y = 0; y < t.height; ++y) {
        std::copy_n(image.row(inImage.y + y) + inImage.x, t.width, target_.row(t.y + y) + t.x);
    }
}

// One alpha serves the whole copy, unlike drawImage, which takes it from each source pixel.
void Canvas::blend(const Image& image, const Rect& src, Point dst, uint8_t alpha) noexcept {
    Rect inImage = src.intersected(image.rect());
    Point d = dst + origin_ + (inImage.origin() - src.origin());
    Rect t = clipCopy(inImage, d, clip_);
    for (int y = 0; y < t.height; ++y) {
        const uint32_t* s = image.row(inImage.y + y) + inImage.x;
        uint32_t* p = target_.row(t.y + y) + t.x;
        for (int x = 0; x < t.width; ++x) {
            p[x] = pixel::mix(s[x], p[x], alpha);
        }
    }
}

void Canvas::blitColorKeyed(const Image& image, const Rect& src, Point dst, Color key) noexcept {
    Rect inImage = src.intersected(image.rect());
    Point d = dst + origin_ + (inImage.origin() - src.origin());
    Rect t = clipCopy(inImage, d, clip_);
    // The top byte is masked off on both sides of the comparison, so only red, green and blue
    // decide whether a pixel is skipped.
    const uint32_t k = key.argb & 0x00FFFFFFu;
    for (int y = 0; y < t.height; ++y) {
        const uint32_t* s = image.row(inImage.y + y) + inImage.x;
        uint32_t* p = target_.row(t.y + y) + t.x;
        for (int x = 0; x < t.width; ++x) {
            if ((s[x] & 0x00FFFFFFu) != k) {
                p[x] = s[x] | 0xFF000000u;
            }
        }
    }
}

void Canvas::drawMask(const AlphaMask& mask, Point pos, Color c) noexcept {
    Rect t = Rect{pos.x, pos.y, mask.width, mask.height}.translated(origin_);
    Rect v = t.intersected(clip_);
    for (int y = v.top(); y < v.bottom(); ++y) {
        // Mask rows are packed, one byte per pixel. With a mask 10 wide that loses 2 rows and 3
        // columns to the clip, reading starts at byte 2 × 10 + 3 = 23.
        const uint8_t* m = mask.coverage.data() + size_t(y - t.y) * size_t(mask.width) + (v.x - t.x);
        uint32_t* p = target_.row(y) + v.x;
        for (int x = 0; x < v.width; ++x) {
            if (m[x] != 0) {
                p[x] = pixel::mix(c.argb, p[x], m[x]);
            }
        }
    }
}

int Canvas::drawText(const Font& font, std::string_view text, Point pos, Color c) {
    if (text.empty()) {
        return 0;
    }
    const AlphaMask* mask = font.textMask(text);
    if (mask == nullptr) {
        return 0;
    }
    drawMask(*mask, pos, c);
    // The width is that of the whole mask, even where the clip hid part of it, so callers can
    // advance by it.
    return mask->width;
}

}  // namespace ui
