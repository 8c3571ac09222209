/*
 * Answers yes in just the two player modes for which NowPlayingText has a line; without a loaded
 * player it answers no.
 */
#include "navigation/toolbar/BarPlayer.h"

namespace navigation {

bool MusicPlays() {
    const shell::AudioPlayerScreen* player = LoadedPlayer();
    if (player == nullptr) {
        return false;
    }
    return player->MediaType == shell::mediatype::kPlayerProgram ||
           player->MediaType == shell::mediatype::kXmRadio;
}

}  // namespace navigation
