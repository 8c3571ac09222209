/*
 * Keeps a table of simulated windows and applies window actions to it. The actions here look the
 * window up with find(), write a line to `actions`, then change the entry or the foreground
 * handle. An unknown window, or any window while `present` is false, makes them return false with
 * nothing recorded.
 */
#include "platform/extwin/SimWindows.h"

#include <algorithm>

namespace extwin {

// The reference points into a vector: another add(), a remove() or a raise() may leave it dangling
// or naming another window.
SimWindows::Window& SimWindows::add(Handle handle, std::string title, std::string className,
                                    int32_t processId) {
    Window w;
    w.info.handle = handle;
    w.info.title = std::move(title);
    w.info.className = std::move(className);
    w.info.processId = processId;
    windows_.push_back(std::move(w));
    return windows_.back();
}

SimWindows::Window* SimWindows::find(Handle handle) {
    if (!present) {
        return nullptr;
    }
    for (auto& w : windows_) {
        if (w.info.handle == handle) {
            return &w;
        }
    }
    return nullptr;
}

void SimWindows::remove(Handle handle) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const Window& w) { return w.info.handle == handle; }),
                   windows_.end());
}

// Follows the table's order, bottom of the stack first, and leaves adopted windows out until
// release() clears their parent.
std::vector<Handle> SimWindows::topLevelWindows() {
    std::vector<Handle> out;
    if (present) {
        for (const auto& w : windows_) {
            if (w.adoptedBy == 0) {
                out.push_back(w.info.handle);
            }
        }
    }
    return out;
}

std::optional<WindowInfo> SimWindows::info(Handle window) {
    auto w = find(window);
    return w ? std::optional<WindowInfo>(w->info) : std::nullopt;
}

bool SimWindows::activate(Handle window) {
    auto w = find(window);
    if (w == nullptr) {
        return false;
    }
    // Recorded before the refusal is checked, so a test sees the request even when it is turned
    // down.
    actions.push_back("activate " + std::to_string(window));
    if (refuseActivation) {
        return false;
    }
    foreground = window;
    w->info.minimized = false;
    w->info.visible = true;
    return true;
}

bool SimWindows::setTopMost(Handle window, bool topMost) {
    auto w = find(window);
    if (w == nullptr) {
        return false;
    }
    actions.push_back("topmost " + std::to_string(window) + (topMost ? " on" : " off"));
    w->topMost = topMost;
    // Turning topmost on also shows the window; turning it off leaves its visibility alone.
    if (topMost) {
        w->info.visible = true;
    }
    return true;
}

bool SimWindows::postClose(Handle window) {
    auto w = find(window);
    if (w == nullptr) {
        return false;
    }
    actions.push_back("close " + std::to_string(window));
    if (refuseClose) {
        return false;
    }
    // The entry is just marked and stays in the table, still found and listed, until remove() is
    // called.
    w->closed = true;
    return true;
}

bool SimWindows::minimize(Handle window) {
    auto w = find(window);
    if (w == nullptr) {
        return false;
    }
    actions.push_back("minimize " + std::to_string(window));
    // `visible` keeps its value, so a minimized window can still count as visible.
    w->info.minimized = true;
    return true;
}

bool SimWindows::restore(Handle window) {
    auto w = find(window);
    if (w == nullptr) {
        return false;
    }
    actions.push_back("restore " + std::to_string(window));
    w->info.minimized = false;
    w->info.visible = true;
    return true;
}

bool SimWindows::show(Handle window) {
    auto w = find(window);
    if (w == nullptr) {
        return false;
    }
    actions.push_back("show " + std::to_string(window));
    w->info.visible = true;
    return true;
}

}  // namespace extwin
