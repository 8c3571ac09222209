#pragma once

#include <string>
#include <vector>

#include "platform/extwin/Windows.h"

namespace extwin {

// A table of windows that tests fill, bottom of the stack first; every
// action is applied to the table and recorded ("activate 42", "topmost 42
// on", "close 42", "adopt 42 into 5 at 0,0 800x480", ...). An adopted window
// is no top-level window until it is released.
class SimWindows final : public WindowSystem {
public:
    struct Window {
        WindowInfo info;
        bool topMost = false;
        bool closed = false;
        Rect rect{0, 0, 640, 480};
        bool decorated = true;
        Handle adoptedBy = 0;  // the parent it was adopted into
        std::vector<ChildWindow> children;
    };

    Window& add(Handle handle, std::string title, std::string className = {}, int32_t processId = 0);
    Window* find(Handle handle);
    void remove(Handle handle);
    // Puts the window on top of the stack.
    void raise(Handle handle);

    bool present = true;  // false: no display
    Handle foreground = 0;
    bool refuseActivation = false;  // the window manager ignores activation requests
    bool refuseClose = false;       // close requests cannot be sent
    std::optional<Rect> work = Rect{0, 0, 800, 480};
    std::vector<std::string> actions;

    bool available() override { return present; }
    std::vector<Handle> topLevelWindows() override;
    std::optional<WindowInfo> info(Handle window) override;
    Handle foregroundWindow() override { return foreground; }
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
    std::optional<Rect> workArea() override { return present ? work : std::nullopt; }

private:
    // The window, with the action recorded; nullptr when there is none.
    Window* act(Handle window, const std::string& what);

    std::vector<Window> windows_;
};

}  // namespace extwin
