#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Installed.h"

namespace extwin {

// A top-level window, by a 32-bit handle (the X11 window id; the message
// layer's endpoints use 0x40000000 and above, X11 ids stay below).
using Handle = int32_t;

struct WindowInfo {
    Handle handle = 0;
    int32_t processId = 0;  // 0 when the window does not say
    std::string className;
    std::string title;
    bool normalWindow = true;  // an application window, not a dock, menu or tool window
    bool hasMinimizeBox = true;
    bool minimized = false;
    bool visible = true;
};

// Other programs' top-level windows (and our own, which are windows like
// any other).
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // False when there is no display: every list is empty and every action fails.
    virtual bool available() = 0;
    // The top-level windows, bottom of the stack first.
    virtual std::vector<Handle> topLevelWindows() = 0;
    virtual std::optional<WindowInfo> info(Handle window) = 0;
    // The window that has the input focus; 0 when none.
    virtual Handle foregroundWindow() = 0;
    // Brings the window to the front and gives it the focus; false when it
    // does not exist or the request could not be made.
    virtual bool activate(Handle window) = 0;
    virtual bool setTopMost(Handle window, bool topMost) = 0;
    // Asks the window to close, without waiting.
    virtual bool postClose(Handle window) = 0;
    virtual bool minimize(Handle window) = 0;
    // Shows the window, restoring it when minimised.
    virtual bool restore(Handle window) = 0;
    virtual bool show(Handle window) = 0;
};

// The program's windows: X11 unless another system is installed.
WindowSystem& system();
void setSystem(WindowSystem* system);

using ScopedSystem = runtime::Installed<WindowSystem>::Scope;

}  // namespace extwin
