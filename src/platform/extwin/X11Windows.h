#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/extwin/Windows.h"
#include "platform/x11/Connection.h"

namespace extwin {

// Top-level windows through X11 and the window manager's EWMH hints:
// _NET_CLIENT_LIST_STACKING (else the root's children), _NET_WM_PID,
// _NET_ACTIVE_WINDOW, _NET_WM_STATE_ABOVE and WM_DELETE_WINDOW. Without a
// window manager the window is raised, focused and mapped directly. Keys go
// through XTest, decorations through _MOTIF_WM_HINTS, the work area is
// _NET_WORKAREA (the root window without a window manager).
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
    std::optional<Rect> geometry(Handle window) override;
    bool move(Handle window, int32_t x, int32_t y) override;
    bool resize(Handle window, int32_t width, int32_t height) override;
    bool map(Handle window) override;
    bool unmap(Handle window) override;
    bool focus(Handle window) override;
    bool stripDecorations(Handle window) override;
    std::vector<ChildWindow> children(Handle window) override;
    bool adopt(Handle window, Handle parent, const Rect& area) override;
    bool release(Handle window) override;
    bool sendKey(Handle window, int vkCode, unsigned modifiers) override;
    bool click(Handle window, Button button) override;
    std::optional<Rect> workArea() override;

private:
    // Where an adopted window came from.
    struct Origin {
        Handle parent = 0;  // 0: the desktop
        Rect rect;
    };

    // The connection, opened on first use (and tried again while there is none).
    _XDisplay* display();
    unsigned long atom(const char* name);
    bool wmSupports(const char* atomName);
    bool exists(Handle window);
    bool sendToRoot(Handle window, const char* messageType, long d0, long d1, long d2);

    // Runs `request` on the window under an error trap; false when there is
    // no such window or the server refused.
    template <typename Request>
    bool withWindow(Handle window, Request&& request);

    std::optional<x11::Connection> conn_;
    std::map<Handle, Origin> origins_;
};

}  // namespace extwin
