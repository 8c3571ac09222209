#pragma once

#include <optional>
#include <string>

#include "navigation/nowplaying/NowPlaying.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace navigation {

// Music plays on behind the program: files through the player or
// satellite radio (FM radio does not count).
bool MusicPlays();

}  // namespace navigation
