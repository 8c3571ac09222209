/*
 * Builds the settings screen for a test and gives access to what it reads and writes. A test makes
 * a Host, puts its values in the settings file and in core::settings(), and then calls open(),
 * because the screen fills itself from them as it loads. Tab pages come from the factories in
 * screens() and write their loads and unloads to the shared calls log, where a test can check
 * their order.
 */
#pragma once

// The settings screen on a fresh program folder, with the shell's forms,
// simulated machine, scripted boxes and dialogs, and two stand-in pages.
#include <memory>
#include <string>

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
#include "shell/screens/SettingsPage.h"

namespace hosttest {

// A page that records its load and unload.
struct RecordingPage : shell::SettingsPage {
    RecordingPage(const char* name, testsupport::Calls& calls) : shell::SettingsPage(name), calls_(calls) {}
    void Form_Load() override { calls_.log.push_back(name() + " load"); }
    void Form_Unload(int& /*cancel*/) override { calls_.log.push_back(name() + " unload"); }
    testsupport::Calls& calls_;
};

// Members are built in the order declared, so forms comes last, after the folder, dialogs and log
// that its screens use, and is destroyed first.
struct Host {
    Host() : forms(f.loop, screens()) {
        // The file has to exist before set() writes to it. Setup is then true both on disk and in
        // memory, so open() does not start as a first run.
        core::MakeSettingsFile();
        set("main", "Setup", "true");
        core::settings().Setup = true;
    }
    ~Host() {
        // The recordset closes before its connection, and both before the members, including the
        // program folder, are destroyed.
        library::dbRS().Close();
        library::dbConn().Close();
    }

    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        for (const char* page : {core::form::kSettingsAppearance, core::form::kSettingsActions}) {
            // The factory keeps this, so a Host must stay where it was built.
            all[page] = [this, page] { return std::make_unique<RecordingPage>(page, calls); };
        }
        return all;
    }
    settingsui::settings& open() {
        return dynamic_cast<settingsui::settings&>(*forms.create(core::form::kSettings));
    }
    // Changes the file alone; a test that needs the value in memory also assigns core::settings().
    void set(const std::string& section, const std::string& key, const std::string& value) {
        core::WriteINI(core::settingsFile(), section, key, value);
    }
    std::string get(const std::string& section, const std::string& key) {
        return core::ReadINI(core::settingsFile(), section, key, core::iniText).toString();
    }
    std::string log() const { return f.folder.read("debug.log"); }
    ui::ScriptedMessageBox& box() { return f.folder.messageBox(); }

    testsupport::MenuFixture f;
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    shell::FormSet forms;
};

}  // namespace hosttest
