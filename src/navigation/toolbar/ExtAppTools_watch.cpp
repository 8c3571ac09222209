// The watchdog: every 500 ms it looks whether the program is still there,
// finds a replaced main window, and keeps the window filling the screen.
#include <string>

#include "core/debuglog.h"
#include "core/programstart.h"
#include "navigation/apps/LaunchedApps.h"
#include "navigation/toolbar/BarPlayer.h"
#include "navigation/toolbar/ExtAppTools.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/Windows.h"

namespace navigation {

void ExtAppTools::Timer1_Timer() {
    InUse inUse(*this);
    Timer1.setEnabled(false);
    auto& windows = extwin::system();
    core::ExtAppInfo* app = record();
    // A process id outlives its program: its windows are someone else's then.
    const bool runs = app != nullptr && AppStillRuns(*app);
    if (runs && windows.info(app->MainWnd)) {
        if (app->Maximize) {
            keepMaximised(app->MainWnd);
        }
        Timer1.setEnabled(true);
        return;
    }
    if (runs && core::ProcessHasWindow(app->ProcessID)) {
        const int32_t pid = app->ProcessID;
        const int32_t main = RecordAppWindows(loop_, pid, AppIndex);
        // The search let events run: the record is looked up again.
        app = record();
        if (app != nullptr && app->ProcessID == pid) {
            app->MainWnd = main;
            windows.focus(main);
            if (windows.info(main) || core::ProcessHasWindow(pid)) {
                Timer1.setEnabled(true);
                return;
            }
        }
    }
    // The program has gone.
    windows.focus(static_cast<extwin::Handle>(hWnd()));
    if (shell::AudioPlayerScreen* player = LoadedPlayer()) {
        player->SaveAudioData(0);
    }
    if (app != nullptr) {
        RemoveLaunchedApp(app->ProcessID);
    }
    handBack();
}

void ExtAppTools::keepMaximised(int32_t window) {
    auto& windows = extwin::system();
    const auto area = windows.workArea();
    const auto now = windows.geometry(window);
    if (!area || !now) {
        return;
    }
    const bool fills = now->x <= area->x && now->y <= area->y &&
                       now->x + now->width >= area->x + area->width &&
                       now->y + now->height >= area->y + area->height;
    if (fills) {
        return;
    }
    core::WriteDebugLog("attempting to maximize hWnd " + std::to_string(window));
    windows.move(window, area->x, area->y);
    windows.resize(window, area->width, area->height);
    windows.show(window);
    loop_.pumpPending();
}

}  // namespace navigation
