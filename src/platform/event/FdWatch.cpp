/*
 * Keeps a descriptor registered with its loop from construction to destruction, so the loop must
 * outlive the watch.
 */
#include "platform/event/FdWatch.h"

#include "platform/event/EventLoop.h"

namespace event {

FdWatch::FdWatch(EventLoop& loop, int fd, short events, std::function<void(short)> ready)
    : loop_(loop), fd_(fd), events_(events), ready_(std::move(ready)) {
    loop_.addWatch(this);
}

FdWatch::~FdWatch() {
    loop_.removeWatch(this);
}

}  // namespace event
