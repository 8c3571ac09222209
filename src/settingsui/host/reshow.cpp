// Filling and showing the screen each time it opens.
#include <filesystem>

#include "core/app.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/keymaps.h"
#include "core/settings.h"
#include "core/settingsloader.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "settingsui/host/paths.h"
#include "settingsui/host/settings.h"
#include "shell/screens/StartUpServices.h"

namespace settingsui {

namespace {

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        if (name == n) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Each filling step runs in its own attempt, so a failure in one leaves the later ones to run.
// ControlsFilled stays false until the controls hold their values.
void settings::ReShow() {
    core::Settings& s = core::settings();
    s.CurrentForm = core::form::kSettings;
    ControlsFilled = false;
    lblSettingsTopInfo.setCaption(
        "This screen allows you to change different aspects of Drivolantix.  Click on the TABS to select "
        "different settings screens.");
    if (ui::Desktop* d = ui::desktop()) {
        d->setCursorVisible(true);
    }
    // From the second opening on, other screens are unloaded here, which is more than the hiding
    // near the end. The boot, start-up and XM control forms stay loaded, as does this one.
    if (!IsFirstRun) {
        for (ui::Form* form : ui::forms().loadedForms()) {
            if (!isOneOf(form->name(), {core::form::kBootScreen, core::form::kStartUp, core::form::kSettings,
                                        core::form::kXMControl})) {
                form->Unload();
            }
        }
    }
    // The fill functions only append, so without clearing, each reopening would list every entry
    // again.
    cboCDDrive.Clear();
    lstAudioExt.Clear();
    lstVideoExt.Clear();
    fillDriveList();

    if (!s.Setup) {
        core::attempt([&] { FirstRun(); });
    }
    // The stored flag is read before the next step overwrites it. In the other order it would read
    // back the "true" just written.
    core::attempt([&] {
        s.Setup = core::ReadINI(core::settingsFile(), "main", "Setup", core::iniBoolean).toBoolean();
    });
    core::attempt([&] { core::WriteINI(core::settingsFile(), "main", "Setup", "true"); });
    core::attempt([&] { core::LoadSettings(); });
    core::attempt([&] { core::LoadRemoteKeys(); });
    core::attempt([&] {
        if (s.manualdb) {
            chkDBManualUpdate.setValue(1);
        }
    });
    core::attempt(
        [&] { UseAsShell = core::ReadINI(systemIniFile(), "boot", "shell", core::iniText).toString(); });
    // The match is on the exact full path. When this program is the shell, Exit App is disabled;
    // btnLaunchExplorer_Click enables it again.
    core::attempt([&] {
        if (!UseAsShell.empty() && UseAsShell == ownProgramPath()) {
            chkbxMakeDXdefaultShell.setValue(1);
            bExitApp.setEnabled(false);
        }
    });
    core::attempt([&] { fillExtensionLists(); });
    core::attempt([&] { readAutoPlayState(); });
    core::attempt([&] {
        if (shell::StartUpServices* start = shell::startUpServices()) {
            start->ClearBuff();
        }
    });
    // Set before the other forms are hidden and this one is shown.
    ControlsFilled = true;
    core::attempt([&] {
        for (ui::Form* form : ui::forms().loadedForms()) {
            if (form != this && form->name() != core::form::kBootScreen) {
                form->Hide();
            }
        }
    });
    Timer1.setEnabled(true);
    Show();
    ZOrder(0);
}

// With no drive (or a failure on the way) the list holds only "NONE".
void settings::fillDriveList() {
    core::Settings& s = core::settings();
    bool noDrive = false;
    const auto failed = core::attempt([&] {
        loop_.pumpPending();
        // The list is tested for being empty before its first element is looked at.
        if (!s.CDDriveValid || s.CDDrives.empty() || s.CDDrives[0].empty()) {
            noDrive = true;
            return;
        }
        // Index 0 stands when the saved drive is not in the list. With drives "D:" and "E:" and
        // "E:" saved, chosen becomes 1.
        int chosen = 0;
        for (size_t i = 0; i < s.CDDrives.size(); ++i) {
            cboCDDrive.AddItem(s.CDDrives[i]);
            if (s.CDDrives[i] == s.CDDriveLetter) {
                chosen = static_cast<int>(i);
            }
        }
        cboCDDrive.setListIndex(chosen);
        // With no drive saved yet, the selected one is adopted and written to the settings file,
        // so the selection above has to come first.
        if (s.CDDriveLetter.empty()) {
            s.CDDriveLetter = cboCDDrive.Text();
            core::WriteINI(core::settingsFile(), "main", "CDDriveLetter", s.CDDriveLetter);
        }
    });
    // A failure can come after some drives were added, so the list is cleared before "NONE" goes
    // in.
    if (failed || noDrive) {
        cboCDDrive.Clear();
        cboCDDrive.AddItem("NONE");
        cboCDDrive.setListIndex(0);
    }
}

// Expects both lists to be cleared already, as ReShow does. The first entry is selected only when
// there is one, since an empty list has no index 0.
void settings::fillExtensionLists() {
    const core::Settings& s = core::settings();
    for (const std::string& e : s.AudioExt) {
        lstAudioExt.AddItem(e);
    }
    if (lstAudioExt.ListCount() > 0) {
        lstAudioExt.setListIndex(0);
    }
    for (const std::string& e : s.VideoExt) {
        lstVideoExt.AddItem(e);
    }
    if (lstVideoExt.ListCount() > 0) {
        lstVideoExt.setListIndex(0);
    }
}

}  // namespace settingsui
