#pragma once

// The real settings screen on a fresh program folder with the default
// skin, on a headless display of the given size: the shell's stand-in
// screens, scripted boxes and dialogs, the first run done, and the pages a
// test passes, each made by its factory when its tab is chosen.
//
// A page made from objects the test owns beside the rig (a receiver, a
// serial port) must go before them: the test's destructor calls close().
// Needs tests/shell on the include path.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"
#include "shell/startup/shellforms.h"

namespace testsupport {

// A screen the settings screen's tabs reach (a page, or a screen a page
// talks to): its form name and what makes it.
struct SettingsPageFactory {
    const char* form;
    shell::ScreenFactory make;
};
using SettingsPageFactories = std::vector<SettingsPageFactory>;

// The tabs as the settings screen numbers them.
namespace tab {
inline constexpr int kRemote = 2;
inline constexpr int kKeyboard = 3;
inline constexpr int kAppearance = 4;
inline constexpr int kExternalApps = 5;
inline constexpr int kSync = 6;
inline constexpr int kActions = 7;
inline constexpr int kDebug = 8;
inline constexpr int kGPS = 9;
inline constexpr int kRadio = 10;
inline constexpr int kVisuals = 11;
}  // namespace tab

struct SettingsHostRig {
    explicit SettingsHostRig(SettingsPageFactories pages, ui::Size screen = {800, 480})
        : f(screen),
          forms(std::make_unique<shell::FormSet>(f.loop, shell::withShellForms(screens(std::move(pages))))) {
        core::MakeSettingsFile();
        set("main", "Setup", "true");
        core::settings().Setup = true;
    }
    ~SettingsHostRig() { close(); }
    SettingsHostRig(const SettingsHostRig&) = delete;
    SettingsHostRig& operator=(const SettingsHostRig&) = delete;

    // The settings screen, made and loaded when it is not yet.
    settingsui::settings& open() {
        return dynamic_cast<settingsui::settings&>(*forms->create(core::form::kSettings));
    }
    // Chooses tab `index` of the open screen; the page it embedded, or
    // nullptr when that is no `Page`.
    template <class Page = shell::SettingsPage>
    Page* showTab(int index) {
        settingsui::settings& host = open();
        host.TabStrip1.setSelectedItem(index);
        return dynamic_cast<Page*>(host.currentPage());
    }

    void set(const std::string& section, const std::string& key, const std::string& value) {
        core::WriteINI(core::settingsFile(), section, key, value);
    }
    std::string get(const std::string& section, const std::string& key) {
        return core::ReadINI(core::settingsFile(), section, key, core::iniText).toString();
    }
    std::string log() const { return f.folder.read("debug.log"); }
    ui::ScriptedMessageBox& box() { return f.folder.messageBox(); }
    // `name` with the screen's size, as the screenshots are called.
    std::string sized(const std::string& name) const {
        const ui::Size area = f.desktop.programArea();
        return name + std::to_string(area.width) + "x" + std::to_string(area.height) + ".png";
    }

    // Closes the database and lets the screens go.
    void close() {
        if (forms) {
            library::dbRS().Close();
            library::dbConn().Close();
            forms.reset();
        }
    }

    MenuFixture f;
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    Calls calls;
    std::unique_ptr<shell::FormSet> forms;

private:
    shell::ScreenFactories screens(SettingsPageFactories pages) {
        shell::ScreenFactories all = fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        for (SettingsPageFactory& page : pages) {
            all[page.form] = std::move(page.make);
        }
        return all;
    }
};

}  // namespace testsupport
