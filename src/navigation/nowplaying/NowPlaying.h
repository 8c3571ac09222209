#pragma once
// The audio player's now-playing line, repeated by the screens laid over or
// beside other programs (the tool bar, the GPS screen).
#include <optional>
#include <string>

#include "shell/screens/AudioPlayerScreen.h"

namespace controls {
class UCScrollText;
}

namespace navigation {

// The audio player when a form of its name is loaded; nullptr otherwise.
shell::AudioPlayerScreen* LoadedPlayer();

// Files: artist and title; satellite radio: the channel line, artist and
// title; nullopt in any other mode or without the player.
std::optional<std::string> NowPlayingText();

// Shows the line on a scrolling label over the audio player's background;
// in any other mode the label keeps what it shows.
void ShowNowPlaying(controls::UCScrollText& UCST);

}  // namespace navigation
