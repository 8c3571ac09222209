/*
 * Turns the command line into options and runs the front end from set-up to exit code. The run
 * settles the folders first, then builds the event loop, the services, the desktop and its
 * installation, and last the form set. C++ destroys these locals in reverse, so their order
 * matters. The start-up form's load may already end the run, so a flag set when the last form goes
 * helps decide whether the loop is entered at all.
 */
#include "shell/startup/startup.h"

#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/app.h"
#include "layout/skinfo.h"
#include "platform/display/Gamma.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/SimWindows.h"
#include "platform/extwin/Windows.h"
#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Display.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBoxDialog.h"
#include "platform/ui/widgets/CanvasDialogs.h"
#include "shell/startup/astart.h"
#include "shell/startup/bundledfiles.h"
#include "shell/startup/services.h"

namespace shell {

namespace {

// "--name DIR" or "--name=DIR".
bool folderOption(const std::string& name, int argc, const char* const* argv, int& i,
                  std::filesystem::path& into, std::string& error) {
    const std::string arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) {
            error = name + " needs a folder";
            return false;
        }
        // Moves the caller's index on to the value, so that the loop in parseCommandLine does not
        // read the folder as an option of its own.
        into = argv[++i];
        return true;
    }
    // Relies on the caller having matched the name with its "=" already. With nothing after the
    // sign the path is empty, which RunFrontEnd takes as not given.
    into = arg.substr(name.size() + 1);
    return true;
}

}  // namespace

std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Asks for the whole name or the name followed by "=", so a longer word such as
        // "--system-folders" ends as an unknown argument.
        auto is = [&](const std::string& name) { return arg == name || arg.rfind(name + "=", 0) == 0; };
        if (is("--program-folder")) {
            if (!folderOption("--program-folder", argc, argv, i, options.programFolder, error)) {
                return std::nullopt;
            }
        } else if (is("--system-folder")) {
            if (!folderOption("--system-folder", argc, argv, i, options.systemFolder, error)) {
                return std::nullopt;
            }
        } else if (arg == "--headless") {
            options.headless = true;
        } else {
            error = "unknown argument: " + arg;
            return std::nullopt;
        }
    }
    return options;
}

namespace {

std::unique_ptr<ui::Backend> openBackend(const Options& options) {
    if (!options.headless && runtime::displayAvailable()) {
        std::string error;
        if (auto sdl = ui::makeSdlBackend(error)) {
            return sdl;
        }
        // A window that fails to open does not end the run: the reason goes to stderr and the
        // headless backend takes over.
        std::fprintf(stderr, "drivolantix: no window (%s); running without a display\n", error.c_str());
    }
    return ui::makeHeadlessBackend();
}

// Installs the desktop, its logical DPI (and, with a window, the drawn
// message box and dialogs) for the run and takes them away again before
// they go. Without a window there are no windows of ours to find or bring
// forward: an empty window table stands in for the display's.
class DesktopInstallation {
public:
    explicit DesktopInstallation(ui::Desktop& desktop)
        : desktop_(desktop), dpi_(display::Dpi{desktop.dpi(), desktop.dpi()}) {
        if (desktop.windowed()) {
            box_.emplace(desktop, "Drivolantix");
            boxInstalled_.emplace(*box_);
            dialogs_.emplace(desktop);
            dialogsInstalled_.emplace(*dialogs_);
        } else {
            noWindows_.present = false;
            windows_.emplace(noWindows_);
        }
    }
    DesktopInstallation(const DesktopInstallation&) = delete;
    DesktopInstallation& operator=(const DesktopInstallation&) = delete;

private:
    ui::ScopedDesktop desktop_;
    // The one logical DPI of the run: the start-up's check and every twips
    // conversion read it.
    display::ScopedLogicalDpi dpi_;
    // Each service is declared before the scope object that installs it, so destruction in reverse
    // order uninstalls it while it still exists.
    std::optional<ui::CanvasMessageBox> box_;
    std::optional<ui::ScopedMessageBoxService> boxInstalled_;
    std::optional<ui::CanvasDialogs> dialogs_;
    std::optional<ui::ScopedDialogService> dialogsInstalled_;
    extwin::SimWindows noWindows_;
    std::optional<extwin::ScopedSystem> windows_;
};

}  // namespace

int RunFrontEnd(const Options& options, const ScreenFactories& screens) {
    std::setlocale(LC_ALL, "");
    std::filesystem::path folder =
        options.programFolder.empty() ? process::executableFolder() : options.programFolder;
    std::error_code ec;
    // With an error_code, a folder that cannot be examined counts as missing instead of throwing.
    // No loop or desktop exists yet, so the run can simply return.
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "drivolantix: the program folder %s does not exist\n", folder.c_str());
        return 1;
    }
    core::setAppPath(std::filesystem::absolute(folder, ec));
    // Has to follow setAppPath, because AppPath() is the fallback when no system folder is given.
    registry::setSystemFolder(
        options.systemFolder.empty() ? core::AppPath() : std::filesystem::absolute(options.systemFolder, ec));
    if (!InstallBundledFiles()) {
        std::fprintf(
            stderr,
            "drivolantix: the default skin %s is neither in %s/skins nor shipped beside the program\n",
            layout::kSafeModeSkin, core::AppPath().c_str());
    }

    event::EventLoop loop;
    SystemServices services(loop);
    ui::Desktop desktop(loop, openBackend(options));
    DesktopInstallation installation(desktop);

    bool ended = false;
    ui::forms().setOnEmpty([&] {
        ended = true;
        loop.quit();
    });
    {
        FormSet forms(loop, screens);
        startForm(forms).Load();
        if (!ended && ui::forms().anyLoaded()) {
            desktop.repaintNow();
            if (options.onStarted) {
                options.onStarted(loop);
            }
            // Asked again because onStarted may have closed the last form; with no form left,
            // nothing would remain to trigger the quit once the loop runs.
            if (!ended && ui::forms().anyLoaded()) {
                loop.exec();
            }
        }
    }
    // The callback refers to the locals ended and loop, so it is removed before they go. It stays
    // in place while the form set above is destroyed, when both are still alive.
    ui::forms().setOnEmpty(nullptr);
    // Whatever way the run ended, no helper of ours stays behind.
    process::endOwnPrograms();
    return 0;
}

}  // namespace shell
