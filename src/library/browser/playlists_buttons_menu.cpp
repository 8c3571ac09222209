// The menu's buttons that stay on the library or leave it for the main
// menu and the navigation screen: application list, disc door, GPS, home.
#include <string>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "library/browser/playlists.h"
#include "platform/drives/Drives.h"
#include "shell/screens/StartUpServices.h"

namespace library {

namespace {

void skinPicture(ui::ImageControl& button, const char* file) {
    const std::string path = layout::SkinFile(file);
    if (!core::FileExists(path)) {
        return;
    }
    if (auto picture = ui::Picture::load(path)) {
        button.setPicture(*picture);
    }
}

}  // namespace

void playlists::Image14_Click() {
    if (Frame3.visible()) {
        CloseMenu();
    }
    const bool toBrowser = Mode == shell::librarymode::kExternalPrograms;
    Mode = toBrowser ? shell::librarymode::kMediaBrowser : shell::librarymode::kExternalPrograms;
    UCListBox.ClearAllArrays();
    UCListBox2.ClearAllArrays();
    skinPicture(Image14, toBrowser ? "gps.gif" : "lists.gif");
    Populate();
}

void playlists::Image16_Click() {
    core::Settings& s = core::settings();
    if (Frame3.visible()) {
        CloseMenu();
    }
    // "Set CDAudio Door Open Wait": the tray opens before the list is read again.
    if (s.CDReady && !drives::system().eject(s.CDDriveLetter)) {
        core::WriteDebugLog("The door of " + s.CDDriveLetter + " did not open");
    }
    s.CurrentBrowseDir = s.MediaDir;
    Populate();
}

void playlists::Image17_Click() {
    if (Frame3.visible()) {
        CloseMenu();
    }
    if (auto* start = shell::startUpServices()) {
        start->LoadGPS(0);
    }
}

void playlists::imgHome_Click() {
    core::trap("An error occured in playlists.imgHome_Click ", [&] {
        StopAllPlayers();
        core::settings().SwappedFrom = 0;
        // Hidden behind the main menu, the screen must not tick on.
        stopTimers();
        CloseMenu();
        if (auto* menu = shell::formNamed<shell::ScreenForm>(core::form::kMainMenu)) {
            menu->ReShow();
        } else {
            core::WriteDebugLog("The screen drivolantix is not available");
        }
    });
}

}  // namespace library
