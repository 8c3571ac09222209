#pragma once

#include <functional>
#include <utility>

namespace ui {

template <typename Signature>
class Event;

// An event of a control or form: the host assigns one handler, the owner
// raises it; raising an event nobody handles does nothing. Parameters
// declared as references reach the handler by reference, as the events
// of the system pass them.
template <typename... Args>
class Event<void(Args...)> {
public:
    Event() = default;

    template <typename F>
    Event& operator=(F&& handler) {
        handler_ = std::function<void(Args...)>(std::forward<F>(handler));
        return *this;
    }

    void operator()(Args... args) const {
        if (handler_) {
            // A copy: the handler may replace itself while it runs.
            auto handler = handler_;
            handler(std::forward<Args>(args)...);
        }
    }

    explicit operator bool() const noexcept { return static_cast<bool>(handler_); }

private:
    std::function<void(Args...)> handler_;
};

}  // namespace ui
