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

struct Rect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The window manager's type of a window; Other stands for the docks,
// menus, tool bars, splash screens and the like.
enum class WindowType { Normal, Dialog, Other };

struct WindowInfo {
    Handle handle = 0;
    int32_t processId = 0;  // 0 when the window does not say
    std::string className;
    std::string title;
    bool normalWindow = true;  // an application window, not a dock, menu or tool window
    bool hasMinimizeBox = true;
    bool minimized = false;
    bool visible = true;
    bool mapped = true;       // mapped, though perhaps inside an unmapped parent
    Handle transientFor = 0;  // the window it belongs to (a pop-up's owner); 0 when none
    WindowType type = WindowType::Normal;

    // A program's main window: mapped, owned by no other, and a normal
    // window or a dialog.
    bool isMainWindow() const {
        return mapped && transientFor == 0 && (type == WindowType::Normal || type == WindowType::Dialog);
    }
};

// A window inside a top-level window (a dialog's button, say).
struct ChildWindow {
    Handle handle = 0;
    std::string className;
    std::string name;
};

enum class Button { Left = 1, Middle = 2, Right = 3 };

// Modifier bits for sendKey.
enum KeyModifier : unsigned { kShift = 1, kControl = 4, kAlt = 8 };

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

    // The window in root coordinates.
    virtual std::optional<Rect> geometry(Handle window) = 0;
    virtual bool move(Handle window, int32_t x, int32_t y) = 0;
    virtual bool resize(Handle window, int32_t width, int32_t height) = 0;
    virtual bool map(Handle window) = 0;
    virtual bool unmap(Handle window) = 0;
    // Gives the window the input focus, nothing else.
    virtual bool focus(Handle window) = 0;
    // Asks the window manager to draw no caption and no frame round it.
    virtual bool stripDecorations(Handle window) = 0;
    // The windows inside the window, every depth, top of each stack first.
    virtual std::vector<ChildWindow> children(Handle window) = 0;
    // Makes the window a child of `parent` at `area` (in the parent's
    // coordinates), remembering where it came from.
    virtual bool adopt(Handle window, Handle parent, const Rect& area) = 0;
    // Puts an adopted window back under the parent it was taken from (the
    // desktop when that is gone); false when it was never adopted.
    virtual bool release(Handle window) = 0;
    // A key (a virtual-key code, ui::vk, with KeyModifier bits) typed into
    // the window, which is given the focus for it; false for a code the
    // display has no key for.
    virtual bool sendKey(Handle window, int vkCode, unsigned modifiers) = 0;
    // A press and release of a mouse button in the middle of the window.
    virtual bool click(Handle window, Button button) = 0;
    // The part of the screen that programs may fill: the screen less the
    // panels and docks.
    virtual std::optional<Rect> workArea() = 0;

    // The top-level windows, top of the stack first.
    std::vector<Handle> stackTopFirst();
};

// The program's windows: X11 unless another system is installed.
WindowSystem& system();
void setSystem(WindowSystem* system);

using ScopedSystem = runtime::Installed<WindowSystem>::Scope;

}  // namespace extwin
