#pragma once

#include "platform/ui/Image.h"

namespace players::movieart {

// The video screen's own button pictures, drawn rather than shipped: what
// the seven buttons show until a skin supplies its own, and keep when a
// skin lacks one. 48 x 48 key plates, by slot from the left.
enum class Button { Rewind, Pause, FastForward, MainMenu, Library, VolumeUp, VolumeDown };
ui::Image buttonPicture(Button button);

}  // namespace players::movieart
