#pragma once

#include <chrono>
#include <cstdint>

namespace event {
class EventLoop;
}

namespace core {

// True when a top-level window belongs to the process.
bool ProcessHasWindow(int32_t processId);

// The process's main window (a top-level window with a minimize box),
// looked for again and again while messages run, for at most `bound`; 0
// when none came.
int32_t WaitForMainWindow(event::EventLoop& loop, int32_t processId, std::chrono::milliseconds bound);

}  // namespace core
