// Leaving the player: doquit to the main menu, Swap to the library, the
// screen switch both take, and the form's load and unload.
#include <string>

#include "core/app.h"
#include "core/busy.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "playerlink/protocol.h"
#include "players/audio/playmp3.h"
#include "shell/screens/LibraryScreen.h"

namespace players {

namespace {

// Does nothing when no screen is found under the main menu's name, so callers need no check of
// their own.
void showMainMenu() {
    if (auto* menu = shell::formNamed<shell::ScreenForm>(core::form::kMainMenu)) {
        menu->ReShow();
    }
}

}  // namespace

// Skips the path through doquit: nothing is saved, no radio or player program is stopped, and the
// main menu comes up whatever SwappedFrom says. The mode fields are reset before the menu shows.
void playmp3::leaveWithoutQueue() {
    core::WriteDebugLog("The play queue " + PlaylistFile + " is missing or empty: back to the main menu");
    MediaType = 0;
    currentMode = 0;
    ResumePlaying = false;
    DidSwitchPlaylist = false;
    core::ClearBusy();
    showMainMenu();
}

// Runs a quit that doquit put off during entry. SwappedFrom goes to 0 so that doquit ends at the
// main menu, and FormIsLoadedCompletely must be true because doquit returns early without it.
void playmp3::quitFromEntry() {
    quitAfterEntry = false;
    core::settings().SwappedFrom = 0;
    FormIsLoadedCompletely = true;
    doquit();
}

void playmp3::switchingform() {
    core::trap("Error occured in Playmp3.switchingform  ", [&] {
        core::BusyScope busy;
        Timer2.setEnabled(false);
        Frame1.setVisible(true);
        Frame1.ZOrder(0);
        Frame1.Refresh();
        // Records the mode being left, so callers must reset MediaType after this call and not
        // before; doquit keeps to that order.
        core::WriteINI(core::settingsFile(), "main", "LastPlayMode", std::to_string(MediaType));
    });
}

void playmp3::doquit() {
    lbLoading.setVisible(false);
    // A quit asked for during entry is only noted here; quitFromEntry clears the note and calls
    // doquit again.
    if (Entering) {
        quitAfterEntry = true;
        return;
    }
    if (!FormIsLoadedCompletely) {
        return;
    }
    // With the visualisation on screen this call never goes on to quit. A running one gets DoVis,
    // in another state nothing happens, and leaving the player takes a further call.
    if (VisIsOnscreen) {
        if (VisMode == shell::vismode::kRunning) {
            DoVis();
        }
        return;
    }
    ++quitsDone_;
    Frame1.setVisible(true);
    DidSwitchPlaylist = false;
    // Saved while MediaType and the player program's list are still in place, since the steps
    // below clear both.
    SaveAudioData(0);
    switch (MediaType) {
        case shell::mediatype::kFmRadio:
            TurnOffRadio();
            break;
        case shell::mediatype::kXmRadio:
            standbyXM();
            break;
        case shell::mediatype::kPlayerProgram:
            if (core::cWinamp* player = winamp()) {
                player->WinAMP_ClearPlaylist();
                player->WinAMP_SCM(dxamp::kStop);
            }
            break;
        default:
            break;
    }
    switchingform();
    ResumePlaying = false;
    MediaType = 0;
    currentMode = 0;
    // Swap and TSextAppBtn_Click set SwappedFrom to 1 when they open the library. The main menu
    // then stays down, so it does not cover that screen.
    if (core::settings().SwappedFrom == 0) {
        showMainMenu();
    }
}

void playmp3::Swap() {
    core::trap("Error occured in Playmp3.swap  ", [&] {
        core::Settings& s = core::settings();
        lbLoading.setVisible(false);
        if (VisIsOnscreen) {
            return;
        }
        auto* library = shell::formNamed<shell::LibraryScreen>(core::form::kLibrary);
        if (library != nullptr &&
            (MediaType == shell::mediatype::kPlayerProgram || MediaType == shell::mediatype::kXmRadio)) {
            library->DoBrowseHistory = true;
        }
        // Comes before the check for a missing library, so the state is saved even when the swap
        // goes no further.
        SaveAudioData(0);
        if (library == nullptr) {
            core::WriteDebugLog(std::string("The screen ") + core::form::kLibrary + " is not available");
            return;
        }
        // Mode, the browse folder and SwappedFrom are set before ReShow, so that they are in place
        // when the library comes up.
        library->Mode = shell::librarymode::kFromPlayer;
        s.CurrentBrowseDir = s.MediaDir;
        s.SwappedFrom = 1;
        switchingform();
        library->ReShow();
    });
}

void playmp3::Form_Load() {
    const core::Settings& s = core::settings();
    // Two separate attempts, so a failed move does not keep the layout from being done.
    core::attempt([&] { moveTwips(0, 0, s.ScreenWidthTwips, s.ScreenHeightTwips); });
    core::attempt([&] { DoLayout(); });
}

void playmp3::Form_QueryUnload(int& /*cancel*/, int unloadMode) {
    if (unloadMode == ui::vbAppWindows) {
        core::WriteDebugLog(name() + "form unloaded by administrative request - os shutdown");
    }
}

void playmp3::Form_Unload(int& /*cancel*/) {
    core::trap("Error occured in Playmp3.Form_Unload  ", [&] {
        const core::Settings& s = core::settings();
        core::BusyScope busy;
        SaveAudioData(0);
        if (s.hKeyboardHook != 0) {
            RemoveKeyboardHook();
        }
        Timer2.setEnabled(false);
        // Assigning an empty Picture drops what each member held; a picture added to the form has
        // to join this list to be dropped here too.
        for (ui::Picture* picture : {&AddFavSelPic, &RwSelPic, &PlaySelPic, &FfSelPic, &RwPic, &PlayPic,
                                     &FfPic, &ShuffleSelPic, &MenuPic, &PauseSelPic, &PausePic, &VupPic,
                                     &VupSelPic, &VdownPic, &VdownSelPic, &BackgroundPic}) {
            *picture = ui::Picture();
        }
    });
}

}  // namespace players
