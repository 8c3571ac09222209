// The menu's radio and resume buttons: straight to the audio player,
// without a list entry.
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/diskfunctions.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "dbaccess/playqueue.h"
#include "library/browser/playlists.h"
#include "platform/drives/Drives.h"
#include "playerlink/protocol.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/StartUpServices.h"

namespace library {

namespace {

// Hands the audio player either a radio source or the saved play queue, and then shows it. Both
// handlers close the menu first, fetch the player by its form name and give up when it is missing.
// Image15_Click picks the receiver from the settings, or returns to a radio that already plays.
// Image19_Click checks that there is something to resume, leaves the current player and restores
// track, position and disc serial from the settings file. The player's fields are filled in before
// ReShow, which comes last.
constexpr const char* kNothingToResume = "You must first play an audio file before resuming.";

enum class Radio { None, Fm, Xm };

// The receivers the settings switch on decide; FirstRadioType only
// chooses between two that are both on.
Radio chooseRadio(const core::Settings& s) {
    if (s.XMEnabled && s.DlinkEnabled) {
        // With both receivers on, 0 picks FM and 1 picks XM; any other value picks none.
        return s.FirstRadioType == 0 ? Radio::Fm : s.FirstRadioType == 1 ? Radio::Xm : Radio::None;
    }
    if (s.DlinkEnabled) {
        return Radio::Fm;
    }
    return s.XMEnabled ? Radio::Xm : Radio::None;
}

// Radio::None changes nothing, so the player keeps its media type and list. XM sets no list file,
// since only FM has presets here.
void setRadio(shell::AudioPlayerScreen& player, Radio radio) {
    if (radio == Radio::Fm) {
        player.MediaType = shell::mediatype::kFmRadio;
        player.PlaylistFile = core::appFile("presets.lst");
        player.PlaylistTitle = "D-Link FM Radio";
    } else if (radio == Radio::Xm) {
        player.MediaType = shell::mediatype::kXmRadio;
        player.PlaylistTitle = "XM Satellite Radio";
    }
}

shell::AudioPlayerScreen* audioPlayer() {
    auto* player = shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
    if (player == nullptr) {
        // The log entry is made here, so callers need only return on null.
        core::WriteDebugLog("The screen playmp3 is not available");
    }
    return player;
}

core::cWinamp* winamp() {
    return shell::winampController();
}

}  // namespace

void playlists::Image15_Click() {
    core::trap("An error occured in playlists.Image15_Click ", [&] {
        if (Frame3.visible()) {
            CloseMenu();
        }
        shell::AudioPlayerScreen* player = audioPlayer();
        if (player == nullptr) {
            return;
        }
        // Coming from the player, its state is saved before anything on it changes. Files playing
        // there go on to the radio start below.
        if (Mode == shell::librarymode::kFromPlayer) {
            player->SaveAudioData(0);
            if (player->MediaType != shell::mediatype::kPlayerProgram) {
                // Back to the radio that plays, without starting it again.
                switchingform();
                // Tells the player that its list is still the same one, as opposed to the resume
                // path, which sets this to true.
                player->DidSwitchPlaylist = false;
                player->ReDisplay();
                return;
            }
        }
        setRadio(*player, chooseRadio(core::settings()));
        stopTimers();
        // The program is stopped only when it reports "1", playing, so that files and radio do not
        // sound together. A missing controller is skipped.
        if (core::cWinamp* w = winamp(); w != nullptr && w->WinAMP_GetStatus() == "1") {
            w->WinAMP_SCM(dxamp::kStop);
        }
        // Shuffle belongs to file lists, so both the flag and its label are cleared before the
        // radio is shown.
        player->bShuffle = false;
        player->setShuffleLabelVisible(false);
        player->ReShow();
    });
}

void playlists::Image19_Click() {
    core::trap("An error occured in playlists.Image19_Click ", [&] {
        core::Settings& s = core::settings();
        if (Frame3.visible()) {
            CloseMenu();
        }
        const std::string queue = queueFilePath(QueueKind::Audio);
        // Without a queue file there is nothing to resume, and the clock bar says so before the
        // player is even looked up.
        if (!core::FileExists(queue)) {
            ClockBar.setCaption(kNothingToResume);
            return;
        }
        shell::AudioPlayerScreen* player = audioPlayer();
        if (player == nullptr) {
            return;
        }
        // The player already plays files behind the library: it only comes back.
        const bool returning = player->MediaType == shell::mediatype::kPlayerProgram && s.SwappedFrom == 1;
        const std::string ini = core::settingsFile();
        // The stored number is one below the track to play: 4 resumes track 5, and -1 gives 0,
        // which the check below takes as nothing to resume.
        const int16_t Track = int16_t(core::ReadINI(ini, "audio_player", "currenttrack", 3).toInteger() + 1);
        // Checked before anything is left or stopped: nothing to resume
        // changes nothing.
        if (!returning) {
            std::error_code ec;
            // With an error code file_size does not throw; on failure it returns the largest
            // value, not 0, so a file that vanished passes here and is caught by the second
            // existence check.
            if (std::filesystem::file_size(queue, ec) == 0 || s.MediaDir == "none" || Track == 0) {
                ClockBar.setCaption(kNothingToResume);
                return;
            }
        }
        // The radio must be silenced before the same player is switched to files.
        if (player->MediaType == shell::mediatype::kFmRadio) {
            player->TurnOffRadio();
        }
        // 1 means the library was opened over the audio player, 2 over the video player, which is
        // also closed.
        if (s.SwappedFrom == 1) {
            switchingform();
        } else if (s.SwappedFrom == 2) {
            switchingform();
            if (auto* video = shell::formNamed<shell::ScreenForm>(core::form::kVideoPlayer)) {
                video->doquit();
            }
        }
        // Looked up again because leaving the other screens takes place after the first check.
        if (!core::FileExists(queue)) {
            return;
        }
        // A player that was only covered keeps its track and position, so none of the saved values
        // are loaded over them.
        if (returning) {
            player->DidSwitchPlaylist = false;
            player->ReShow();
            return;
        }
        int32_t Serial = core::ReadINI(ini, "audio_player", "volumeserial", 2).toLong();
        // 0 counts as no serial and becomes -1, which skips the disc check.
        if (Serial == 0) {
            Serial = -1;
        }
        if (Serial != -1) {
            // The drive is asked anew, since the disc may have been changed since CDReady was last
            // set. "NONE" stands for no drive and leaves the flag alone.
            if (s.CDDriveLetter != "NONE") {
                s.CDReady = drives::system().isReady(s.CDDriveLetter);
            }
            // A different serial and a drive that is not ready lead to the same notice.
            if (Serial != core::GetVolumeSerial(s.CDDriveLetter) || !s.CDReady) {
                ClockBar.setCaption("ROM Mismatch detected. Insert correct CD.");
            }
        }
        switchingform();
        // From here the player is prepared for a new list; ReShow must stay behind these
        // assignments so that it finds them complete.
        player->ResumePlaying = true;
        player->VolumeSerial = Serial;
        player->CurrentPosition = core::ReadINI(ini, "audio_player", "CurrentPosition", 2).toLong();
        player->MediaType = shell::mediatype::kPlayerProgram;
        player->DidSwitchPlaylist = true;
        player->PlaylistTitle = s.currentplaylist;
        player->TrackNo = Track;
        player->PlaylistFile = queue;
        player->ReShow();
    });
}

}  // namespace library
