/*
 * Routes one received code text to the branch of the screen that CurrentForm names. The power word
 * is tested before any branch, so it also works on screens that have none. On the remote settings
 * page a code is listed, and stored if a word is being learnt, instead of acting. A screen without
 * a branch ignores the code.
 */
#include "remote/dispatch/IRCommand.h"

#include "core/app.h"
#include "core/endprogram.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "platform/ui/Desktop.h"
#include "remote/RemoteFields.h"
#include "remote/RemoteHost.h"
#include "remote/dispatch/branches.h"
#include "shell/ScreenForm.h"
#include "shell/screens/RemotePageScreen.h"

namespace remote {

namespace {

// The remote page lists every code and, in learn mode, stores this one for
// the word being learnt; it takes effect when the key maps are read again.
void remotePage(const std::string& sData) {
    auto* page = shell::formNamed<shell::RemotePageScreen>(core::form::kSettingsRemote);
    if (page == nullptr) {
        return;
    }
    page->AddIROutput(sData);
    ui::Beep();
    if (page->programmingkeys) {
        core::WriteINI(core::appFile("keys.ini"), "remote_keys", page->programmingkeyskey, sData);
        page->AddIROutput(page->programmingkeyskey + " has been programmed to keycode " + sData);
        // One learn request takes one code; the next code is only listed.
        page->programmingkeys = false;
    }
    page->SelectLastIROutput();
}

}  // namespace

void IRCommand(const std::string& sData, RemoteFields& fields, RemoteHost& host) {
    if (sData.empty()) {
        return;
    }
    const core::Settings& s = core::settings();
    const std::string& front = s.CurrentForm;
    // Both settings screens are left out, so the power button can be pressed and learnt on the
    // remote page without ending the program.
    if (front != core::form::kSettings && front != core::form::kSettingsRemote && IsCode(sData, s.irPOWER)) {
        core::PowerKey([&host] {
            // The unload comes first because it closes the receivers and saves the learnt time.
            host.UnloadStartUp();
            core::End();
        });
        return;
    }
    if (front == core::form::kExtAppTools) {
        ExtAppToolsBranch(sData);
    } else if (front == core::form::kMainMenu) {
        MainMenuBranch(sData, host);
    } else if (front == core::form::kLibrary) {
        LibraryBranch(sData, host);
    } else if (front == core::form::kVideoPlayer) {
        VideoBranch(sData, fields);
    } else if (front == core::form::kAudioPlayer) {
        AudioBranch(sData, fields, host);
    } else if (front == core::form::kGps) {
        GpsBranch(sData, fields);
    } else if (front == core::form::kSettingsRemote) {
        remotePage(sData);
    }
}

}  // namespace remote
