#pragma once

#include <cstdint>
#include <string>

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
