/*
 * Builds one row of colour bars and copies it to the rows below, since every row is the same.
 */
#include "platform/media/TestPattern.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace media {

ui::Image testPattern(ui::Size size) {
    static constexpr std::array<uint32_t, 8> kBars = {0xffffffff, 0xffffff00, 0xff00ffff, 0xff00ff00,
                                                      0xffff00ff, 0xffff0000, 0xff0000ff, 0xff000000};
    if (size.empty()) {
        return {};
    }
    ui::Image image(size.width, size.height);
    uint32_t* first = image.row(0);
    for (int x = 0; x < size.width; ++x) {
        // Multiplying before dividing spreads the bars over any width: at width 16, x = 5 gives 40
        // / 16 = 2, the third bar.
        first[x] = kBars[size_t(x) * kBars.size() / size_t(size.width)];
    }
    for (int y = 1; y < size.height; ++y) {
        std::copy(first, first + size.width, image.row(y));
    }
    return image;
}

}  // namespace media
