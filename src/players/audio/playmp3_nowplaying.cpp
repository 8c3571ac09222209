/*
 * Puts the current track on the player's screen: artist, title, bit rate and cover. UpdateScreen
 * works from the row selected in UCListBox, so callers select the row first. It fills the labels
 * from the stored tag, then PushNowPlaying has the external-program bar and the GPS screen repeat
 * the text. It also resets dTrackPos and dTracklen, which statusPoll reads to decide when to ask
 * the player program for the position again. Nothing is updated in the radio modes.
 */
#include <charconv>
#include <string>

#include "controls/ListMath.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "dbaccess/modDB.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/FormRegistry.h"
#include "players/audio/playmp3.h"
#include "shell/ScreenForm.h"
#include "shell/screens/ExtAppToolsScreen.h"
#include "shell/screens/GpsScreen.h"

namespace players {

namespace {

// The size test comes first because substr would throw on a name shorter than four characters. The
// case does not matter: "Track01.cda" counts as a disc track.
bool isDiscTrack(const std::string& fileName) {
    return fileName.size() >= 4 && runtime::toUpperAscii(fileName.substr(fileName.size() - 4)) == ".CDA";
}

// The player program's bit rate as a whole number; 0 when it gave none.
int32_t wholeNumber(const std::string& text) {
    int32_t value = 0;
    // Reads leading digits only and ignores what follows, so "128 kbps" gives 128. Empty text, a
    // leading blank or a number too large for int32_t gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

void notAvailable(const char* screen) {
    core::WriteDebugLog(std::string("The screen ") + screen + " is not available");
}

}  // namespace

void playmp3::ScrollTitle(const std::string& text) {
    const core::Settings& s = core::settings();
    UCST.ScrollText(text, uint32_t(s.HeadingBarForegroundClr), s.Titlefontsize, s.Titlefontname,
                    s.Titlefontitalic, s.Titlefontbold, backgroundPath(), UCST.left(), UCST.top());
}

void playmp3::UpdateScreen() {
    if (MediaType != shell::mediatype::kPlayerProgram) {
        return;
    }
    core::trap("Error occured in Playmp3.UpdateScreen  ", [&] {
        core::Settings& s = core::settings();
        // Disc tracks take their text from the list row, with no tag lookup, cover or bit rate.
        if (isDiscTrack(UCListBox.GetSelectedFileName())) {
            FitArtistLabel(std::string());
            // A disc track's row carries its list text as the artist.
            ScrollTitle(UCListBox.GetSelectedItemArtist());
            PushNowPlaying();
            lblBitRate.setCaption(std::string());
            return;
        }
        // A negative position makes the next statusPoll read it from the player program. While
        // suspending, the stored position is kept.
        if (!s.IsSuspending) {
            dTrackPos = -1;
        }
        dTracklen = 0;
        UCListBox.ReDrawList();
        core::cWinamp* player = winamp();
        const int32_t bitRate = player != nullptr ? wholeNumber(player->WinAmp_GetBitRate()) : 0;
        const std::string f = UCListBox.GetSelectedFileName();
        // With no file selected, the artist, title and cover stay as they were; only the bit rate
        // below is renewed.
        if (!f.empty()) {
            const tagreader::TagInfo tag = library::GetDBTag(f);
            FitArtistLabel(tag.Artist);
            ScrollTitle(tag.Title);
            PushNowPlaying();
            ShowCoverArt(f);
        }
        lblBitRate.setCaption(bitRate != 0 ? std::to_string(bitRate) + " KB/s" : std::string());
    });
}

// Measures the label before and after the new caption and moves it by half the difference. A label
// at top 100 that grows from 20 to 40 moves up to 90, and its shade goes to 93. With an unchanged
// height neither is moved.
void playmp3::FitArtistLabel(const std::string& text) {
    const int32_t before = controls::cint(artistlabel.height());
    artistlabel.setCaption(text);
    ArtistShade.setCaption(artistlabel.caption());
    const int32_t after = artistlabel.height();
    // Keep the label's middle where it was when the text takes more or fewer lines.
    if (after > before) {
        artistlabel.setTop(artistlabel.top() - controls::cint((after - before) * 0.5));
        ArtistShade.setTop(artistlabel.top() + 3);
    } else if (after < before) {
        artistlabel.setTop(artistlabel.top() + controls::cint((before - after) * 0.5));
        ArtistShade.setTop(artistlabel.top() + 3);
    }
}

void playmp3::showvol() {
    core::trap("Error occured in Playmp3.showvol  ", [&] {
        Vol.setVisible(true);
        // The list title would run under the volume display, so it gets a fixed width. Auto-size
        // has to be off for that; housekeepingPass turns it on again when it hides the display.
        if (lbPlayListTitle.left() + lbPlayListTitle.width() > Vol.left()) {
            lbPlayListTitle.setAutoSize(false);
            lbPlayListTitle.setWidth(core::settings().UseAnimation ? Vol.left() : Vol.left() - 10);
        }
    });
}

void playmp3::PushNowPlaying() {
    // Only screens that are loaded repeat the text; none is loaded for it.
    for (ui::Form* form : ui::forms().loadedForms()) {
        if (form->name() == core::form::kExtAppTools) {
            if (auto* bar = dynamic_cast<shell::ExtAppToolsScreen*>(form)) {
                bar->SetExtAppText();
            } else {
                notAvailable(core::form::kExtAppTools);
            }
        } else if (form->name() == core::form::kGps) {
            if (auto* gps = dynamic_cast<shell::GpsScreen*>(form)) {
                gps->SetfrmGPSText();
            } else {
                notAvailable(core::form::kGps);
            }
        }
    }
    // The GPS screen redraws its status only while it is the current form; the loop above has
    // already given it the new text.
    if (core::settings().CurrentForm == core::form::kGps) {
        if (auto* gps = shell::formNamed<shell::GpsScreen>(core::form::kGps)) {
            gps->ReDrawStatus();
        } else {
            notAvailable(core::form::kGps);
        }
    }
}

}  // namespace players
