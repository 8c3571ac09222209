#pragma once

#include <functional>

namespace event {

class EventLoop;

// Calls back when a file descriptor is ready (poll events: POLLIN, POLLOUT);
// the callback gets the returned events. The descriptor stays the owner's.
class FdWatch {
public:
    FdWatch(EventLoop& loop, int fd, short events, std::function<void(short revents)> ready);
    ~FdWatch();
    FdWatch(const FdWatch&) = delete;
    FdWatch& operator=(const FdWatch&) = delete;

    int fd() const noexcept { return fd_; }
    short events() const noexcept { return events_; }
    void setEvents(short events) noexcept { events_ = events; }

private:
    friend class EventLoop;
    EventLoop& loop_;
    int fd_;
    short events_;
    std::function<void(short)> ready_;
};

}  // namespace event
