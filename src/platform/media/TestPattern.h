#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace media {

// The simulated players' picture: eight upright colour bars (white, yellow,
// cyan, green, magenta, red, blue, black) across an image of `size`.
ui::Image testPattern(ui::Size size);

}  // namespace media
