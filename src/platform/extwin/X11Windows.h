#pragma once

#include <optional>
#include <string>

#include "platform/extwin/Windows.h"
#include "platform/x11/Connection.h"

namespace extwin {

// Top-level windows through X11 and the window manager's EWMH hints:
// _NET_CLIENT_LIST_STACKING (else the root's children), _NET_WM_PID,
// _NET_ACTIVE_WINDOW, _NET_WM_STATE_ABOVE and WM_DELETE_WINDOW. Without a
// window manager the window is raised, focused and mapped directly.
class X11Windows final : public WindowSystem {
public:
    bool available() override;
    std::vector<Handle> topLevelWindows() override;
    std::optional<WindowInfo> info(Handle window) override;
    Handle foregroundWindow() override;
    bool activate(Handle window) override;
    bool setTopMost(Handle window, bool topMost) override;
    bool postClose(Handle window) override;
    bool minimize(Handle window) override;
    bool restore(Handle window) override;
    bool show(Handle window) override;

private:
    // The connection, opened on first use (and tried again while there is none).
    _XDisplay* display();
    unsigned long atom(const char* name);
    bool wmSupports(const char* atomName);
    bool exists(Handle window);
    bool sendToRoot(Handle window, const char* messageType, long d0, long d1, long d2);

    std::optional<x11::Connection> conn_;
};

}  // namespace extwin
