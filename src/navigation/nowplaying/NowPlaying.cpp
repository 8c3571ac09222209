/*
 * Makes one line of text from the loaded audio player's captions and puts it on a scrolling label.
 * The player is looked up first and its media type picks the captions second; when either step
 * yields nothing there is no text and the label is not touched.
 */
#include "navigation/nowplaying/NowPlaying.h"

#include "controls/UCScrollText.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "shell/ScreenForm.h"

namespace navigation {

namespace {

constexpr int32_t kTextSize = 12;

}  // namespace

// A form that exists under the name but is not loaded counts as no player, so callers need only
// the one null test.
shell::AudioPlayerScreen* LoadedPlayer() {
    auto* player = shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
    return player != nullptr && player->loaded() ? player : nullptr;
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
            return player->bitRateCaption() + " - " + player->artistCaption() + " - " +
                   player->scrollCaption();
        default:
            return std::nullopt;
    }
}

void ShowNowPlaying(controls::UCScrollText& UCST) {
    const std::optional<std::string> text = NowPlayingText();
    if (!text) {
        return;
    }
    const core::Settings& s = core::settings();
    // The label's own left and top go back in, so the line is asked for where the label already
    // stands.
    UCST.ScrollText(*text, uint32_t(s.HeadingBarForegroundClr), kTextSize, s.Titlefontname, s.Titlefontitalic,
                    s.Titlefontbold, layout::SkinFolder() + "/" + s.BGplaymp3, UCST.left(), UCST.top());
}

}  // namespace navigation
