#pragma once

#include "platform/ui/Image.h"

namespace shell {

// The main menu's own pictures, drawn rather than shipped, that its corner
// buttons and loading cover show until a skin supplies its own (and keep
// when a skin lacks one).
ui::Image makeLoadingPicture();    // 400 x 120: "Loading" on black
ui::Image makeQuitPicture();       // 44 x 44: a cross on a key plate
ui::Image makeWatermarkPicture();  // 176 x 40: the program's name
ui::Image makeSettingsPicture();   // 120 x 24: "Settings" on a plate

}  // namespace shell
