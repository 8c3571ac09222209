/*
 * Acts on the selected list row. runok reads the row's file name and, by MediaType, plays it in
 * the player program, tunes an XM channel or tunes an FM frequency; in the radio modes that name
 * is a number as text. It copies the selection into ilistSel first, and the playing branch
 * compares that with PlayingRow to tell a new row from the one already playing. The move and page
 * methods shift the list without playing anything, and do nothing to it while VisIsOnscreen is
 * set.
 */
#include <string>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/tuner/Tuner.h"
#include "players/audio/playmp3.h"
#include "radio/fmband.h"
#include "shell/ScreenForm.h"
#include "shell/screens/XMChannelInfo.h"
#include "shell/screens/XMControlForm.h"

namespace players {

namespace {

constexpr int32_t kPlay = 40045;

// Text that is not a number raises a type mismatch instead of giving 0, so a bad row cannot tune
// channel 0. The call sits inside the trap in runok.
double numberOf(const std::string& text) {
    static const runtime::NumberStyle kPoint{};
    const std::optional<double> value = runtime::parseNumber(text, kPoint);
    if (!value) {
        throw runtime::makeError(runtime::err::kTypeMismatch);
    }
    return *value;
}

}  // namespace

// An empty file name, as with nothing selected, returns before ilistSel or the list is changed.
// The parameter is ignored.
void playmp3::runok(bool /*SkipGetFunction*/) {
    core::trap("Error occured in Playmp3.runok  ", [&] {
        const std::string file = UCListBox.GetSelectedFileName();
        if (file.empty()) {
            return;
        }
        // Must come before the switch: playRow works from ilistSel and not from the list control.
        ilistSel = static_cast<int16_t>(UCListBox.GetSelectedSongNum().toLong());
        UCListBox.CurrentSong = ilistSel;
        UCListBox.ReDrawList();
        switch (MediaType) {
            case shell::mediatype::kPlayerProgram:
                playRow();
                break;
            case shell::mediatype::kXmRadio:
                // The row text "8" tunes channel 8; loadChannelRows stored it there.
                tuneChannel(runtime::toInteger(numberOf(file)));
                break;
            case shell::mediatype::kFmRadio:
                tunePreset(file);
                break;
            default:
                break;
        }
    });
}

// Loads a track only when the row has changed, so choosing the playing row again does not start it
// over. Without a player program the screen and the row fields are still updated.
void playmp3::playRow() {
    core::cWinamp* amp = winamp();
    auto play = [&] {
        if (amp != nullptr) {
            amp->WinAMP_SCM(kPlay);
        }
    };
    // Ends the pause first; the play command is then sent once more below, for a new row or the
    // same one.
    if (pause) {
        pause = false;
        play();
    }
    // With PlayingRow 3 and ilistSel 5, track 5 is loaded, TrackNo becomes 6 and PlayingRow 5.
    if (PlayingRow != ilistSel) {
        UCListBox.SelectItem(ilistSel);
        TrackNo = static_cast<int16_t>(ilistSel + 1);
        if (amp != nullptr) {
            // The player program's entries are the rows (LoadPlaylist).
            amp->WinAMP_loadtracknum(ilistSel);
        }
        play();
        UpdateScreen();
        PlayingRow = ilistSel;
    } else {
        // The row already playing: play on, no restart.
        play();
    }
    dTrackPos = -1;
}

// The heading, artist and cover are set from the channel information even when the receiver form
// is missing and no channel was set.
void playmp3::tuneChannel(int16_t ch) {
    if (auto* xmctl = shell::formNamed<shell::XMControlForm>(core::form::kXMControl)) {
        xmctl->SetChannel(ch);
    } else {
        core::WriteDebugLog(std::string("The screen ") + core::form::kXMControl + " is not available");
    }
    const core::Settings& s = core::settings();
    const core::XMChannel info = shell::xmChannelInfo().channel(ch);
    UCST.ScrollText(info.ChanTitle, static_cast<uint32_t>(s.HeadingBarForegroundClr), s.Titlefontsize,
                    s.Titlefontname, s.Titlefontitalic, s.Titlefontbold, backgroundPath(), UCST.left(),
                    UCST.top());
    lblBitRate.setCaption("XM" + std::to_string(ch) + " - " + info.ChanName);
    FitArtistLabel(info.ChanArtist);
    PushNowPlaying();
    ShowCoverArt(std::to_string(ch));
}

// Expects the frequency text that loadPresetRows put in the row. The heading takes the row's
// label, and the artist line shows the frequency.
void playmp3::tunePreset(const std::string& freqText) {
    tuner::Tuner& radio = tuner::system();
    // Closed whatever happens here, as every use of the receiver is.
    struct Close {
        tuner::Tuner& r;
        // Runs on the early return and on the throw below as well, so no way out leaves the
        // receiver open.
        ~Close() { r.close(); }
    } close{radio};
    // Without a tuner Freq and the heading stay as they were.
    if (!radio.open()) {
        return;
    }
    const core::Settings& s = core::settings();
    const std::optional<double> mhz = radio::ParseFrequency(freqText);
    // Thrown before Freq is assigned, so bad text does not disturb the stored frequency.
    if (!mhz) {
        throw runtime::makeError(runtime::err::kTypeMismatch);
    }
    Freq = *mhz;
    // The receiver counts twenty steps to the MHz: 98.5 becomes 1970. Rounding removes the small
    // binary error a value such as 101.1 carries into the product.
    radio.setFrequency(runtime::toLong(runtime::roundHalfEven(Freq * 20)));
    UCST.ScrollText(UCListBox.GetSelectedItemArtist(), static_cast<uint32_t>(s.HeadingBarForegroundClr),
                    s.Titlefontsize, s.Titlefontname, s.Titlefontitalic, s.Titlefontbold, backgroundPath(),
                    UCST.left(), UCST.top());
    PushNowPlaying();
    const std::string freq = radio::FormatFrequency(Freq);
    FitArtistLabel(freq + " MHz");
    ShowCoverArt(freq);
}

// Moves the selection only; runok has to be called to play or tune the row. The loading label is
// hidden even if the list was not moved.
void playmp3::MoveUp() {
    core::trap("Error occured in Playmp3.moveup  ", [&] {
        if (!VisIsOnscreen) {
            UCListBox.MoveUp();
        }
        lbLoading.setVisible(false);
    });
}

void playmp3::MoveDown() {
    core::trap("Error occured in Playmp3.movedown  ", [&] {
        if (!VisIsOnscreen) {
            UCListBox.MoveDown();
        }
        lbLoading.setVisible(false);
    });
}

void playmp3::PgUp() {
    core::trap("Error occured in Playmp3.PgUp  ", [&] {
        if (!VisIsOnscreen) {
            UCListBox.PageUp();
        }
        lbLoading.setVisible(false);
    });
}

void playmp3::PgDn() {
    core::trap("Error occured in Playmp3.PgDn  ", [&] {
        if (!VisIsOnscreen) {
            UCListBox.PageDown();
        }
        lbLoading.setVisible(false);
    });
}

// The open upper bar is dealt with first, and the click still plays or tunes the row.
void playmp3::UCListBox_Click() {
    if (frmUpperBar.visible()) {
        TSPopUpMenuBtn_Click();
    }
    runok();
}

// Any direction other than page up counts as page down. The paging itself is done by Timer2_Timer
// while the button is held.
void playmp3::UCListBox_StartPaging(int32_t& Direction) {
    (Direction == controls::held::kPageUp ? heldTouch.pageUp : heldTouch.pageDown).press();
}

// No direction comes with the release, so HeldButton tells which of the two to let go.
void playmp3::UCListBox_StopPaging() {
    (heldTouch.HeldButton == controls::held::kPageUp ? heldTouch.pageUp : heldTouch.pageDown).release();
}

}  // namespace players
