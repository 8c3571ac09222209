#include "players/audio/playmp3.h"

namespace players {

void playmp3::UpdateScreen() {}

void playmp3::FitArtistLabel(const std::string& /*text*/) {}

void playmp3::PushNowPlaying() {}

void playmp3::showvol() {}

}  // namespace players
