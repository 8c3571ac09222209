#include "players/audio/playmp3.h"

namespace players {

void playmp3::DoLayout() {}

}  // namespace players
