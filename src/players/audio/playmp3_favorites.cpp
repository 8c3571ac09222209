#include <chrono>
#include <string_view>

#include "core/app.h"
#include "core/busy.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/waits.h"
#include "core/winamp.h"
#include "dbaccess/listfile.h"
#include "dbaccess/listline.h"
#include "platform/event/EventLoop.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "playerlink/protocol.h"
#include "players/audio/playmp3.h"
#include "radio/fmband.h"

namespace players {

namespace {

constexpr auto kNoticeShownFor = std::chrono::milliseconds(1000);
constexpr auto kKeyNoticePause = std::chrono::milliseconds(800);
constexpr const char* kAddFavoritesError = "An error occured in playmp3.AddToFavorites() ";

// The list belongs to no removable disc.
bool notFromDisc(int32_t serial) {
    return serial == 0 || serial == -1;
}

// A favourites file that cannot be read or written: the entry is lost, the
// player goes on.
struct FavoritesFileError : runtime::Error {
    explicit FavoritesFileError(const std::string& path)
        : runtime::Error(runtime::err::kPathFileAccessError, "Path/File access error: " + path) {}
};

// Adds the entry as a line of its own, creating the file when missing,
// unless the file holds it already (when `once`); false when it did. The
// file is replaced whole under the writers' lock, so a power cut leaves the
// old list or the new one.
bool addLine(const std::string& path, const std::string& entry, bool once) {
    bool added = false;
    const bool written = profile::updateLocked(path, [&](std::string text) {
        if (once && library::holdsLine(text, entry)) {
            return text;
        }
        added = true;
        return core::withLineAppended(std::move(text), entry);
    });
    if (!written) {
        throw FavoritesFileError(path);
    }
    return added;
}

}  // namespace

void playmp3::wireFavorites() {
    TSAddFavBtn.Click = [this] { TSAddFavBtn_Click(); };
}

void playmp3::AddToFavorites() {
    // A disc's tracks are no favourites: nothing to show, nothing to write.
    if (MediaType == shell::mediatype::kPlayerProgram && !notFromDisc(VolumeSerial)) {
        lbLoading.setVisible(false);
        return;
    }
    core::trap(kAddFavoritesError, [&] {
        core::BusyScope busy;
        Label1.setVisible(true);
        Label1.setCaption("ADDING: " + UCListBox.GetSelectedItemArtist() + UCListBox.GetSelectedItemTitle());
        noticeUp_ = true;
        struct NoticeDown {
            bool& up;
            ~NoticeDown() { up = false; }
        } noticeDown{noticeUp_};
        const bool shuffleShown = lblShuffle.visible();
        if (shuffleShown) {
            lblShuffle.setVisible(false);
        }

        bool present = false;
        try {
            switch (MediaType) {
                case shell::mediatype::kPlayerProgram: {
                    const std::string favorites = core::appFile("favorites.m3u");
                    const std::string song = UCListBox.GetSelectedFileName();
                    present = !library::fitsListLine(song, favorites) || !addLine(favorites, song, true);
                    break;
                }
                case shell::mediatype::kXmRadio:
                    present = !addLine(core::appFile("favorites.xcl"), UCListBox.GetSelectedFileName(), true);
                    break;
                case shell::mediatype::kFmRadio: {
                    // Written with "." whatever the locale, as the readers take it.
                    const std::string f = radio::FormatFrequency(Freq);
                    const std::string presets = core::appFile("presets.lst");
                    present = core::FileExists(presets) && presetRow(Freq) >= 0;
                    if (!present) {
                        addLine(presets, f + ":" + f + " MHz", false);
                        UCListBox.AddItem(f + "MHz", "", f, MP3pic1);
                        ilistSel = static_cast<int16_t>(UCListBox.ilistCount - 1);
                        UCListBox.CurrentSong = ilistSel;
                        UCListBox.LoadList();
                        UCListBox.SelectItem(ilistSel);
                    }
                    break;
                }
                default:
                    break;
            }
        } catch (const FavoritesFileError& e) {
            core::LogError(kAddFavoritesError, e);
        }

        // A new favourite lets input in while its notice stands.
        if (!present) {
            core::ClearBusy();
        }
        lbLoading.setVisible(false);
        // The notice stays readable for a moment.
        loop().pumpPending();
        core::LetMessagesRun(loop(), kNoticeShownFor);
        const runtime::Date now = runtime::Now();
        Label1.setCaption(runtime::Format(now, "Long Date") + "    " +
                          runtime::Format(now, core::GetClockFormat()));
        if (shuffleShown) {
            lblShuffle.setVisible(true);
        }
    });
}

void playmp3::AddFavKBIR() {
    if (MediaType != shell::mediatype::kPlayerProgram) {
        AddToFavorites();
    } else if (notFromDisc(VolumeSerial)) {
        AddToFavorites();
        loop().pumpPending();
        core::LetMessagesRun(loop(), kKeyNoticePause);
    }
    lbLoading.setVisible(false);
}

void playmp3::TSAddFavBtn_Click() {
    if (core::settings().IsBusy) {
        return;
    }
    TSAddFavBtn.setPicture(AddFavSelPic);
    TSAddFavBtn.Refresh();
    AddToFavorites();
    showSkinPicture(TSAddFavBtn, "addfav.gif");
    TSPopUpMenuBtn_Click();
}

void playmp3::setshuffle() {
    core::trap("Error occured in Playmp3.setshuffle  ", [&] {
        if (MediaType != shell::mediatype::kPlayerProgram || UCListBox.ilistCount == 0) {
            return;
        }
        const core::Settings& s = core::settings();
        const std::string ini = core::appFile("winamp.ini");
        const bool wasOn = core::ReadINI(ini, "winamp", "shuffle", core::iniBoolean).toBoolean();
        if (core::cWinamp* w = winamp()) {
            w->WinAMP_SCM(dxamp::kToggleShuffle);
        }
        bShuffle = !wasOn;
        lblShuffle.setVisible(bShuffle);
        if (s.bTSModeEnabled) {
            // A skin without the picture leaves the button as it is.
            showSkinPicture(TSshuffleBtn, bShuffle ? "shufflesel.gif" : "shuffle.gif");
        }
        core::WriteINI(ini, "winamp", "shuffle", bShuffle ? "1" : "0");
    });
    lbLoading.setVisible(false);
}

}  // namespace players
