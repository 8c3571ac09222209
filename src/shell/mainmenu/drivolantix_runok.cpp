// What the main menu's icons run: the library, the resumed audio or video,
// the external programs, the radio, the navigation and the power action.
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/diskfunctions.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "platform/drives/Drives.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBox.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/MenuFunctions.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/LibraryScreen.h"
#include "shell/screens/VideoPlayerScreen.h"

namespace shell {

namespace {

// Reads afresh from the settings file at each call; the caller converts the result to the type it
// asked for.
runtime::Variant setting(const char* section, const char* key, int32_t type) {
    return core::ReadINI(core::settingsFile(), section, key, type);
}

// The screen that takes over, or nullptr with a line in the log when no
// part of the program provides it yet. A screen that let itself go when it
// was left is made afresh.
template <typename T>
T* target(const char* name) {
    // Callers must test the result for null before switchingform, so that a screen that is not
    // provided leaves the menu running.
    T* screen = screenFor<T>(name);
    if (screen == nullptr) {
        core::WriteDebugLog(std::string("The screen ") + name + " is not available");
    }
    return screen;
}

}  // namespace

// Runs one menu function. The number comes from the selected icon's LoadedFunction text, or, with
// SkipGetFunction, from the value the caller put in choose. The empty check comes first in both
// cases, so even a skipping caller needs a selected icon that has a function.
void drivolantix::runok(bool SkipGetFunction) {
    core::trap("An error occured in drivolantix.runok ", [&] {
        const std::string function =
            hasIcon(CurrentSelectID) ? MenuIcon[size_t(CurrentSelectID)]->LoadedFunction : std::string();
        if (function.empty()) {
            ui::MsgBox("Someone didn't set the function for this button when they created this skin!");
            return;
        }
        if (!SkipGetFunction) {
            // The function is kept as text in the icon: "2", for example, becomes the number 2
            // that the switch compares.
            choose = runtime::Variant(function).toLong();
        }
        Update(CurrentSelectID, true);
        switch (choose) {
            case menufunction::kAudioPlayer:
                ResumeAudio();
                break;
            case menufunction::kLibrary:
                ShowLibrary(librarymode::kMediaBrowser);
                break;
            case menufunction::kVideoPlayer:
                ResumeVideo();
                break;
            case menufunction::kExternalPrograms:
                if (core::FileExists(core::appFile("apps.lst"))) {
                    if (auto* library = target<LibraryScreen>(core::form::kLibrary)) {
                        // Comes after the library is found, because it stops the menu's timer; the
                        // fields are then set before ReShow puts them to use.
                        switchingform();
                        library->Mode = librarymode::kExternalPrograms;
                        core::settings().CurrentBrowseDir = core::settings().MediaDir;
                        library->ReShow();
                    }
                } else {
                    ShowClockMessage("You must first configure external app support.");
                }
                break;
            case menufunction::kRadio:
                ShowRadio();
                break;
            case menufunction::kNavigation:
                if (core::settings().GPSModule != 0) {
                    if (StartUpServices* a = start()) {
                        a->LoadGPS(0);
                    }
                } else {
                    ShowClockMessage("You have no GPS module configured");
                }
                break;
            case menufunction::kPower:
                PowerAction();
                break;
            default:
                break;
        }
    });
}

// Opens the library in the given mode, browsing from the media directory. With PlayListDir at
// "none" it only takes Frame1 away and the menu stays. The resume functions fall back to this when
// they have nothing to resume.
void drivolantix::ShowLibrary(int16_t Mode) {
    core::Settings& s = core::settings();
    if (s.PlayListDir == "none") {
        Frame1.setVisible(false);
        return;
    }
    auto* library = target<LibraryScreen>(core::form::kLibrary);
    if (library == nullptr) {
        return;
    }
    switchingform();
    library->Mode = Mode;
    s.CurrentBrowseDir = s.MediaDir;
    library->ReShow();
}

// Tells whether the disc now in the drive has the given volume serial. The ready state is asked
// again first, since the disc may have changed; with the drive letter "NONE" there is no drive to
// ask and CDReady keeps its last value.
bool drivolantix::DiscMatches(int32_t serial) {
    core::Settings& s = core::settings();
    if (s.CDDriveLetter != "NONE") {
        s.CDReady = drives::system().isReady(s.CDDriveLetter);
    }
    return core::GetVolumeSerial(s.CDDriveLetter) == serial && s.CDReady;
}

// Continues the saved queue where it stopped. A missing, empty or unreadable queue, a media
// directory of "none" or the wrong disc leads to the library instead. If the player is not
// provided, the menu stays as it is.
void drivolantix::ResumeAudio() {
    core::Settings& s = core::settings();
    const std::string queue = core::appFile("dx_audio.m3u");
    if (!core::FileExists(queue)) {
        ShowLibrary(librarymode::kMediaBrowser);
        return;
    }
    ResumeTrack = setting("audio_player", "currenttrack", core::iniInteger).toInteger();
    const int32_t serial = setting("audio_player", "volumeserial", core::iniLong).toLong();
    std::error_code ec;
    // On failure file_size returns a huge value, not 0, so the error code needs its own test. It
    // must come after the call that fills it.
    if (std::filesystem::file_size(queue, ec) == 0 || ec || s.MediaDir == "none") {
        ShowLibrary(librarymode::kMediaBrowser);
        return;
    }
    // A queue from a disc resumes only with that disc in the drive.
    if (serial != -1 && serial != 0 && !DiscMatches(serial)) {
        ShowLibrary(librarymode::kMediaBrowser);
        return;
    }
    auto* player = target<AudioPlayerScreen>(core::form::kAudioPlayer);
    if (player == nullptr) {
        return;
    }
    // The player's fields are filled before its ReShow, which takes over with them. Setting them
    // afterwards would be too late for this resume.
    player->ResumePlaying = true;
    player->CurrentPosition = setting("audio_player", "CurrentPosition", core::iniLong).toLong();
    player->MediaType = mediatype::kPlayerProgram;
    player->VolumeSerial = serial;
    player->DidSwitchPlaylist = true;
    player->PlaylistTitle = setting("audio_player", "currentplaylist", core::iniText).toString();
    // The stored track counts from 0 and the player's from 1: a stored 4 becomes track 5.
    player->TrackNo = int16_t(ResumeTrack + 1);
    player->PlaylistFile = queue;
    switchingform();
    player->ReShow();
}

// Works like the audio resume, with one difference: when PlayDVD is stored as true, a missing
// queue file does not matter, because the disc is what plays. The serial is still checked against
// the drive.
void drivolantix::ResumeVideo() {
    int16_t movie = setting("video_player", "SelectedMovie", core::iniInteger).toInteger();
    const int32_t serial = setting("video_player", "volumeserial", core::iniLong).toLong();
    const bool dvd = setting("video_player", "PlayDVD", core::iniBoolean).toBoolean();
    const std::string queue = core::appFile("dx_video.m3u");
    if (!core::FileExists(queue) && !dvd) {
        ShowLibrary(librarymode::kMediaBrowser);
        return;
    }
    // A serial of 0 is no disc, as for the audio resume.
    if (serial != -1 && serial != 0 && !DiscMatches(serial)) {
        ShowLibrary(librarymode::kMediaBrowser);
        return;
    }
    // List positions start at 1, so a stored 0 means the first entry.
    if (movie == 0) {
        movie = 1;
    }
    auto* player = target<VideoPlayerScreen>(core::form::kVideoPlayer);
    if (player == nullptr) {
        return;
    }
    // Shown only once the player is found; earlier, a return to the menu would leave Frame1
    // standing over it.
    Frame1.setVisible(true);
    Frame1.Refresh();
    player->PlaylistFilename = queue;
    player->PlayDVD = dvd;
    player->Listpos = movie;
    player->VolumeSerial = serial;
    player->ResumePlaying = true;
    player->CurrentPosition = setting("video_player", "CurrentPosition", core::iniLong).toLong();
    switchingform();
    player->ReShow();
}

// Picks the radio from what is enabled. With both, firstradiotype decides: 0 is FM, 1 is XM, and
// any other value ends the call without a change of screen. With one, that one is taken and the
// setting is not read. With neither, the clock bar says so.
void drivolantix::ShowRadio() {
    core::Settings& s = core::settings();
    enum class Radio { None, XM, FM } radio = Radio::None;
    if (s.XMEnabled && s.DlinkEnabled) {
        s.FirstRadioType = setting("main", "firstradiotype", core::iniLong).toLong();
        radio = s.FirstRadioType == 0 ? Radio::FM : s.FirstRadioType == 1 ? Radio::XM : Radio::None;
    } else if (s.XMEnabled) {
        radio = Radio::XM;
    } else if (s.DlinkEnabled) {
        radio = Radio::FM;
    } else {
        ShowClockMessage("You must first configure your radio.");
        return;
    }
    if (radio == Radio::None) {
        return;
    }
    auto* player = target<AudioPlayerScreen>(core::form::kAudioPlayer);
    if (player == nullptr) {
        return;
    }
    if (radio == Radio::XM) {
        player->MediaType = mediatype::kXmRadio;
        const std::string list = setting("xmpcr_tuner", "PresetList", core::iniText).toString();
        player->DidSwitchPlaylist = false;
        // A preset list of nothing but blanks counts as none: the player gets a fixed title and no
        // file.
        if (runtime::trimBlanks(list).empty()) {
            player->PlaylistTitle = "XM Satellite Radio";
            player->PlaylistFile = "";
        } else {
            player->PlaylistFile = list;
            player->PlaylistTitle = setting("xmpcr_tuner", "ListTitle", core::iniText).toString();
        }
    } else {
        player->MediaType = mediatype::kFmRadio;
        player->Freq = setting("dlink_tuner", "currentfreq", core::iniDecimal).toDouble();
        // Keeps the frequency within 87.7 to 107.9 MHz. A stored 0 or 108.5 becomes 87.7 and is
        // written back, so the next start reads a valid value; 101.1 is left alone.
        if (player->Freq < 87.7 || player->Freq > 107.9) {
            player->Freq = 87.7;
            core::WriteINI(core::settingsFile(), "dlink_tuner", "currentfreq", "87.7");
        }
        player->DidSwitchPlaylist = true;
        player->PlaylistTitle = "D-Link FM Radio";
        player->PlaylistFile = core::appFile("presets.lst");
    }
    // Shared by both radios, after either branch has set the media type, title and file.
    switchingform();
    player->ReShow();
}

void drivolantix::PowerAction() {
    // The icon, unlike the key, forgets the selection for the next start,
    // and hides the menu while the machine sleeps.
    if (core::settings().ShutDownMode != core::shutdownmode::kCompleteShutDown) {
        Frame1.setVisible(false);
    } else {
        core::WriteINI(core::settingsFile(), "main", "CurrentSelectID", "0");
    }
    // The selection is written before this call, since the callback passed here ends the program.
    core::PowerKey([this] { EndAfterShutDown(); });
}

// The callback of PowerAction. The start-up form is unloaded first and the menu after it, as the
// code is still running in the menu.
void drivolantix::EndAfterShutDown() {
    // The program ends with its last form.
    if (StartUpServices* a = start()) {
        a->UnloadStartUp();
    }
    Unload();
}

// Puts a message in place of the time. ClockMessageShown keeps Timer1_Timer from writing over it,
// and the message stays until ReShow clears the flag. Frame1 is hidden so that the menu can be
// used again.
void drivolantix::ShowClockMessage(const std::string& text) {
    ClockMessageShown = true;
    ClockBar.setVisible(true);
    ClockBar.setCaption(text);
    Frame1.setVisible(false);
}

}  // namespace shell
