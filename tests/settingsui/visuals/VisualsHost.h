/*
 * Sets up a settings screen and a visualisation page that are real among otherwise fake screens.
 * The constructor writes the files first, then host() creates the settings screen, and page()
 * looks the visualisation page up among the registered forms.
 */
#pragma once

#include <memory>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/settings.h"
#include "settingsui/visuals/settingsVisuals.h"
#include "shell/FormSet.h"

namespace testsupport {

// The real settings screen with the visualisation page, on a headless
// screen of the given size, with the default winamp.ini and two notes.
struct HostWithVisuals {
    explicit HostWithVisuals(ui::Size screen) : f(screen), forms(f.loop, screens()) {
        core::MakeSettingsFile();
        core::WriteINI(core::settingsFile(), "main", "Setup", "true");
        // Set in memory as well as in the file, so code reading either one sees it.
        core::settings().Setup = true;
        core::MakeWinampFile();
        f.folder.write("VNFO.dat", "Scope: the sound as a line\r\nSpectrum: bars by pitch\r\n");
    }
    // This body runs before the members are destroyed, so the record set and then the connection
    // close while f still exists.
    ~HostWithVisuals() {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        all[core::form::kSettingsVisuals] = [] {
            return std::make_unique<settingsui::settingsVisuals>(ui::desktop()->loop());
        };
        return all;
    }

    testsupport::MenuFixture f;
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    // Must stay below calls: its initialiser runs screens(), which uses calls.
    shell::FormSet forms;

    settingsui::settings& host() {
        return dynamic_cast<settingsui::settings&>(*forms.create(core::form::kSettings));
    }
    settingsui::settingsVisuals* page() {
        // Null when no such form is found or it has another type, whereas host() throws on a wrong
        // type.
        return dynamic_cast<settingsui::settingsVisuals*>(ui::forms().find(core::form::kSettingsVisuals));
    }
};

// The tab of the visualisation page.
inline constexpr int kVisualsTab = 11;

}  // namespace testsupport
