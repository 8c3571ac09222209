// Entering the player: ReShow by the main menu and the library, ReDisplay
// when the library shows it again.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/busy.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "core/volume.h"
#include "core/winamp.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"
#include "platform/ui/FormRegistry.h"
#include "playerlink/protocol.h"
#include "players/audio/playmp3.h"
#include "players/audio/storedfrequency.h"
#include "shell/screens/StartUpServices.h"

namespace players {

namespace {

// Marks the entry as running for as long as it lives.
class EntryScope {
public:
    // outer_ takes the old value before the body sets the flag. A nested entry therefore restores
    // true when it ends, and the outer one still counts as running.
    explicit EntryScope(bool& entering) : entering_(entering), outer_(entering) { entering_ = true; }
    ~EntryScope() { entering_ = outer_; }
    EntryScope(const EntryScope&) = delete;
    EntryScope& operator=(const EntryScope&) = delete;

private:
    bool& entering_;
    bool outer_;
};

std::string clockLine() {
    const runtime::Date now = runtime::Now();
    return runtime::Format(now, "Long Date") + "    " + runtime::Format(now, core::GetClockFormat());
}

// A player program not yet made counts as not playing, so callers may use winamp() without a
// further null test once this returns true.
bool winampPlaying(core::cWinamp* player) {
    return player != nullptr && player->WinAMP_GetStatus() == "1";
}

// A queue file the player can enter with: there and not empty.
bool usableQueue(const std::string& path) {
    if (!core::FileExists(path)) {
        return false;
    }
    std::error_code ec;
    // The error_code form does not throw; a file whose size can't be read counts as unusable.
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size != 0;
}

// The boot screen is spared along with the player itself; names are compared without regard to
// case.
void hideOtherForms() {
    for (ui::Form* form : ui::forms().loadedForms()) {
        if (!runtime::equalsIgnoreCase(form->name(), core::form::kAudioPlayer) &&
            !runtime::equalsIgnoreCase(form->name(), core::form::kBootScreen)) {
            form->Hide();
        }
    }
}

// The saved level, kept within the safe level on the first entry after
// start-up. Without a stored level the present one stays.
void restoreVolume(core::cVolume& volume) {
    core::Settings& s = core::settings();
    const int32_t maximum = volume.VolumeMax();
    // The safe level is a percentage of the mixer's maximum: a setting of 40 with a maximum of
    // 1000 gives 400.
    const double safeLevel = s.safevol_value / 100.0 * maximum;
    const bool safeApplies = s.safevolume && !s.SafeVolumeApplied;
    if (s.UseSplitVolume) {
        // Read as text first, because a missing or blank entry must be told apart from a stored 0,
        // which is a valid level.
        const std::string stored =
            core::ReadINI(core::settingsFile(), "audio_player", "Volume", core::iniText).toString();
        int32_t level =
            runtime::trimBlanks(stored).empty()
                ? volume.VolumeLevel()
                : core::ReadINI(core::settingsFile(), "audio_player", "Volume", core::iniLong).toLong();
        // The cap can lower the level but not raise it: with a safe level of 400, a stored 700
        // becomes 400 and a stored 200 stays.
        if (safeApplies && safeLevel < level) {
            level = runtime::toLong(safeLevel);
        }
        // The wave level takes over the present main level, so this has to come before the main
        // level is replaced below.
        if (!s.AdjMainVol) {
            volume.WaveLevel(volume.VolumeLevel());
        }
        volume.VolumeLevel(level);
    } else if (safeApplies && safeLevel < volume.VolumeLevel()) {
        volume.VolumeLevel(runtime::toLong(safeLevel));
    }
    // Set whether or not a cap was needed, so that later entries keep a level the user has since
    // raised.
    s.SafeVolumeApplied = true;
}

}  // namespace

void playmp3::scrollHeading(const std::string& text) {
    const core::Settings& s = core::settings();
    UCST.ScrollText(text, uint32_t(s.HeadingBarForegroundClr), s.Titlefontsize, s.Titlefontname,
                    s.Titlefontitalic, s.Titlefontbold, backgroundPath(), UCST.left(), UCST.top());
}

// Full entry: sets the volume up, enters the mode of MediaType, loads the list and then hides the
// other screens. The two flags carry an early end out of the trapped block, so that leaving starts
// after EntryScope and BusyScope have ended. Left inside, the leaving would run while Entering is
// still set, the state in which a doquit is put off.
void playmp3::ReShow() {
    bool noQueue = false;
    bool quitting = false;
    core::trap("There has been an error in playmp3.ReShow", [&] {
        EntryScope entry(Entering);
        quitAfterEntry = false;
        core::Settings& s = core::settings();
        core::BusyScope busy;
        s.CurrentForm = core::form::kAudioPlayer;
        // Stays false until the entry has finished; both early returns below leave it false.
        FormIsLoadedCompletely = false;
        currentMode = MediaType;

        // Frame1 is raised before the form shows and stays up while the mode and the list are set
        // up; it is hidden once the texts are in place.
        Frame1.setVisible(true);
        Frame1.ZOrder(0);
        Show();
        ZOrder(0);
        Refresh();
        s.DecimalSeparator = core::GetLocaleString(core::LOCALE_USER_DEFAULT, core::LOCALE_SDECIMAL);

        core::cVolume& volume = volu();
        // The mixer's mute is lifted here and softMute.IsMuted cleared below, so the two agree
        // when the entry goes on.
        if (volume.VolumeMute()) {
            volume.VolumeMute(false);
        }
        s.AppReady = true;
        // A fiftieth of the range: a maximum of 1000 gives a step of 20. A maximum of 0 keeps the
        // earlier step, and one as small as 20 rounds to 0 and is raised to 1 below.
        if (const int32_t maximum = volume.VolumeMax(); maximum != 0) {
            s.VolumeStep = runtime::toLong(maximum / 50.0);
        }
        // A step of 0 would never end a ramp.
        if (s.VolumeStep < 1) {
            s.VolumeStep = 1;
        }
        softMute.IsMuted = false;
        VolShownAt = timeOfDaySeconds();
        // The field is 16 bits wide, so the setting is held within 1 to 32767; a larger value
        // would not survive the cast.
        softMute.MuteStepDelay = int16_t(s.mutespeed <= 0 ? 1 : std::min<int32_t>(s.mutespeed, INT16_MAX));
        restoreVolume(volume);

        SetMediaTypeIcon();
        SetPlayerButton();

        switch (MediaType) {
            case shell::mediatype::kPlayerProgram:
                // Checked before the pause button, the timer and the list are touched, so an
                // unusable queue starts none of them. The radio modes don't need the file.
                if (!usableQueue(PlaylistFile)) {
                    noQueue = true;
                    return;
                }
                enterFilesMode();
                break;
            case shell::mediatype::kXmRadio:
                enterXMMode();
                break;
            case shell::mediatype::kFmRadio:
                enterFMMode();
                break;
            default:
                break;
        }

        showPauseButton();
        setFocus(nullptr);
        // The last track's position and length are dropped before the timer runs and the new list
        // loads.
        dTrackPos = -1;
        dTracklen = 0;
        if (s.RemoteStatus) {
            if (auto* start = shell::startUpServices()) {
                start->ClearBuff();
            }
        }
        Timer2.setEnabled(true);
        lbPlayListTitle.setCaption(runtime::replaceAll(PlaylistTitle, "_", " "));
        LoadPlaylist();
        // A doquit that came during the load was put off; the rest of the entry is skipped, so the
        // other screens are not hidden for a player about to leave.
        if (quitAfterEntry) {
            quitting = true;
            return;
        }
        // After the list: its tuned row writes the frequency into the artist line.
        if (MediaType == shell::mediatype::kFmRadio && FMTunerMissing) {
            FitArtistLabel(radioplayer::kNoTuner);
        }
        Label1.setCaption(clockLine());
        Vol.setCaption(VolumeCaption(volume.VolumeLevel(), volume.VolumeMax()));
        // Tested after both captions are set, since the title's width follows its text. Auto-size
        // goes off first, as it would otherwise fit the label to the caption again.
        if (lbPlayListTitle.left() + lbPlayListTitle.width() > Vol.left()) {
            lbPlayListTitle.setAutoSize(false);
            lbPlayListTitle.setWidth(Vol.left());
        }
        s.SwappedFrom = 0;
        Frame1.setVisible(false);
        ZOrder(0);
        Refresh();
        FormIsLoadedCompletely = true;
        // Comes last, when this screen is complete and can stand alone.
        hideOtherForms();
    });
    if (noQueue) {
        leaveWithoutQueue();
    } else if (quitting) {
        quitFromEntry();
    }
}

void playmp3::enterFilesMode() {
    core::Settings& s = core::settings();
    // The shuffle state comes from the player program's own ini file, and must be read before the
    // button and the label, which both show bShuffle.
    bShuffle = core::ReadINI(core::appFile("winamp.ini"), "winamp", "shuffle", core::iniBoolean).toBoolean();
    core::WriteDebugLog(std::string("winamp.ini shuffle=") + (bShuffle ? "-1" : "0"));
    if (s.bTSModeEnabled) {
        showShuffleButton();
    }
    lblShuffle.setVisible(bShuffle);
}

void playmp3::showShuffleButton() {
    // When the skin lacks the picture, the button keeps its old one.
    if (auto picture = ui::Picture::load(skinFolder() + (bShuffle ? "/shufflesel.gif" : "/shuffle.gif"))) {
        TSshuffleBtn.setPicture(*picture);
    }
}

void playmp3::showPauseButton() {
    // A skin without the picture leaves the button as it is.
    if (auto picture = ui::Picture::load(skinFolder() + "/pause.gif")) {
        TSPauseBtn.setPicture(*picture);
        TSPauseBtn.invalidate();
    }
    // Cleared even when no picture was loaded, so the state does not depend on the skin.
    pause = false;
}

// Lighter than ReShow: volume and mute are left alone, and the mode and the list are set up again
// just when the playlist was switched. As there, a quit put off during the load is carried out
// after the scopes have ended.
void playmp3::ReDisplay() {
    bool quitting = false;
    core::trap("Error in Playmp3.Redisplay", [&] {
        EntryScope entry(Entering);
        quitAfterEntry = false;
        core::Settings& s = core::settings();
        core::BusyScope busy;
        s.CurrentForm = core::form::kAudioPlayer;
        Label1.setCaption(clockLine());
        currentMode = MediaType;
        if (DidSwitchPlaylist) {
            // While suspending, the position is kept instead of being marked unknown.
            if (!s.IsSuspending) {
                dTrackPos = -1;
            }
            SetMediaTypeIcon();
            SetPlayerButton();
            switch (MediaType) {
                case shell::mediatype::kFmRadio:
                case shell::mediatype::kXmRadio:
                    // Going to radio stops the player program, and the files branch below turns
                    // the radios off or to standby, so that two sources don't sound together.
                    if (winampPlaying(winamp())) {
                        winamp()->WinAMP_SCM(dxamp::kStop);
                    }
                    break;
                case shell::mediatype::kPlayerProgram:
                    if (s.DlinkEnabled && s.FMRadioOn) {
                        TurnOffRadio();
                    }
                    if (s.XMEnabled) {
                        standbyXM();
                    }
                    break;
                default:
                    break;
            }
            if (pause) {
                showPauseButton();
            }
            LoadPlaylist();
            // Returns before Show and hideOtherForms, so the screen being left is not brought up
            // again.
            if (quitAfterEntry) {
                quitting = true;
                return;
            }
            bShuffle =
                core::ReadINI(core::appFile("winamp.ini"), "winamp", "shuffle", core::iniBoolean).toBoolean();
            core::WriteDebugLog(std::string("winamp.ini shuffle=") + (bShuffle ? "-1" : "0"));
            if (UCListBox.ilistCount != 0 && MediaType == shell::mediatype::kPlayerProgram && bShuffle) {
                lblShuffle.setVisible(true);
            }
            // With no row selected, the icon drawn by SetMediaTypeIcon above stays in the box.
            if (const std::string selected = UCListBox.GetSelectedFileName(); !selected.empty()) {
                ShowCoverArt(selected);
            }
        }
        Show();
        // Outside the playlist branch, so the timer also runs again after a plain return to the
        // screen.
        Timer2.setEnabled(true);
        s.SwappedFrom = 0;
        lbPlayListTitle.setCaption(runtime::replaceAll(PlaylistTitle, "_", " "));
        hideOtherForms();
        Frame1.setVisible(false);
        if (frmUpperBar.visible()) {
            TSPopUpMenuBtn_Click();
        }
        FormIsLoadedCompletely = true;
    });
    if (quitting) {
        quitFromEntry();
    }
}

}  // namespace players
