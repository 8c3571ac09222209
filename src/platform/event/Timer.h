#pragma once

#include <functional>

#include "platform/event/Clock.h"

namespace event {

class EventLoop;

// The form timer: fires its tick every Interval milliseconds while Enabled;
// an Interval of 0 stops it. A member of the object whose tick it runs.
class Timer {
public:
    Timer(EventLoop& loop, std::function<void()> tick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const noexcept { return intervalMs_; }
    // Setting the interval restarts the count from now.
    void setInterval(int ms);
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool on);
    void setTick(std::function<void()> tick) { tick_ = std::move(tick); }

    bool running() const noexcept { return enabled_ && intervalMs_ > 0; }

private:
    friend class EventLoop;
    void reschedule();

    EventLoop& loop_;
    std::function<void()> tick_;
    int intervalMs_ = 0;
    bool enabled_ = false;
    bool registered_ = false;
    SteadyTime due_{};
};

}  // namespace event
