/*
 * Pumps the event loop for one span, and repeats that in steps until a condition clears or a
 * deadline passes.
 */
#include "core/waits.h"

#include "platform/event/EventLoop.h"

namespace core {

void LetMessagesRun(event::EventLoop& loop, std::chrono::milliseconds span) {
    if (loop.clock().isManual()) {
        loop.advance(span);
    } else {
        loop.waitFor([] { return false; }, span);
    }
}

bool WaitWhile(event::EventLoop& loop, const std::function<bool()>& waiting, std::chrono::milliseconds step,
               std::chrono::milliseconds bound) {
    const event::SteadyTime end = loop.clock().now() + bound;
    // The condition is tested before the deadline, so one that clears during the last step still
    // returns true.
    while (waiting()) {
        if (loop.clock().now() >= end) {
            return false;
        }
        LetMessagesRun(loop, step);
    }
    return true;
}

}  // namespace core
