#include "players/audio/playmp3.h"

namespace players {

void playmp3::LoadPlaylist() {}

void playmp3::AddTrackRow(int16_t /*n*/, const std::string& /*artist*/, const std::string& /*title*/,
                          const std::string& /*path*/) {}

}  // namespace players
