#include "players/audio/playmp3.h"

namespace players {

void playmp3::Timer2_Timer() {}

}  // namespace players
