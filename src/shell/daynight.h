#pragma once

#include "platform/runtime/Date.h"

namespace shell {

// The day-and-night check of the screens' clock timers (the main menu's,
// the library's and the audio player's): ActiveSkin becomes CurrentSkin by
// day and CurrentNTSkin by night, the skin is applied again when that
// changes the name, and with AutoDimScreen the dimmer follows (undimmed by
// day, dimmed by night). Times that cannot be read change nothing.
//
// A configured skin that cannot be read is applied once (LoadSkin shows its
// message and falls back to the safe-mode skin); later checks go straight to
// the safe-mode skin until CurrentSkin or CurrentNTSkin change.
void checkDayAndNight(runtime::Date now);

}  // namespace shell
