#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/shutdown.h"
#include "platform/process/Process.h"
#include "platform/ui/Form.h"
#include "shell/ScreenForm.h"

// The screens the main menu and the start-up hand over to, with the public
// fields a caller sets before it calls the screen's ReShow. The screens
// themselves derive from these.
namespace shell {

// The library, form "playlists".
class LibraryScreen : public ScreenForm {
public:
    LibraryScreen() : ScreenForm("playlists") {}
    // 1 the media browser, 5 the list of external programs.
    int16_t Mode = 0;
};

// The audio player, form "playmp3".
class AudioPlayerScreen : public ScreenForm {
public:
    AudioPlayerScreen() : ScreenForm("playmp3") {}
    std::string PlaylistFile;
    std::string PlaylistTitle;
    int16_t TrackNo = 0;
    int32_t CurrentPosition = 0;
    int32_t VolumeSerial = 0;
    bool ResumePlaying = false;
    bool DidSwitchPlaylist = false;
    // 1 FM radio, 2 XM radio, 3 files and discs through the player program.
    int32_t MediaType = 0;
    // The FM frequency to tune, in MHz.
    double Freq = 0;

    // Playback through the player program is paused.
    bool pause = false;
    // The full-screen visualisation shows.
    bool VisIsOnscreen = false;
    // Position in the current track; a resume from a suspend sets -1.
    double dTrackPos = 0;
    // The XM channel to return to.
    int16_t LastXMChannel = 0;

    // Only with MediaType 3: pauses the player program, or plays on when
    // paused, and keeps `pause`.
    virtual void DoPause() {}
    // Powers the FM receiver off, keeping the frequency.
    virtual void TurnOffRadio() {}
    // Writes the resume state ([audio_player], the tuners' channel and
    // frequency, the player's shuffle).
    virtual void SaveAudioData(int32_t thisMediaType = 0) { (void)thisMediaType; }
    // Mixer line 1 line-in, 2 CD audio, 3 microphone, 4 the master line;
    // with bSetMuteState the line's present mute state is kept first.
    virtual void MuteLine(int16_t iLine, bool bSetMuteState = false) {
        (void)iLine;
        (void)bSetMuteState;
    }
    virtual void UnMuteLine(int16_t iLine) { (void)iLine; }
};

// The video player, form "playmovie".
class VideoPlayerScreen : public ScreenForm {
public:
    VideoPlayerScreen() : ScreenForm("playmovie") {}
    bool PlayDVD = false;
    std::string PlaylistFilename;
    int16_t Listpos = 0;
    int32_t CurrentPosition = 0;
    int32_t VolumeSerial = 0;
    bool ResumePlaying = false;

    // Pauses the video file or DVD that plays; true when it paused one
    // (false when nothing played or it was paused already).
    virtual bool PauseIt() { return false; }
    virtual void UnPauseIt() {}
};

// The navigation screen, form "frmGPS"; its ReShow takes a mode (0 from
// the menu and the library, 1 from the audio player).
class GpsScreen : public ScreenForm {
public:
    GpsScreen() : ScreenForm("frmGPS") {}
    virtual void ReShow(int32_t Mode) = 0;
    void ReShow() override { ReShow(0); }
    virtual void ReDrawStatus() {}
    // The external navigation program it started; 0 when none.
    int32_t gps_PID = 0;
    // That program as it was when started (its id is reused once it ends,
    // this is not): the shutdown closes or ends it only while gps_PID still
    // names this process.
    std::optional<process::Identity> gpsProgram;
};

// The XM control form "frmXMCtl", never shown: loading it opens the
// receiver's port and powers the receiver on; unloading it closes the port.
class XMControlForm : public ui::Form {
public:
    // While it exists, the complete shutdown and the quit power the
    // receiver down through it.
    XMControlForm() : ui::Form("frmXMCtl") {
        core::setXMPowerControl({[this] { return powerOn; }, [this] { PowerDown(); }});
    }
    ~XMControlForm() override { core::setXMPowerControl({}); }
    // The receiver is powered on.
    bool powerOn = false;
    // The last signal strength the receiver reported; 0 or less: none.
    int16_t signalStrength = 0;
    // The serial port of the receiver.
    int16_t xmComPort = 0;

    // Powers the receiver down and closes its port; nothing when it is off.
    virtual void PowerDown() {}
    virtual void SetChannel(int16_t iChannel) { (void)iChannel; }
};

// The controls of the settings host that show a database pass: the bar
// pbDBStatus, the list lstDBAction with its label lblDBActions, the status
// label lblDBStatus and the buttons donebutton, bDBForceUpdate, bDeleteDB.
class DBProgressControls {
public:
    virtual ~DBProgressControls() = default;
    virtual int32_t barMax() = 0;
    virtual void setBarMax(int32_t value) = 0;
    virtual void setBarValue(int32_t value) = 0;
    virtual void setBarVisible(bool on) = 0;
    virtual void addAction(const std::string& line) = 0;
    virtual void clearActions() = 0;
    virtual int32_t actionCount() = 0;
    virtual void selectAction(int32_t index) = 0;
    virtual void setActionsVisible(bool on) = 0;
    virtual void setActionsLabelVisible(bool on) = 0;
    virtual void setStatusCaption(const std::string& text) = 0;
    // Enables each of the three buttons that is disabled.
    virtual void enableButtons() = 0;
    virtual void repaint() = 0;
};

// The settings host, form "settings"; its load shows it.
class SettingsScreen : public ScreenForm {
public:
    SettingsScreen() : ScreenForm("settings") {}
    // Set before loading: the load runs the first-run path.
    bool IsFirstRun = false;
    // Where the progress of a database pass is shown.
    virtual DBProgressControls* databaseProgress() { return nullptr; }
};

}  // namespace shell
