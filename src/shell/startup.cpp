/*
 * Takes the program from its command line to a running main menu and returns the exit code. The
 * options choose the program folder and whether a window is tried; the desktop is then installed,
 * and a boot screen counts steps while settings, skin, keys and menu load. Those steps run in
 * order inside one trapped block, because later ones use the settings read earlier. When the form
 * registry runs empty, a shared flag is set and the event loop is told to quit, and the start
 * tests that flag between stages.
 */
#include "shell/startup.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/defaultfiles.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/keymaps.h"
#include "core/settings.h"
#include "core/settingsloader.h"
#include "layout/skinfo.h"
#include "platform/display/Gamma.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Locale.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBoxDialog.h"
#include "shell/BlackBackground.h"
#include "shell/bundledfiles.h"
#include "shell/drivolantix.h"
#include "shell/resolutions.h"

namespace shell {

// The argument after --program-folder is taken as the folder whatever it looks like, so
// "--program-folder --headless" names a folder called "--headless". When the option is repeated
// the last one wins. An empty value, as in "--program-folder=", is accepted and later selects the
// executable's folder. The error text is written only when the result is nullopt.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--program-folder") {
            if (i + 1 >= argc) {
                error = "--program-folder needs a folder";
                return std::nullopt;
            }
            options.programFolder = argv[++i];
        } else if (arg.rfind("--program-folder=", 0) == 0) {
            options.programFolder = arg.substr(std::string("--program-folder=").size());
        } else if (arg == "--headless") {
            options.headless = true;
        } else {
            error = "unknown argument: " + arg;
            return std::nullopt;
        }
    }
    return options;
}

// Each file is tested on its own, so one that exists keeps its contents. RunFrontEnd calls this
// before LoadSettings, so that a first run has files to read.
void WriteMissingDefaultFiles() {
    using core::appFile;
    using core::FileExists;
    if (!FileExists(appFile("settings.ini"))) {
        core::MakeSettingsFile();
    }
    if (!FileExists(appFile("kb.ini"))) {
        core::MakeKBFile();
    }
    if (!FileExists(appFile("winamp.ini"))) {
        core::MakeWinampFile();
    }
    if (!FileExists(appFile("debug.log"))) {
        core::MakeDebugLog();
    }
}

namespace {

// The counters of the boot steps; each step advances the boot screen's bar.
struct BootSteps {
    // May be null: the steps are then counted without moving a bar.
    BlackBackground* screen = nullptr;
    int32_t BootCount = 0;
    // The boot screen is given this field's address. RunFrontEnd declares the steps before the
    // screen, so the counter is destroyed after it.
    int16_t iBootProgress = 0;

    // The step's text names it and is not shown.
    void AddBootItem(const std::string& /*sMsg*/) {
        ++BootCount;
        ++iBootProgress;
        if (screen != nullptr) {
            screen->SetProgress(iBootProgress);
        }
    }
};

// The main menu as the start runs it: shown once with its icons, and
// Escape (the keyboard's quit code) or its quit picture ends the program.
class MainMenu final : public drivolantix {
public:
    MainMenu() {
        Image1.Click = [] { ui::forms().unloadAll(); };
    }

    void ShowFirstTime() {
        core::settings().CurrentForm = "drivolantix";
        Show();
        LoadSelections();
        Update(0);
        Frame1.setVisible(false);
    }

protected:
    void Form_KeyDown(int& keyCode, int& /*shift*/) override {
        // The configured quit code is text and is compared as plain decimal digits: key 81 matches
        // "81" but not "081". The key is set to 0 through the reference, so the caller no longer
        // sees it.
        if (keyCode == kQuitKey || std::to_string(keyCode) == core::settings().kbQuit) {
            keyCode = 0;
            ui::forms().unloadAll();
        }
    }

private:
    static constexpr int kQuitKey = 27;
};

// Failing to open a window is not fatal: the reason goes to stderr and the headless backend is
// used, as it is when no display is available.
std::unique_ptr<ui::Backend> openBackend(const Options& options) {
    if (!options.headless && ui::displayAvailable()) {
        std::string error;
        if (auto sdl = ui::makeSdlBackend(error)) {
            return sdl;
        }
        std::fprintf(stderr, "drivolantix: no window (%s); running without a display\n", error.c_str());
    }
    return ui::makeHeadlessBackend();
}

// Installs the desktop (and the drawn message box when there is a window)
// for the run and takes them away again before they go.
class DesktopInstallation {
public:
    explicit DesktopInstallation(ui::Desktop& desktop) {
        ui::setDesktop(&desktop);
        if (desktop.windowed()) {
            box_.emplace(desktop, "Drivolantix");
            ui::setMessageBoxService(&*box_);
        }
    }
    // The installed pointers refer to box_ and the desktop without owning them. box_ is destroyed
    // only after this body, so both pointers are cleared while their targets still exist.
    ~DesktopInstallation() {
        if (box_) {
            ui::setMessageBoxService(nullptr);
        }
        ui::setDesktop(nullptr);
    }
    DesktopInstallation(const DesktopInstallation&) = delete;
    DesktopInstallation& operator=(const DesktopInstallation&) = delete;

private:
    std::optional<ui::CanvasMessageBox> box_;
};

}  // namespace

