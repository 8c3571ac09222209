#include "navigation/toolbar/BarPlayer.h"

#include "core/formnames.h"
#include "shell/ScreenForm.h"

namespace navigation {

shell::AudioPlayerScreen* LoadedPlayer() {
    auto* player = shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
    return player != nullptr && player->loaded() ? player : nullptr;
}

bool MusicPlays() {
    const shell::AudioPlayerScreen* player = LoadedPlayer();
    if (player == nullptr) {
        return false;
    }
    return player->MediaType == shell::mediatype::kPlayerProgram ||
           player->MediaType == shell::mediatype::kXmRadio;
}

std::optional<std::string> NowPlayingText() {
    const shell::AudioPlayerScreen* player = LoadedPlayer();
    if (player == nullptr) {
        return std::nullopt;
    }
    switch (player->MediaType) {
        case shell::mediatype::kPlayerProgram:
            return player->artistCaption() + " - " + player->scrollCaption();
        case shell::mediatype::kXmRadio:
            return player->bitRateCaption() + " - " + player->artistCaption() + " - " + player->scrollCaption();
        default:
            return std::nullopt;
    }
}

}  // namespace navigation
