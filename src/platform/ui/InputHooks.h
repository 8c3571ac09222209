#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace event {
class EventLoop;
}

namespace ui {

// A system-wide input hook: it sees input meant for any window, also while
// another program has the focus, and delivers it on the loop. Removed when
// the object goes.
class InputHook {
public:
    virtual ~InputHook() = default;
};

// A key event anywhere: the Windows virtual-key code and the event's flags
// word, whose bit 7 (0x80) is set on a key release.
using KeyHookHandler = std::function<void(int32_t vkCode, int32_t flags)>;
// A mouse button event anywhere: 0x202 a left, 0x205 a right button release.
using MouseHookHandler = std::function<void(int32_t message)>;

// With a display: raw events on its root window. Without one (headless
// runs, tests): only what injectHookKey and injectHookMouse deliver.
// nullptr when the hook cannot be installed.
std::unique_ptr<InputHook> installKeyboardHook(event::EventLoop& loop, KeyHookHandler handler);
std::unique_ptr<InputHook> installMouseHook(event::EventLoop& loop, MouseHookHandler handler);

// Hands an event to every installed hook of its kind, as if seen on the
// display.
void injectHookKey(int32_t vkCode, int32_t flags);
void injectHookMouse(int32_t message);

}  // namespace ui
