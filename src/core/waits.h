#pragma once

#include <chrono>
#include <functional>

namespace event {
class EventLoop;
}

namespace core {

// Lets pending messages run for `span`: on a manual clock the loop's time
// moves on by it (the timers due on the way fire), on the real clock it is
// waited for.
void LetMessagesRun(event::EventLoop& loop, std::chrono::milliseconds span);

// Lets messages run in steps of `step` while `waiting` holds, for at most
// `bound` of the loop's time; returns whether the wait ended by itself.
bool WaitWhile(event::EventLoop& loop, const std::function<bool()>& waiting, std::chrono::milliseconds step,
               std::chrono::milliseconds bound);

}  // namespace core
