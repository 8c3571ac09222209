#pragma once

#include <optional>
#include <string>

#include "shell/screens/AudioPlayerScreen.h"

namespace navigation {

// The audio player when a form of its name is loaded; nullptr otherwise.
shell::AudioPlayerScreen* LoadedPlayer();

// Music plays on behind the program: files through the player or
// satellite radio (FM radio does not count).
bool MusicPlays();

// The player's now-playing line: artist and title, for satellite radio the
// channel line first; nullopt in any other mode.
std::optional<std::string> NowPlayingText();

}  // namespace navigation
