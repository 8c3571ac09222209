#include "players/audio/playmp3.h"

namespace players {

void playmp3::ShowCoverArt(const std::string& /*Key*/) {}

void playmp3::ShowNextCover() {}

void playmp3::SetMediaTypeIcon() {}

}  // namespace players
