// The simulated table's placement, adoption and input.
#include <algorithm>

#include "platform/extwin/SimWindows.h"

namespace extwin {

namespace {

// The form adopt() records: a Rect of 0, 0, 800, 480 gives "0,0 800x480".
std::string text(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

}  // namespace

// Callers may extend the new line through actions.back(), but only after a non-null result;
// otherwise the last line belongs to an earlier action or the list is empty.
SimWindows::Window* SimWindows::act(Handle window, const std::string& what) {
    Window* w = find(window);
    if (w != nullptr) {
        actions.push_back(what + " " + std::to_string(window));
    }
    return w;
}

// Searches the table directly, so it works even while `present` is false, and records no action.
void SimWindows::raise(Handle handle) {
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [&](const Window& w) { return w.info.handle == handle; });
    if (it != windows_.end()) {
        // The end of the table is the top of the stack. Raising A in A, B, C gives B, C, A, with
        // the others' order kept. Entries change places, so pointers from find() may then name
        // another window.
        std::rotate(it, it + 1, windows_.end());
    }
}

std::optional<Rect> SimWindows::geometry(Handle window) {
    Window* w = find(window);
    return w ? std::optional<Rect>(w->rect) : std::nullopt;
}

bool SimWindows::move(Handle window, int32_t x, int32_t y) {
    Window* w = act(window, "move");
    if (w == nullptr) {
        return false;
    }
    // Completes the line act() began: "move 42" becomes "move 42 to 10,20".
    actions.back() += " to " + std::to_string(x) + "," + std::to_string(y);
    w->rect.x = x;
    w->rect.y = y;
    return true;
}

bool SimWindows::resize(Handle window, int32_t width, int32_t height) {
    Window* w = act(window, "resize");
    if (w == nullptr) {
        return false;
    }
    actions.back() += " to " + std::to_string(width) + "x" + std::to_string(height);
    w->rect.width = width;
    w->rect.height = height;
    return true;
}

bool SimWindows::map(Handle window) {
    Window* w = act(window, "map");
    if (w != nullptr) {
        // The two flags change together here and in unmap(); `minimized` keeps its value.
        w->info.mapped = w->info.visible = true;
    }
    return w != nullptr;
}

bool SimWindows::unmap(Handle window) {
    Window* w = act(window, "unmap");
    if (w != nullptr) {
        w->info.mapped = w->info.visible = false;
    }
    return w != nullptr;
}

bool SimWindows::focus(Handle window) {
    Window* w = act(window, "focus");
    if (w != nullptr) {
        // Unlike activate(), this ignores refuseActivation and neither restores nor shows the
        // window.
        foreground = window;
    }
    return w != nullptr;
}

bool SimWindows::stripDecorations(Handle window) {
    Window* w = act(window, "strip");
    if (w != nullptr) {
        w->decorated = false;
    }
    return w != nullptr;
}

std::vector<ChildWindow> SimWindows::children(Handle window) {
    Window* w = find(window);
    return w ? w->children : std::vector<ChildWindow>{};
}

bool SimWindows::adopt(Handle window, Handle parent, const Rect& area) {
    Window* w = find(window);
    // Both windows are checked before anything is recorded, so a failed adoption leaves no trace.
    if (w == nullptr || find(parent) == nullptr) {
        return false;
    }
    actions.push_back("adopt " + std::to_string(window) + " into " + std::to_string(parent) + " at " +
                      text(area));
    // A parent other than 0 is what takes the window out of topLevelWindows().
    w->adoptedBy = parent;
    w->rect = area;
    return true;
}

bool SimWindows::release(Handle window) {
    Window* w = find(window);
    // A window that was not adopted is refused. After a release the rectangle stays as it last
    // was, since the one from before the adoption is not kept.
    if (w == nullptr || w->adoptedBy == 0) {
        return false;
    }
    actions.push_back("release " + std::to_string(window));
    w->adoptedBy = 0;
    return true;
}

bool SimWindows::sendKey(Handle window, int vkCode, unsigned modifiers) {
    Window* w = act(window, "key");
    if (w == nullptr) {
        return false;
    }
    // Key 13 without modifiers sent to window 42 is recorded as "key 42 13 0".
    actions.back() += " " + std::to_string(vkCode) + " " + std::to_string(modifiers);
    foreground = window;
    return true;
}

bool SimWindows::click(Handle window, Button button) {
    // A child window (a dialog's button) is a target as well as a top-level one.
    if (find(window) == nullptr) {
        bool child = false;
        for (const auto& w : windows_) {
            for (const auto& c : w.children) {
                child = child || c.handle == window;
            }
        }
        // find() also fails when there is no display, but the scan above reads the table directly,
        // so `present` must be asked again here.
        if (!present || !child) {
            return false;
        }
    }
    // The button is recorded as its enum number, and the foreground window stays as it was, unlike
    // in sendKey().
    actions.push_back("click " + std::to_string(window) + " " + std::to_string(static_cast<int>(button)));
    return true;
}

}  // namespace extwin
