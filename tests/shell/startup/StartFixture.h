#pragma once

// The whole front end in the test's process: its own program folder,
// registry file and runtime folder, the real vaskorune and dxamp (null
// audio) linked into the folder, a headless screen, the manual clock and
// the simulated machine.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "SimMachine.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/display/Gamma.h"
#include "platform/event/EventLoop.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "playerlink/protocol.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/astart.h"
#include "shell/startup/bundledfiles.h"
#include "shell/startup/shellforms.h"
#include "support/ProgramFolder.h"

namespace testsupport {

struct ScopedEnv {
    ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    const char* name_;
};

struct StartFixture {
    StartFixture() {
        std::filesystem::create_symlink(DX_VASKORUNE, folder.path() / "vaskorune");
        std::filesystem::create_symlink(DX_DXAMP, folder.path() / "dxamp");
        shell::InstallBundledFiles({std::filesystem::path(DX_ASSETS_DIR)});
        std::filesystem::create_directories(media() / "lists");
        ui::forms().setOnEmpty([this] { ended = true; });
    }

    ~StartFixture() {
        forms.reset();
        library::dbRS().Close();
        library::dbConn().Close();
        // A player the program left behind (one it restarted, say) goes too.
        if (ipc::WindowHandle player = ipc::findWindow(dxamp::kWindowClass)) {
            if (auto who = process::identityOf(ipc::windowProcessId(player))) {
                process::terminate(*who);
            }
        }
        ui::forms().setOnEmpty(nullptr);
    }

    std::filesystem::path media() const { return folder.path() / "media"; }

    // Registers the database server in the test's registry, as its first run does.
    void registerServer() {
        const int32_t pid =
            process::start({DX_VASKORUNE, {"--system-folder", folder.path().string()}, folder.path(), {}});
        process::waitUntil([pid] { return !process::isRunning(pid); }, std::chrono::seconds(20));
    }

    // The default settings, the setup done, the media folder and its
    // playlists folder set.
    void writeSettings() {
        core::MakeSettingsFile();
        set("main", "Setup", "true");
        set("main", "MediaDir", media().string());
        set("main", "PlayListDir", (media() / "lists").string());
    }
    void set(const std::string& section, const std::string& key, const std::string& value) {
        core::WriteINI(folder.file("settings.ini"), section, key, value);
    }
    std::string get(const std::string& section, const std::string& key) {
        return core::ReadINI(folder.file("settings.ini"), section, key, core::iniText).toString();
    }

    // Runs the start-up form's load, as the program's start does.
    void start(shell::ScreenFactories screens = {}) {
        makeForms(std::move(screens));
        load();
    }
    void makeForms(shell::ScreenFactories screens = {}) {
        forms = std::make_unique<shell::FormSet>(loop, shell::withShellForms(std::move(screens)));
    }
    void load() {
        try {
            shell::startForm(*forms).Load();
        } catch (const ProgramEnded&) {
            endCalled = true;
        }
        loop.pumpPending();
    }

    shell::astart& astart() { return shell::startForm(*forms); }
    shell::drivolantix& menu() { return shell::menuForm(*forms); }
    std::string log() const { return folder.read("debug.log"); }
    bool playerRunning() const { return ipc::findWindow(dxamp::kWindowClass) != 0; }

    ProgramFolder folder;
    ScopedEnv runtimeDir{"DRIVOLANTIX_RUNTIME_DIR", (folder.path() / "rt").string()};
    ScopedEnv audioOut{"DXAMP_AO", "null"};
    event::ManualClock clock;
    event::EventLoop loop{clock};
    SimMachine machine{loop};
    ui::Desktop desktop{loop, ui::makeHeadlessBackend({800, 480})};
    ui::ScopedDesktop desktopInstalled{desktop};
    display::ScopedLogicalDpi dpi{display::Dpi{96, 96}};
    registry::ScopedSystemFolder systemFolder{folder.path()};
    std::unique_ptr<shell::FormSet> forms;
    bool ended = false;
    bool endCalled = false;
};

}  // namespace testsupport
