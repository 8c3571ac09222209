#include "players/audio/playmp3.h"

namespace players {

void playmp3::RemoveChannel(int16_t /*iChan*/) {}

void playmp3::UpdateChanInfo(int16_t /*iChan*/, bool /*bCurrent*/) {}

void playmp3::TSRadio2MP3Btn_Click() {}

void playmp3::SwitchToXM() {}

void playmp3::SwitchToFM() {}

void playmp3::FineTuneUp() {}

void playmp3::FineTuneDown() {}

void playmp3::TurnOffRadio() {}

void playmp3::SetPlayerButton() {}

}  // namespace players
