/*
 * Finds windows by their process id in the window system's top-level list, either at once or by
 * looking repeatedly while the event loop runs.
 */
#include "core/processwindows.h"

#include "core/waits.h"
#include "platform/extwin/Windows.h"

namespace core {

namespace {

using namespace std::chrono_literals;

constexpr auto kLookAgain = 50ms;

// The first top-level window of the process (with a minimize box when
// `mainOnly`); 0 when none.
int32_t windowOf(int32_t processId, bool mainOnly) {
    auto& windows = extwin::system();
    for (extwin::Handle h : windows.topLevelWindows()) {
        // A window may vanish after it was listed; it then has no info and is passed over.
        auto info = windows.info(h);
        if (info && info->processId == processId && (!mainOnly || info->hasMinimizeBox)) {
            return h;
        }
    }
    return 0;
}

}  // namespace

bool ProcessHasWindow(int32_t processId) {
    return processId != 0 && windowOf(processId, false) != 0;
}

int32_t WaitForMainWindow(event::EventLoop& loop, int32_t processId, std::chrono::milliseconds bound) {
    int32_t found = 0;
    // The condition also stores each look's result, so `found` holds the window, or 0 when the
    // bound ran out.
    WaitWhile(
        loop, [&] { return (found = windowOf(processId, true)) == 0; }, kLookAgain, bound);
    return found;
}

}  // namespace core
