// Leaving the screen: Done applies the settings and brings the screens
// back, Exit App ends the program; and the first run's questions.
#include <chrono>

#include "core/app.h"
#include "core/dbstatus.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/keymaps.h"
#include "core/settings.h"
#include "core/settingsloader.h"
#include "core/shutdown.h"
#include "core/textfunctions.h"
#include "core/waits.h"
#include "core/winamp.h"
#include "core/windowfunctions.h"
#include "dbaccess/clsDBClient.h"
#include "dbaccess/modDB.h"
#include "layout/daynight.h"
#include "layout/skinfo.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBox.h"
#include "playerlink/protocol.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"
#include "shell/screens/BootScreen.h"
#include "shell/screens/GpsScreen.h"
#include "shell/screens/MainMenuScreen.h"
#include "shell/screens/StartUpServices.h"

namespace settingsui {

namespace {

// Takes the user out of the settings screen, back to the program or out of it, and asks the
// questions of a first run. Done loads settings, keys and skin again behind the boot screen;
// IsFirstRun then decides whether the start-up is finished or the player and the other screens are
// started afresh. Exit App unloads the loaded forms, this one last. FirstRun() leaves Done
// disabled and requests a database pass, whose end gives the button back.
void hideMouseIfAsked() {
    if (core::settings().hidemouse) {
        if (ui::Desktop* d = ui::desktop()) {
            d->setCursorVisible(false);
        }
    }
}

// How long Done waits for the old player window to go before it starts
// the player again (starting it while the window is there does nothing).
constexpr std::chrono::milliseconds kPlayerGoneBound{5000};

}  // namespace

void settings::DoneButton_Click() {
    InUse inUse(*this);
    core::trap("An error occured in settings.DoneButton_Click ", [&] {
        core::Settings& s = core::settings();
        shell::BootScreen* backdrop = shell::formNamed<shell::BootScreen>(core::form::kBootScreen);
        // The boot screen is put up before this form hides, so that nothing behind the two shows
        // in between. It is optional: without it the rest still runs.
        if (backdrop != nullptr) {
            backdrop->InitProgress(0, 0);
            backdrop->Load();
            backdrop->Show();
            backdrop->Refresh();
            backdrop->ZOrder(0);
            backdrop->ClearScreen();
        }
        Hide();
        if (backdrop != nullptr) {
            backdrop->ReBlit();
        }
        TabStrip1.setSelectedItem(1);
        Timer1.setEnabled(false);
        s.CurrentForm = core::form::kMainMenu;
        hideMouseIfAsked();
        // The order matters: the choice below reads the times and both skin names from the
        // settings, and ActiveSkin has to be set before LoadSkin() runs.
        core::LoadSettings();
        // Times that cannot be read count as night, as the start-up would
        // not have got this far with them.
        const bool day = layout::IsDayTime(s.Time1, s.Time2, runtime::Now()).value_or(false);
        s.ActiveSkin = day ? s.CurrentSkin : s.CurrentNTSkin;
        core::LoadKeyboardKeys();
        core::LoadRemoteKeys();
        layout::LoadSkin();
        // The close has to come before restartPlayer(), which waits for this window to go. Without
        // it the wait would run its full 5 seconds and the start after it would do nothing.
        if (core::cWinamp* player = shell::winampController()) {
            core::CloseWindow(player->WinAMP_GetHwnd());
        }
        if (IsFirstRun) {
            ui::MsgBox(std::string("You can click on the clockbar at the bottom") + "\r\n" +
                       "to return to the settings screen.");
            // From here on Done takes the other branch, and a change of the media folder starts a
            // rebuild.
            IsFirstRun = false;
            s.Setup = true;
            hideMouseIfAsked();
            if (backdrop != nullptr) {
                backdrop->ReBlit();
            }
            if (shell::StartUpServices* start = shell::startUpServices()) {
                start->FinishExecution();
            }
        } else {
            hideMouseIfAsked();
            restartPlayer();
            reloadScreens();
        }
        Unload();
    });
}

void settings::restartPlayer() {
    core::cWinamp* controller = shell::winampController();
    if (controller == nullptr) {
        return;
    }
    core::cWinamp& player = *controller;
    // Looks every 100 ms, so about 50 times at most, until the handle is 0. The result is not
    // used: after the bound the start is tried anyway.
    core::WaitWhile(
        loop_, [&] { return player.WinAMP_GetHwnd() != 0; }, std::chrono::milliseconds(100),
        kPlayerGoneBound);
    player.WinAMP_Start();
    player.WinAMP_FindWindow();
}

void settings::reloadScreens() {
    const core::Settings& s = core::settings();
    shell::FormSet* set = shell::formSet();
    shell::StartUpServices* start = shell::startUpServices();
    auto* menu = shell::formNamed<shell::MainMenuScreen>(core::form::kMainMenu);
    auto* backdrop = shell::formNamed<shell::BootScreen>(core::form::kBootScreen);
    // All four are needed below. The test comes before the first Unload(), so with one of them
    // missing the present screens stay as they are.
    if (set == nullptr || start == nullptr || menu == nullptr || backdrop == nullptr) {
        return;
    }
    // This form is spared because its Done handler is still running, and the boot screen because
    // it shows the progress. The main menu is unloaded and then loaded again through the same
    // pointer, so Unload() must leave the form object alive.
    for (ui::Form* form : ui::forms().loadedForms()) {
        const std::string& n = form->name();
        if (n != core::form::kStartUp && n != core::form::kSettings && n != core::form::kBootScreen &&
            n != core::form::kXMControl) {
            form->Unload();
        }
    }
    start->ResetBootCount();
    start->initAccSense();
    start->AddBootItem("Reloading Main Menu");
    menu->Load();
    const auto reload = [set](const char* name) {
        // A screen the set does not provide is skipped without a message, although its progress
        // line has been added by then.
        if (set->provides(name)) {
            set->create(name);
        }
    };
    start->AddBootItem("Reloading Media Browser");
    reload(core::form::kLibrary);
    start->AddBootItem("Reloading Movie Player");
    reload(core::form::kVideoPlayer);
    start->AddBootItem("Reloading Media Player");
    reload(core::form::kAudioPlayer);
    if (s.XMEnabled) {
        start->AddBootItem("Loading XM Control");
        reload(core::form::kXMControl);
    }
    if (s.GPSModule != 0) {
        start->AddBootItem("Loading GPS System");
        reload(core::form::kGps);
        if (auto* gps = shell::formNamed<shell::GpsScreen>(core::form::kGps)) {
            gps->GPSHwnd = 0;
        }
    }
    backdrop->SetProgressToMax();
    menu->reloadAfterSettings();
    menu->ReShow();
}

// Refused only while a rebuild runs; once it has ended a press always
// goes through.
void settings::bExitApp_Click() {
    core::Settings& s = core::settings();
    shell::StartUpServices* start = shell::startUpServices();
    // Comes before the refusal below, so that its message does not appear on a dimmed screen.
    if (start != nullptr && start->DimStatus()) {
        start->UnDimIt();
    }
    if (s.DBStatus == core::dbstatus::kRebuilding) {
        lblSettingsTopInfo.setCaption("Please wait for the database to finish.");
        // Nothing has been shut down at this point, so a refused press leaves the screen usable.
        // The counter goes up by one for each refusal.
        ++ExitRefusals;
        return;
    }
    // Keeps further presses out while the program is taken apart; from here on there is no way
    // back.
    for (ui::Control* c : controls()) {
        c->setEnabled(false);
    }
    if (s.XMEnabled) {
        const core::XMPowerControl& xm = core::xmPowerControl();
        // The hook may be unset, so it is tested before the call.
        if (xm.PowerDown) {
            xm.PowerDown();
        }
    }
    core::WriteINI(core::settingsFile(), "main", "CurrentSelectID", "0");
    // hideMouseIfAsked() may have hidden the cursor, and it should not stay hidden after the
    // program has gone.
    if (ui::Desktop* d = ui::desktop()) {
        d->setCursorVisible(true);
    }
    if (start != nullptr) {
        start->UnhookWindow();
        start->UnRefClass();
        if (core::cWinamp* player = start->winamp()) {
            player->WinAMP_SCM(dxamp::kClose);
        }
    }
    for (ui::Form* form : ui::forms().loadedForms()) {
        // This form is left out of the loop because the handler still runs in it; it goes as the
        // last step.
        if (form != this) {
            form->Unload();
        }
    }
    Unload();
}

void settings::FirstRun() {
    core::trap("An error occured in settings.FirstRun ", [&] {
        core::Settings& s = core::settings();
        // Both ways out are closed while the questions run. Exit App comes back at the end of this
        // method, Done only through enableDatabaseButtons().
        bExitApp.setEnabled(false);
        donebutton.setEnabled(false);
        Show();
        ui::MsgBox(
            "Welcome to Drivolantix.  You will be prompted to answer a few questions.  Please be as specific "
            "as "
            "possible, because incorrect answers could cause Drivolantix to behave in unexpected ways.");
        core::LoadSettings();
        // Turns the joined text into one entry per type: "MP3:WAV" gives two.
        s.AudioExt = core::Split(s.AudioExtensions, ':');
        s.VideoExt = core::Split(s.VideoExtensions, ':');
        // Asks until there is a usable media folder or the user ends the program, so the pass
        // requested below has a folder to read.
        btnmediadir_Click();
        ui::MsgBox(std::string("Drivolantix will now update the database.") + "\r\n" +
                   "This may take a few minutes.");
        if (s.DBStatus == core::dbstatus::kOffline) {
            library::InitDB(false);
        }
        // The same two steps as requestPass(), which is local to the database code.
        if (shell::StartUpServices* start = shell::startUpServices()) {
            if (library::clsDB* db = start->database()) {
                db->ShowAllStatusEvents(true);
            }
        }
        s.UpdateDBRequested = true;
        bExitApp.setEnabled(true);
    });
}

}  // namespace settingsui
