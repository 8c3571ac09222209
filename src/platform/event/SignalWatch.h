#pragma once

#include <functional>
#include <memory>

#include "platform/io/UniqueFd.h"

namespace event {

class EventLoop;
class FdWatch;

// Delivers a signal (SIGTERM, say) on the loop. The signal handler only
// writes one byte to a pipe that the loop watches, so the callback runs on
// the loop's thread whatever thread the signal interrupted. One watch per
// signal at a time; the previous disposition comes back when it goes.
class SignalWatch {
public:
    // Throws runtime::Error when the pipe or the handler cannot be set up, or
    // the signal is watched already.
    SignalWatch(EventLoop& loop, int signal, std::function<void()> onSignal);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    void drain() noexcept;

    int signal_;
    io::UniqueFd readFd_;
    io::UniqueFd writeFd_;
    std::function<void()> onSignal_;
    std::unique_ptr<FdWatch> watch_;
    struct Previous;
    std::unique_ptr<Previous> previous_;
};

}  // namespace event
