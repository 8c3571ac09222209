#include "players/audio/playmp3.h"

namespace players {

void playmp3::wireKeys() {}

void playmp3::HandleKey(int32_t /*KeyCode*/) {}

void playmp3::tmrPhatB_Timer() {}

void playmp3::Form_KeyDown(int& /*keyCode*/, int& /*shift*/) {}

}  // namespace players
