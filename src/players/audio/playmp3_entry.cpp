#include "players/audio/playmp3.h"

namespace players {

void playmp3::ReShow() {}

void playmp3::ReDisplay() {}

void playmp3::doquit() {}

void playmp3::Swap() {}

void playmp3::switchingform() {}

void playmp3::Form_Load() {}

void playmp3::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {}

void playmp3::Form_Unload(int& /*cancel*/) {}

}  // namespace players