int RunFrontEnd(const Options& options) {
    std::setlocale(LC_ALL, "");
    std::filesystem::path folder =
        options.programFolder.empty() ? core::executableFolder() : options.programFolder;
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // directory.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "drivolantix: the program folder %s does not exist\n", folder.c_str());
        return 1;
    }
    // Must come before the bundled files and every appFile call, which depend on this folder. The
    // absolute form keeps its meaning if the working directory changes.
    core::setAppPath(std::filesystem::absolute(folder, ec));
    if (!InstallBundledFiles()) {
        std::fprintf(
            stderr,
            "drivolantix: the default skin %s is neither in %s/skins nor shipped beside the program\n",
            layout::kSafeModeSkin, core::AppPath().c_str());
    }

    event::EventLoop loop;
    // Remembers an end that comes before loop.exec() is reached, so the start can stop instead of
    // entering the loop.
    bool ending = false;
    ui::forms().setOnEmpty([&] {
        ending = true;
        loop.quit();
    });

    core::Settings& s = core::settings();
    // The environment variable OS that chose the serial-port enumeration
    // does not exist here: the one Linux enumeration stands for the NT one.
    s.IsWinNT = true;
    s.DecimalSeparator = runtime::userLocale().decimalSeparator;

    ui::Desktop desktop(loop, openBackend(options));
    DesktopInstallation installation(desktop);
    display::setLogicalDpi({desktop.dpi(), desktop.dpi()});
    BootSteps steps;
    BlackBackground boot;
    boot.setBootProgressCounter(&steps.iBootProgress);
    steps.screen = &boot;
    MainMenu menu;

    bool ok = core::trap("An error occured in astart.Form_Load ", [&] {
        WriteMissingDefaultFiles();
        GetResolutions(desktop);
        desktop.setProgramArea({s.ScreenWidth, s.ScreenHeight});
        core::LoadSettings();
        if (ending) {
            return;
        }
        boot.Load();
        // With XM enabled and a GPS module set the range is 13 + 1 + 3 = 17. The block below
        // counts only 7 steps, or 8 with font scaling, so SetProgressToMax fills the rest.
        boot.InitProgress(0, 13 + (s.XMEnabled ? 1 : 0) + (s.GPSModule != 0 ? 3 : 0));
        steps.AddBootItem("Starting Drivolantix");
        steps.AddBootItem("Validating Settings");
        steps.AddBootItem("Setting Current Skin");
        s.ActiveSkin = s.CurrentSkin;
        layout::LoadSkin();
        if (s.UseScaling) {
            steps.AddBootItem("Using Adaptive Font Scaling");
        }
        steps.AddBootItem("Revving Drivolantix");
        steps.AddBootItem("Loading User Settings");
        core::LoadRemoteKeys();
        core::LoadKeyboardKeys();
        steps.AddBootItem("Loading Main Menu");
        menu.Load();
        steps.AddBootItem("Finished Loading");
        boot.SetProgressToMax();
        loop.pumpPending();
        // The condition never comes true, so this is simply a pause of up to 100 ms that leaves
        // the full bar in view before the screen is cleared.
        loop.waitFor([] { return false; }, std::chrono::milliseconds(100));
        boot.ClearScreen();
        loop.pumpPending();
    });
    // Leaving the block early because of ending is not an error to the trap, so the flag is tested
    // as well.
    if (!ok || ending) {
        return 1;
    }
    core::WriteDebugLog("Settings loaded from " + core::appFile("settings.ini"));
    if (!core::trap("An error occured in drivolantix.ReShow ", [&] { menu.ShowFirstTime(); })) {
        return 1;
    }
    desktop.repaintNow();
    // Without a window the run counts as successful once the menu has been shown and painted, and
    // the event loop is not entered.
    if (options.headless || !desktop.windowed()) {
        return 0;
    }
    if (!ending) {
        loop.exec();
    }
    return 0;
}

}  // namespace shell
