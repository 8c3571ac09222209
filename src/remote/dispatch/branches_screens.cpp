// The branches of the tool bar, the main menu, the library and the
// navigation screen.
#include "core/formnames.h"
#include "core/settings.h"
#include "remote/RemoteFields.h"
#include "remote/RemoteHost.h"
#include "remote/dispatch/IRCommand.h"
#include "remote/dispatch/branches.h"
#include "shell/screens/ExtAppToolsScreen.h"
#include "shell/screens/GpsScreen.h"
#include "shell/screens/LibraryScreen.h"

namespace remote {

// Handles only quit, volume, back and forward; a code learnt for another word falls through
// without effect. As in the other branches, the form is looked up anew for each code and a null
// result drops the code.
void ExtAppToolsBranch(const std::string& sData) {
    const core::Settings& s = core::settings();
    auto* bar = shell::formNamed<shell::ExtAppToolsScreen>(core::form::kExtAppTools);
    if (bar == nullptr) {
        return;
    }
    if (IsCode(sData, s.irQuit)) {
        bar->doquit();
    } else if (IsCode(sData, s.irVdown)) {
        bar->VolDown();
    } else if (IsCode(sData, s.irVup)) {
        bar->VolUp();
    } else if (IsCode(sData, s.irBack)) {
        bar->MoveBack();
    } else if (IsCode(sData, s.irForward)) {
        bar->MoveAhead();
    }
}

// Needs the host as well as the form, since the navigation screen is opened by the start-up form
// and not by the menu.
void MainMenuBranch(const std::string& sData, RemoteHost& host) {
    const core::Settings& s = core::settings();
    // The general ScreenForm type is enough, as only members shared by screens are called.
    auto* menu = shell::formNamed<shell::ScreenForm>(core::form::kMainMenu);
    // Tested before the null check, because opening the navigation screen does not use the menu
    // form.
    if (IsCode(sData, s.irShowGPS)) {
        host.LoadGPS(0);
        return;
    }
    if (menu == nullptr) {
        return;
    }
    // On the main menu back and forward move left and right.
    if (IsCode(sData, s.irOk)) {
        menu->runok(false);
    } else if (IsCode(sData, s.irUp)) {
        menu->MoveUp();
    } else if (IsCode(sData, s.irDown)) {
        menu->MoveDown();
    } else if (IsCode(sData, s.irBack)) {
        menu->MoveBack();
    } else if (IsCode(sData, s.irForward)) {
        menu->MoveAhead();
    }
}

// The navigation word comes first and works without the library form; the remaining words need it.
// Mode 0 tells the host that the request did not come from the audio player, which passes 1.
void LibraryBranch(const std::string& sData, RemoteHost& host) {
    const core::Settings& s = core::settings();
    if (IsCode(sData, s.irShowGPS)) {
        host.LoadGPS(0);
        return;
    }
    auto* lib = shell::formNamed<shell::LibraryScreen>(core::form::kLibrary);
    if (lib == nullptr) {
        return;
    }
    if (IsCode(sData, s.irOk)) {
        lib->runok();
    } else if (IsCode(sData, s.irUp)) {
        lib->MoveUp();
    } else if (IsCode(sData, s.irDown)) {
        lib->MoveDown();
    } else if (IsCode(sData, s.irpageup)) {
        lib->PgUp();
    } else if (IsCode(sData, s.irpagedown)) {
        lib->PgDn();
    } else if (IsCode(sData, s.irBack)) {
        lib->MoveBack();
    } else if (IsCode(sData, s.irForward)) {
        lib->MoveAhead();
    } else if (IsCode(sData, s.irQuit) || IsCode(sData, s.irSWMP)) {
        // Two words share one action here: the swap key, which calls Swap in the players, leaves
        // the library just as quit does.
        lib->doquit();
    } else if (IsCode(sData, s.IRSearch)) {
        // The search word depends on the screen: here it jumps to the search, on the navigation
        // screen it finds a route, and in the video player it opens a DVD menu.
        lib->JumpToSearch();
    } else if (IsCode(sData, s.irVup)) {
        lib->VolUp();
    } else if (IsCode(sData, s.irVdown)) {
        lib->VolDown();
    }
}

// Calls the navigation form directly and takes only RemoteType from `fields`. Pause goes to
// DoPause each time, without the MoviePausedByRemote flag, which belongs to the video branch.
void GpsBranch(const std::string& sData, RemoteFields& fields) {
    const core::Settings& s = core::settings();
    auto* gps = shell::formNamed<shell::GpsScreen>(core::form::kGps);
    if (gps == nullptr) {
        return;
    }
    if (IsCode(sData, s.irQuit)) {
        gps->doquit();
    } else if (IsCode(sData, s.irFF)) {
        // The receiver type goes along as text, as in the audio branch.
        gps->DoFF(fields.RemoteType);
    } else if (IsCode(sData, s.irREW)) {
        gps->DoRW(fields.RemoteType);
    } else if (IsCode(sData, s.IRSearch)) {
        gps->FindRouteNow();
    } else if (IsCode(sData, s.irUp)) {
        gps->MoveUp();
    } else if (IsCode(sData, s.irDown)) {
        gps->MoveDown();
    } else if (IsCode(sData, s.irVup)) {
        gps->VolUp();
    } else if (IsCode(sData, s.irVdown)) {
        gps->VolDown();
    } else if (IsCode(sData, s.irBack)) {
        gps->MoveBack();
    } else if (IsCode(sData, s.irForward)) {
        gps->MoveAhead();
    } else if (IsCode(sData, s.irSWMP)) {
        // The swap word has its own meaning here and fills the list.
        gps->PopulateGPSList();
    } else if (IsCode(sData, s.irOk)) {
        gps->runok();
    } else if (IsCode(sData, s.irPause)) {
        gps->DoPause();
    } else if (IsCode(sData, s.irMute)) {
        gps->domute();
    } else if (IsCode(sData, s.irShowGPS)) {
        // The key that opens this screen from the menu, library or audio player closes it again.
        // It is tested last, so a word above with the same code would win.
        gps->doquit();
    }
}

}  // namespace remote
