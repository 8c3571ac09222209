#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "core/waits.h"
#include "core/winamp.h"
#include "dxamp/protocol.h"
#include "library/playlists/playlists_editor_listfile.h"
#include "platform/event/EventLoop.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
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
        : runtime::Error(75, "Path/File access error: " + path) {}
};

// Whether the file holds the entry as a line of its own, letter case aside.
bool holdsLine(const std::string& path, const std::string& entry) {
    const std::optional<std::string> text = profile::readFileText(path);
    if (!text) {
        throw FavoritesFileError(path);
    }
    return library::holdsLine(*text, entry);
}

// Appends the entry as a line of its own, creating the file when missing.
void appendLine(const std::string& path, const std::string& entry) {
    bool needsBreak = false;
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (in && in.tellg() > 0) {
            in.seekg(-1, std::ios::end);
            needsBreak = in.get() != '\n';
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (needsBreak) {
        out << "\r\n";
    }
    out << entry << "\r\n";
    out.flush();
    if (!out) {
        throw FavoritesFileError(path);
    }
}

// Adds a file or channel entry unless the file holds it already; false
// when it did.
bool addUnlessHeld(const std::string& path, const std::string& entry) {
    if (core::FileExists(path) && holdsLine(path, entry)) {
        return false;
    }
    appendLine(path, entry);
    return true;
}

}  // namespace

void playmp3::wireFavorites() {
    TSAddFavBtn.Click = [this] { TSAddFavBtn_Click(); };
}

void playmp3::AddToFavorites() {
    core::Settings& s = core::settings();
    // A disc's tracks are no favourites: nothing to show, nothing to write.
    if (MediaType == shell::mediatype::kPlayerProgram && !notFromDisc(VolumeSerial)) {
        lbLoading.setVisible(false);
        return;
    }
    core::trap(kAddFavoritesError, [&] {
        s.IsBusy = true;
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
                case shell::mediatype::kPlayerProgram:
                    present = !addUnlessHeld(core::appFile("favorites.m3u"), UCListBox.GetSelectedFileName());
                    break;
                case shell::mediatype::kXmRadio:
                    present = !addUnlessHeld(core::appFile("favorites.xcl"), UCListBox.GetSelectedFileName());
                    break;
                case shell::mediatype::kFmRadio: {
                    // Written with "." whatever the locale, as the readers take it.
                    const std::string f = radio::FormatFrequency(Freq);
                    const std::string presets = core::appFile("presets.lst");
                    present = core::FileExists(presets) && presetRow(Freq) >= 0;
                    if (!present) {
                        appendLine(presets, f + ":" + f + " MHz");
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

        if (!present) {
            s.IsBusy = false;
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
        s.IsBusy = false;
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
