#include "players/audio/playmp3.h"

namespace players {

void playmp3::runok(bool /*SkipGetFunction*/) {}

void playmp3::MoveUp() {}

void playmp3::MoveDown() {}

void playmp3::PgUp() {}

void playmp3::PgDn() {}

void playmp3::UCListBox_Click() {}

void playmp3::UCListBox_StartPaging(int32_t& /*Direction*/) {}

void playmp3::UCListBox_StopPaging() {}

}  // namespace players
