// The list of external programs: a row raises its program when it runs
// already, or has the launcher start it, and the screen waits behind it
// until the tool bar over the program says the driver has finished.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/busy.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/waits.h"
#include "core/windowfunctions.h"
#include "library/browser/playlists.h"
#include "navigation/apps/LaunchedApps.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/Windows.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/FormRegistry.h"
#include "shell/screens/ExtAppLauncher.h"

namespace library {

namespace {

using namespace std::chrono_literals;

std::vector<std::string> splitFields(const std::string& tag) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar = tag.find('|'); bar != std::string::npos; bar = tag.find('|', start)) {
        fields.push_back(tag.substr(start, bar - start));
        start = bar + 1;
    }
    fields.push_back(tag.substr(start));
    return fields;
}

// The row's field, as an error of the row when it lacks it.
const std::string& field(const std::vector<std::string>& fields, size_t index) {
    if (index >= fields.size()) {
        throw runtime::makeError(runtime::err::kSubscriptOutOfRange, "playlists.runok");
    }
    return fields[index];
}

// The tool-bar corner of a row: a number 0 to 3, anything else the first.
int32_t barCorner(const std::string& text) {
    const runtime::Variant v(text);
    if (!v.isNumeric()) {
        return 0;
    }
    const double corner = v.toDouble();
    return corner >= 0 && corner <= 3 ? v.toLong() : 0;
}

// The launched program of that command line, the first one whose program
// still runs (records of ended ones are dropped); nullopt when none is.
std::optional<size_t> runningEntry(const std::string& commandLine) {
    const int32_t i = navigation::FindLaunchedApp(commandLine);
    return i >= 0 ? std::optional<size_t>(static_cast<size_t>(i)) : std::nullopt;
}

// The entry a launch has just added: the last one of that command line.
std::optional<size_t> startedEntry(const std::string& commandLine) {
    const std::vector<core::ExtAppInfo>& apps = core::settings().LaunchedApps;
    for (size_t i = apps.size(); i > 0; --i) {
        if (apps[i - 1].CommandLine == commandLine) {
            return i - 1;
        }
    }
    return std::nullopt;
}

shell::ExtAppToolsScreen* loadedToolbar() {
    auto* bar = shell::formNamed<shell::ExtAppToolsScreen>(core::form::kExtAppTools);
    return bar != nullptr && bar->loaded() ? bar : nullptr;
}

}  // namespace

void playlists::runApplication() {
    core::Settings& s = core::settings();
    const std::string tag = UCListBox.GetSelectedFileName();
    if (tag.empty()) {
        // The notice of an empty list.
        core::ClearBusy();
        lbLoading.setVisible(false);
        return;
    }
    const std::vector<std::string> fields = splitFields(tag);
    const std::string& commandLine = fields.front();
    Timer4.setEnabled(false);
    Timer2.setEnabled(false);
    for (ui::Form* form : ui::forms().loadedForms()) {
        form->Hide();
    }
    // Only the entry raised or started here has its top-most state changed.
    std::optional<size_t> entry = runningEntry(commandLine);
    FinishedApp = false;

    const auto failed = core::attempt([&] {
        shell::ExtAppLauncher& launcher = shell::extAppLauncher();
        if (entry) {
            const int32_t window = s.LaunchedApps[*entry].MainWnd;
            core::SetTopMostWindow(window, true);
            loop_.pumpPending();
            core::SetTopMostWindow(window, false);
            extwin::system().activate(window);
            if (shell::ExtAppToolsScreen* bar = launcher.LoadExtAppTools(static_cast<int32_t>(*entry))) {
                core::SetTopMostWindow(static_cast<int32_t>(bar->hWnd()), true);
            }
        } else {
            const int32_t corner = barCorner(field(fields, 1));
            const bool maximized = runtime::Variant(field(fields, 2)).toBoolean();
            const bool maximize = runtime::Variant(field(fields, 3)).toBoolean();
            if (!launcher.ExecCmd(commandLine, corner, maximized, maximize)) {
                return;
            }
            entry = startedEntry(commandLine);
        }
        // Only the tool bar ends the wait: without it nothing could.
        while (!FinishedApp && loadedToolbar() != nullptr) {
            loop_.pumpPending();
            core::LetMessagesRun(loop_, 100ms);
        }
    });
    if (failed) {
        core::WriteDebugLog("The program could not be started or raised: " + commandLine + " (" +
                            failed->description() + ")");
    }

    if (entry && *entry < s.LaunchedApps.size()) {
        const int32_t window = s.LaunchedApps[*entry].MainWnd;
        core::attempt([&] { core::SetTopMostWindow(window, false); });
    }
    core::attempt([&] { UnloadToolbox(); });
    if (FinishedApp) {
        FinishedApp = false;
        doquit();
        core::ClearBusy();
        return;
    }
    if (ui::Form* backdrop = ui::forms().find(core::form::kBootScreen)) {
        backdrop->Show();
    }
    Show();
    Timer2.setEnabled(true);
    Timer4.setEnabled(true);
    core::ClearBusy();
    lbLoading.setVisible(false);
    UCListBox.ClearAllArrays();
    Populate();
}

void playlists::UnloadToolbox() {
    if (shell::ExtAppToolsScreen* bar = loadedToolbar()) {
        shell::extAppLauncher().ReleaseExtAppTools(*bar);
    }
    core::settings().CurrentForm = core::form::kLibrary;
    const auto window = static_cast<int32_t>(hWnd());
    core::SetTopMostWindow(window, true);
    core::SetTopMostWindow(window, false);
    extwin::system().activate(window);
}

}  // namespace library
