// The resume state: what the player writes whenever it is left, and the way
// back from a radio mode to the saved play queue.
#include <chrono>
#include <string>

#include "core/app.h"
#include "core/busy.h"
#include "core/debuglog.h"
#include "core/diskfunctions.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/volume.h"
#include "core/waits.h"
#include "platform/drives/Drives.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Variant.h"
#include "players/audio/playmp3.h"
#include "shell/screens/XMControlForm.h"

namespace players {

namespace {

// CanSwitchToAudio tests for this file and SwitchToAudio loads it, so both must get the same path
// from here.
std::string queueFile() {
    return core::appFile("dx_audio.m3u");
}

}  // namespace

// Zero means the current MediaType; another value saves for that mode whatever MediaType holds.
// The volume is written for any mode, the rest by mode, and an unknown mode saves the volume
// alone.
void playmp3::SaveAudioData(int32_t thisMediaType) {
    const int32_t mode = thisMediaType == 0 ? MediaType : thisMediaType;
    const std::string settingsIni = core::settingsFile();
    core::WriteINI(settingsIni, "audio_player", "Volume", std::to_string(volu().VolumeLevel()));
    switch (mode) {
        case shell::mediatype::kFmRadio:
            core::WriteINI(settingsIni, "dlink_tuner", "Currentfreq", core::IniNumber(Freq));
            break;
        case shell::mediatype::kXmRadio:
            // The channel comes from the receiver form. Without the form the stored channel stays
            // as it was, while the list and its title are still written.
            if (auto* xm = shell::formNamed<shell::XMControlForm>(core::form::kXMControl)) {
                core::WriteINI(settingsIni, "xmpcr_tuner", "CurrentChannel", std::to_string(xm->xmChannel));
            } else {
                core::WriteDebugLog(std::string("The screen ") + core::form::kXMControl +
                                    " is not available");
            }
            core::WriteINI(settingsIni, "xmpcr_tuner", "PresetList", PlaylistFile);
            core::WriteINI(settingsIni, "xmpcr_tuner", "ListTitle", lbPlayListTitle.caption());
            break;
        case shell::mediatype::kPlayerProgram:
            // SwitchToAudio reads these keys back, so a change to a key or its format has to be
            // made in both places.
            core::WriteINI(settingsIni, "audio_player", "CurrentPosition",
                           runtime::Variant(dTrackPos).toString());
            core::WriteINI(settingsIni, "audio_player", "CurrentPlaylist", PlaylistTitle);
            core::WriteINI(settingsIni, "audio_player", "VolumeSerial", std::to_string(VolumeSerial));
            // This is the row counted from zero; SwitchToAudio adds one to get TrackNo.
            core::WriteINI(settingsIni, "audio_player", "CurrentTrack", std::to_string(ilistSel));
            core::WriteINI(core::appFile("winamp.ini"), "winamp", "Shuffle", bShuffle ? "-1" : "0");
            core::WriteDebugLog("saved audio data");
            break;
        default:
            break;
    }
}

// Tests that the queue file exists, not that it holds any tracks.
bool playmp3::CanSwitchToAudio() const {
    return core::FileExists(queueFile());
}

// A visible upper bar gets a second in which messages run, and is then handled through its own
// button's handler. With no bar showing there is no delay.
void playmp3::closePopUpBars() {
    if (frmUpperBar.visible()) {
        core::LetMessagesRun(loop(), std::chrono::milliseconds(1000));
        TSPopUpMenuBtn_Click();
    }
}

// Goes back to the saved queue in three stages: check that there is a queue, check that its disc
// is present, then restore the saved fields and call LoadPlaylist. The fields must be set before
// that last call, as nothing is restored after it.
void playmp3::SwitchToAudio() {
    core::Settings& s = core::settings();
    const std::string settingsIni = core::settingsFile();
    if (!CanSwitchToAudio()) {
        closePopUpBars();
        Label1.setCaption("You must first play an audio file before resuming.");
        Label1.Refresh();
        core::ClearBusy();
        return;
    }
    closePopUpBars();
    const int16_t track =
        core::ReadINI(settingsIni, "audio_player", "currenttrack", core::iniInteger).toInteger();
    const int32_t serial = core::ReadINI(settingsIni, "audio_player", "volumeserial", core::iniLong).toLong();
    bShuffle = core::ReadINI(core::appFile("winamp.ini"), "winamp", "shuffle", core::iniBoolean).toBoolean();
    dTracklen = 0;
    dTrackPos = -1;
    // A serial of 0 or -1 means the queue is tied to no disc, and the drive is not looked at.
    if (serial != -1 && serial != 0) {
        if (s.CDDriveLetter != "NONE") {
            // Cleared first, so the flag does not keep an old true while the drive is being asked.
            s.CDReady = false;
            s.CDReady = drives::system().isReady(s.CDDriveLetter);
        }
        // The queue was made from a disc that is no longer in the drive.
        if (serial != core::GetVolumeSerial(s.CDDriveLetter) || !s.CDReady) {
            // Leaves before MediaType, the title and PlaylistFile are touched, so those still
            // describe the mode being left.
            doquit();
            return;
        }
    }
    showShuffleButton();
    lblShuffle.setVisible(bShuffle);
    // currentMode is copied from MediaType and has to follow it.
    MediaType = shell::mediatype::kPlayerProgram;
    currentMode = MediaType;
    ResumePlaying = true;
    CurrentPosition = core::ReadINI(settingsIni, "audio_player", "CurrentPosition", core::iniLong).toLong();
    DidSwitchPlaylist = true;
    // Kept so that the next SaveAudioData writes the same disc serial back.
    VolumeSerial = serial;
    PlaylistTitle = core::ReadINI(settingsIni, "audio_player", "currentplaylist", core::iniText).toString();
    lbPlayListTitle.setCaption(PlaylistTitle);
    // TrackNo counts from one: a saved row of 4 becomes track 5.
    TrackNo = runtime::Variant(int32_t(track) + 1).toInteger();
    PlaylistFile = queueFile();
    LoadPlaylist();
}

}  // namespace players
