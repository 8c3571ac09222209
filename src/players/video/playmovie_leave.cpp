// Leaving the video player: doquit to the main menu (the screen lets
// itself go), Swap to the library while the movie plays on, and the resume
// state written on the way out.
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/volume.h"
#include "platform/event/EventLoop.h"
#include "platform/media/VideoPlayer.h"
#include "platform/runtime/Variant.h"
#include "players/video/playmovie.h"
#include "shell/FormSet.h"
#include "shell/screens/LibraryScreen.h"

namespace players {

void playmovie::doquit() {
    // Left already: a second call from inside the first one's wait.
    if (Quitting) {
        return;
    }
    InUse inUse(*this);
    Quitting = true;
    // A player that fails to stop must not keep the screen from leaving.
    core::attempt([&] {
        if (PlayDVD) {
            if (DVD1.state() > 0) {
                DVD1.stopdvd();
            }
        } else {
            MediaPlayer1.player().stop();
        }
    });
    loop().pumpPending();
    Frame4.setVisible(true);
    Frame4.Refresh();
    // Saved while PlayDVD still tells what was left, so a DVD resumes.
    StopAndSave();
    PlayDVD = false;
    ResumePlaying = false;
    if (core::settings().SwappedFrom == 0) {
        if (auto* menu = shell::formNamed<shell::ScreenForm>(core::form::kMainMenu)) {
            menu->ReShow();
        }
    }
    // Unloaded and let go; the next hand-over makes the screen afresh.
    if (shell::FormSet* forms = shell::formSet()) {
        forms->release(name());
    }
    if (loaded()) {
        Unload();
    }
}

void playmovie::Swap() {
    core::Settings& s = core::settings();
    s.SwappedFrom = 2;
    StopAndSave();
    s.CurrentBrowseDir = s.MediaDir;
    if (auto* library = shell::formNamed<shell::LibraryScreen>(core::form::kLibrary)) {
        library->Mode = shell::librarymode::kFromPlayer;
        library->ReShow();
    } else {
        core::WriteDebugLog(std::string("The screen ") + core::form::kLibrary + " is not available");
    }
}

void playmovie::StopAndSave() {
    core::attempt([&] { Timer1.setEnabled(false); });
    core::attempt([&] { SaveVideoData(); });
}

void playmovie::SaveVideoData() {
    core::trap("There has been an error in Playmovie.SaveVideoData", [&] {
        const std::string file = core::settingsFile();
        core::WriteINI(file, "video_player", "Volume", std::to_string(volu().VolumeLevel()));
        // The movie's number from 1, whether Listpos still holds the number
        // handed over or the index Play found.
        const int32_t movie = ListposIsIndex ? Listpos + 1 : Listpos;
        core::WriteINI(file, "video_player", "SelectedMovie", std::to_string(movie));
        core::WriteINI(file, "video_player", "PlayDVD", PlayDVD ? "True" : "False");
        core::WriteINI(file, "video_player", "VolumeSerial", std::to_string(VolumeSerial));
        if (!PlayDVD) {
            core::WriteINI(file, "video_player", "CurrentPosition",
                           runtime::Variant(MediaPlayer1.player().currentPosition()).toString());
        }
    });
}

void playmovie::Form_QueryUnload(int reason) {
    if (reason == ui::vbAppWindows) {
        core::WriteDebugLog(name() + "form unloaded by administrative request - os shutdown");
        SaveVideoData();
    }
}

void playmovie::Form_QueryUnload(int& /*cancel*/, int unloadMode) {
    Form_QueryUnload(unloadMode);
}

}  // namespace players
