#include "players/audio/playmp3.h"

namespace players {

void playmp3::wireTransport() {}

void playmp3::MoveBack() {}

void playmp3::MoveAhead() {}

void playmp3::DoPlay() {}

void playmp3::DoPause() {}

void playmp3::DoFF(const std::string& /*sRemoteType*/) {}

void playmp3::DoRW(const std::string& /*sRemoteType*/) {}

void playmp3::TSPopUpMenuBtn_Click() {}

}  // namespace players
