#include "platform/ui/InputHooks.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// The hooks installed now, in installation order.
template <typename Handler>
class HookList {
public:
    class Hook final : public InputHook {
    public:
        Hook(HookList& list, Handler handler) : handler_(std::move(handler)), list_(list) {
            list_.hooks_.push_back(this);
        }
        ~Hook() override { std::erase(list_.hooks_, this); }
        Handler handler_;

    private:
        HookList& list_;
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

}  // namespace

std::unique_ptr<InputHook> installKeyboardHook(event::EventLoop& /*loop*/, KeyHookHandler handler) {
    return std::make_unique<HookList<KeyHookHandler>::Hook>(keyHooks(), std::move(handler));
}

std::unique_ptr<InputHook> installMouseHook(event::EventLoop& /*loop*/, MouseHookHandler handler) {
    return std::make_unique<HookList<MouseHookHandler>::Hook>(mouseHooks(), std::move(handler));
}

void injectHookKey(int32_t vkCode, int32_t flags) {
    keyHooks().deliver(vkCode, flags);
}

void injectHookMouse(int32_t message) {
    mouseHooks().deliver(message);
}

}  // namespace ui
