#include "players/audio/playmp3.h"

namespace players {

void playmp3::wireVolume() {}

void playmp3::VolUp() {}

void playmp3::VolDown() {}

void playmp3::domute() {}

void playmp3::MuteLine(int16_t /*iLine*/, bool /*bSetMuteState*/) {}

void playmp3::UnMuteLine(int16_t /*iLine*/) {}

void playmp3::RestoreMuteState(int16_t /*iLine*/) {}

void playmp3::MouseHelper1_MouseWheel(int32_t /*amount*/) {}

}  // namespace players
