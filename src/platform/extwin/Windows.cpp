/*
 * Hands out the window system in use, an installed one ahead of the built-in X11 one, and reverses
 * its bottom-first window list for callers wanting the top first.
 */
#include "platform/extwin/Windows.h"

#include "platform/extwin/X11Windows.h"

namespace extwin {

WindowSystem& system() {
    if (WindowSystem* installed = runtime::Installed<WindowSystem>::get()) {
        return *installed;
    }
    static X11Windows x11;
    return x11;
}

std::vector<Handle> WindowSystem::stackTopFirst() {
    std::vector<Handle> windows = topLevelWindows();
    return {windows.rbegin(), windows.rend()};
}

void setSystem(WindowSystem* system) {
    runtime::Installed<WindowSystem>::set(system);
}

}  // namespace extwin
