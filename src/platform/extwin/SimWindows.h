#pragma once

#include <string>
#include <vector>

#include "platform/extwin/Windows.h"

namespace extwin {

// A table of windows that tests fill; every action is applied to the table
// and recorded ("activate 42", "topmost 42 on", "close 42", ...).
class SimWindows final : public WindowSystem {
public:
    struct Window {
        WindowInfo info;
        bool topMost = false;
        bool closed = false;
    };

    Window& add(Handle handle, std::string title, std::string className = {}, int32_t processId = 0);
    Window* find(Handle handle);
    void remove(Handle handle);

    bool present = true;  // false: no display
    Handle foreground = 0;
    bool refuseActivation = false;  // the window manager ignores activation requests
    bool refuseClose = false;       // close requests cannot be sent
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

private:
    std::vector<Window> windows_;
};

}  // namespace extwin
