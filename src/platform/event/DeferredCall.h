#pragma once

#include <functional>
#include <memory>

namespace event {

class EventLoop;

// "Call me later on the loop": a member of the object whose function it
// runs. post() queues the function for the loop's next turn; once the member
// is destroyed, whatever it queued and has not run yet is dropped, so the
// function may use its owner freely. post() is safe from any thread while
// the owner lives; the owner goes on the loop's thread.
class DeferredCall {
public:
    explicit DeferredCall(EventLoop& loop);
    ~DeferredCall();
    DeferredCall(const DeferredCall&) = delete;
    DeferredCall& operator=(const DeferredCall&) = delete;

    void post(std::function<void()> fn);

private:
    struct State;

    EventLoop& loop_;
    const std::shared_ptr<State> state_;
};

}  // namespace event
