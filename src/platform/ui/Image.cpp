/*
 * Creates, fills and resizes pixel buffers; negative dimensions are treated as 0.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace ui {

// The buffer size uses the clamped members, so width_ and height_ must stay declared before
// pixels_.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), fill.argb) {}

void Image::fill(Color c) noexcept {
    std::fill(pixels_.begin(), pixels_.end(), c.argb);
}

void Image::resize(Size size, Color fill) {
    Image next(size.width, size.height, fill);
    int w = std::min(width_, next.width_);
    int h = std::min(height_, next.height_);
    // Copies only the overlap: 100x50 to 80x60 keeps 80 pixels of 50 rows.
    for (int y = 0; y < h; ++y) {
        std::copy_n(row(y), w, next.row(y));
    }
    *this = std::move(next);
}

}  // namespace ui
