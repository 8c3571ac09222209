#pragma once

#include <functional>

namespace core {

// The system's "End": the process ends at once, without any unload
// handling; the helper programs it started end with it. Tests install a
// handler that throws instead, so the test goes on and sees that the
// program would have ended.
[[noreturn]] void End();

// Replaces what End does (nullptr: end the process). A handler must not
// return; if it does, the process ends after all.
void setEndHandler(std::function<void()> handler);

}  // namespace core
