/*
 * Finds the windows of a process by going through the top-level windows and comparing process ids.
 * One check accepts any window at once; the other waits, looking again every 50 ms up to a bound,
 * for one with a minimize box.
 */
#include "shell/processwindows.h"

#include "platform/extwin/Windows.h"
#include "shell/waits.h"

namespace shell {

namespace {

using namespace std::chrono_literals;

constexpr auto kLookAgain = 50ms;

int32_t mainWindowOf(int32_t processId) {
    auto& windows = extwin::system();
    for (extwin::Handle h : windows.topLevelWindows()) {
        auto info = windows.info(h);
        // The minimize box tells a main window from splash screens and dialogs.
        if (info && info->processId == processId && info->hasMinimizeBox) {
            return h;
        }
    }
    return 0;
}

}  // namespace

bool ProcessHasWindow(int32_t processId) {
    if (processId == 0) {
        return false;
    }
    auto& windows = extwin::system();
    for (extwin::Handle h : windows.topLevelWindows()) {
        auto info = windows.info(h);
        if (info && info->processId == processId) {
            return true;
        }
    }
    return false;
}

int32_t WaitForMainWindow(event::EventLoop& loop, int32_t processId, std::chrono::milliseconds bound) {
    int32_t found = 0;
    WaitWhile(
        loop, [&] { return (found = mainWindowOf(processId)) == 0; }, kLookAgain, bound);
    // Still 0 when the bound ran out first.
    return found;
}

}  // namespace shell
