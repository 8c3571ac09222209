#include "platform/ui/InputHooks.h"

#include <algorithm>
#include <vector>

#include "platform/ui/X11RawInput.h"

namespace ui {

namespace {

// The hooks installed now, in installation order.
template <typename Handler>
class HookList {
public:
    class Hook final : public InputHook {
    public:
        Hook(HookList& list, Handler handler, std::shared_ptr<X11RawInput> display)
            : handler_(std::move(handler)), list_(list), display_(std::move(display)) {
            list_.hooks_.push_back(this);
        }
        ~Hook() override { std::erase(list_.hooks_, this); }
        Handler handler_;

    private:
        HookList& list_;
        std::shared_ptr<X11RawInput> display_;  // shared by every hook while one is installed
    };

    template <typename... Args>
    void deliver(Args... args) {
        // A handler may remove hooks: walk a copy and skip the ones gone.
        const std::vector<Hook*> now = hooks_;
        for (Hook* hook : now) {
            if (std::find(hooks_.begin(), hooks_.end(), hook) != hooks_.end()) {
                hook->handler_(args...);
            }
        }
    }

    std::vector<Hook*> hooks_;
};

HookList<KeyHookHandler>& keyHooks() {
    static HookList<KeyHookHandler> list;
    return list;
}

HookList<MouseHookHandler>& mouseHooks() {
    static HookList<MouseHookHandler> list;
    return list;
}

// The display's raw input, open while any hook is installed; none headless.
std::shared_ptr<X11RawInput> displayInput(event::EventLoop& loop) {
    static std::weak_ptr<X11RawInput> open;
    auto input = open.lock();
    if (!input) {
        input = X11RawInput::open(loop, injectHookKey, injectHookMouse);
        open = input;
    }
    return input;
}

}  // namespace

std::unique_ptr<InputHook> installKeyboardHook(event::EventLoop& loop, KeyHookHandler handler) {
    return std::make_unique<HookList<KeyHookHandler>::Hook>(keyHooks(), std::move(handler),
                                                            displayInput(loop));
}

std::unique_ptr<InputHook> installMouseHook(event::EventLoop& loop, MouseHookHandler handler) {
    return std::make_unique<HookList<MouseHookHandler>::Hook>(mouseHooks(), std::move(handler),
                                                              displayInput(loop));
}

void injectHookKey(int32_t vkCode, int32_t flags) {
    keyHooks().deliver(vkCode, flags);
}

void injectHookMouse(int32_t message) {
    mouseHooks().deliver(message);
}

}  // namespace ui
