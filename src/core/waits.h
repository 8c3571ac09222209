#pragma once

#include <chrono>
#include <functional>

namespace event {
class EventLoop;
}

namespace core {

// Every wait on the user-interface thread goes through here, under one rule:
// on a manual clock the loop's time moves on by the span and the timers due
// on the way fire; on the real clock the span is waited for while messages
// run. Either way a handler that waits can be entered again meanwhile, so it
// guards itself (IsBusy, or a flag of its own).
void LetMessagesRun(event::EventLoop& loop, std::chrono::milliseconds span);

// Lets messages run in steps of `step` while `waiting` holds, for at most
// `bound` of the loop's time; returns whether the wait ended by itself.
bool WaitWhile(event::EventLoop& loop, const std::function<bool()>& waiting, std::chrono::milliseconds step,
               std::chrono::milliseconds bound);

}  // namespace core
