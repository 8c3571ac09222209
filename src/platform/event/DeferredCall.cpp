#include "platform/event/DeferredCall.h"

#include <mutex>

#include "platform/event/EventLoop.h"

namespace event {

// Shared with the queued tasks, which may outlive the member.
struct DeferredCall::State {
    std::mutex mutex;
    bool live = true;

    bool isLive() {
        std::lock_guard lock(mutex);
        return live;
    }
};

DeferredCall::DeferredCall(EventLoop& loop) : loop_(loop), state_(std::make_shared<State>()) {}

DeferredCall::~DeferredCall() {
    // Under the lock: a post() from another thread either queued before this
    // (its task then finds the member gone) or sees it gone and queues nothing.
    std::lock_guard lock(state_->mutex);
    state_->live = false;
}

void DeferredCall::post(std::function<void()> fn) {
    std::lock_guard lock(state_->mutex);
    if (!state_->live) {
        return;
    }
    loop_.post([state = state_, fn = std::move(fn)] {
        // Not held while fn runs: fn may destroy the owner.
        if (state->isLive()) {
            fn();
        }
    });
}

}  // namespace event
