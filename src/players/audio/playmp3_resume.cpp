#include "players/audio/playmp3.h"

namespace players {

void playmp3::SaveAudioData(int32_t /*thisMediaType*/) {}

void playmp3::SwitchToAudio() {}

bool playmp3::CanSwitchToAudio() const {
    return false;
}

}  // namespace players
