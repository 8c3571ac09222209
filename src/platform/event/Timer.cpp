/*
 * Keeps a timer in its loop's list while it is enabled with an interval above 0; the loop reads
 * the due time set here and moves it on at each tick.
 */
#include "platform/event/Timer.h"

#include "platform/event/EventLoop.h"

namespace event {

Timer::Timer(EventLoop& loop, std::function<void()> tick) : loop_(loop), tick_(std::move(tick)) {}

Timer::~Timer() {
    if (registered_) {
        loop_.removeTimer(this);
    }
}

void Timer::setInterval(int ms) {
    intervalMs_ = ms < 0 ? 0 : ms;
    reschedule();
}

void Timer::setEnabled(bool on) {
    // Enabling a running timer again does not restart its count, unlike setInterval().
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    reschedule();
}

void Timer::reschedule() {
    if (running()) {
        due_ = loop_.clock().now() + std::chrono::milliseconds(intervalMs_);
        if (!registered_) {
            loop_.addTimer(this);
            registered_ = true;
        }
    } else if (registered_) {
        loop_.removeTimer(this);
        registered_ = false;
    }
}

}  // namespace event
