#include "players/audio/playmp3.h"

namespace players {

void playmp3::DoVis() {}

void playmp3::ExitVisByMouse() {}

void playmp3::RemoveKeyboardHook() {}

}  // namespace players
