#pragma once

#include "platform/ui/Image.h"

namespace shell {

// The boot screen's own pictures, drawn rather than shipped: the boot
// picture (586 x 220) with a track where the bar runs, and the bar picture
// (400 x 20) that fills it.
ui::Image makeBootPicture();
ui::Image makeBarPicture();

}  // namespace shell
