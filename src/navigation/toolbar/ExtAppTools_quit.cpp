// Closing the program under the bar, and the swap back to the library.
#include <chrono>
#include <string>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/programstart.h"
#include "core/waits.h"
#include "core/windowfunctions.h"
#include "navigation/apps/AppsList.h"
#include "navigation/apps/LaunchedApps.h"
#include "navigation/toolbar/BarPlayer.h"
#include "navigation/toolbar/ExtAppTools.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/Windows.h"
#include "shell/ScreenForm.h"
#include "shell/screens/LibraryScreen.h"

namespace navigation {

namespace {

using namespace std::chrono_literals;

// Upper limit for each of the two waits in closeProgram, so a program that ignores both rounds of
// close requests reaches EndLaunchedApp after about one second.
constexpr auto kCloseWait = 500ms;
constexpr auto kWaitStep = 10ms;

// The loop's clock in milliseconds, as the log shows a tick count.
long long tickCount(const event::EventLoop& loop) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(loop.clock().now().time_since_epoch())
        .count();
}

}  // namespace

// Only raises a flag on the library form; the bar is neither closed nor hidden here. When that
// form cannot be found, the request ends as a log line.
void ExtAppTools::handBack() {
    if (auto* library = shell::formNamed<shell::LibraryScreen>(core::form::kLibrary)) {
        library->FinishedApp = true;
    } else {
        core::WriteDebugLog(std::string("The screen ") + core::form::kLibrary + " is not available");
    }
}

// Files the corner under the command line of the program served. With AppIndex outside the table
// there is no entry to name, and nothing is written.
void ExtAppTools::saveBarCorner() {
    const core::ExtAppInfo* app = record();
    if (app != nullptr) {
        SaveBarCorner(AppsListPath(), app->CommandLine, app->BarCorner);
    }
}

void ExtAppTools::imgSwap_Click() {
    saveBarCorner();
    handBack();
}

void ExtAppTools::doquit() {
    InUse inUse(*this);
    core::trap("There has been an error in ExtAppTools.DoQuit", [&] {
        extwin::system().focus(static_cast<extwin::Handle>(hWnd()));
        if (shell::AudioPlayerScreen* player = LoadedPlayer()) {
            player->SaveAudioData(0);
        }
        // Has to come before RemoveLaunchedApp below, because the corner and the command line are
        // read from the table record.
        saveBarCorner();
        // The waits in closeProgram let events run. A watchdog still ticking there would find the
        // program gone, remove the record and hand back by itself.
        Timer1.setEnabled(false);
        const core::ExtAppInfo* app = record();
        if (app == nullptr) {
            handBack();
            return;
        }
        // The waits let events run, which may change the table: work on a copy.
        const core::ExtAppInfo closing = *app;
        closeProgram(closing);
        // Goes by process id rather than by AppIndex, since entries may have moved in the table
        // during the waits.
        RemoveLaunchedApp(closing.ProcessID);
        handBack();
    });
}

void ExtAppTools::closeProgram(const core::ExtAppInfo& app) {
    // A process id outlives its program: another process may own it now.
    if (!AppStillRuns(app)) {
        core::WriteDebugLog("app already ended, PID " + std::to_string(app.ProcessID) + " left alone");
        return;
    }
    // Both halves matter: a program that runs on without any window counts as closed here, so it
    // is neither waited for nor ended by force.
    const auto stillOpen = [&] { return AppStillRuns(app) && core::ProcessHasWindow(app.ProcessID); };
    core::CloseWindow(app.MainWnd);
    core::WaitWhile(loop_, stillOpen, kWaitStep, kCloseWait);
    if (!stillOpen()) {
        return;
    }
    core::WriteDebugLog("app still not closed at: " + std::to_string(tickCount(loop_)));
    // Second round: the main window's close request was not enough, so each recorded window gets
    // one of its own before force is used.
    for (int32_t window : app.WindowHandles) {
        core::WriteDebugLog("closing hWnd: " + std::to_string(window));
        core::CloseWindow(window);
    }
    core::WaitWhile(loop_, stillOpen, kWaitStep, kCloseWait);
    if (!stillOpen()) {
        return;
    }
    core::WriteDebugLog("attempting to kill PID " + std::to_string(app.ProcessID));
    EndLaunchedApp(app);
}

}  // namespace navigation
