#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace event {
class EventLoop;
}

namespace core {

// How long a start waits at most for the program's window.
inline constexpr std::chrono::seconds kWindowWaitBound{10};

// Starts the program of the command line (program and arguments split as
// process::splitCommandLine does; a bare name is looked for on PATH) in
// the program's own folder, and waits for its main window. ShowState 3
// (maximised) sizes that window to the work area. True when the process was
// started: ProcessID and MainWindow (0 when none came) are then set. A
// program that cannot be started answers False quietly; a command line
// without a program shows the error box.
bool OpenProgram(event::EventLoop& loop, const std::string& CommandLine, int32_t ShowState,
                 int32_t& ProcessID, int32_t& MainWindow);

// The same for a program given by its path, which stays one word whatever
// blanks it holds; only `Arguments` is split into words.
bool OpenProgram(event::EventLoop& loop, const std::string& Program, const std::string& Arguments,
                 int32_t ShowState, int32_t& ProcessID, int32_t& MainWindow);

// The process's main window (extwin::WindowInfo::isMainWindow), the one
// lowest in the stack when several qualify. Messages run between looks;
// the wait ends with 0 and one log line when the process has ended or after
// `bound`.
int32_t WaitForMainWindow(event::EventLoop& loop, int32_t ProcessID,
                          std::chrono::milliseconds bound = kWindowWaitBound);

// True when a top-level window that no other window owns belongs to the
// process.
bool ProcessHasWindow(int32_t ProcessID);

// Lets messages run and calls `look` until it answers a window, the process
// has ended or `bound` has passed on the loop's clock; then 0 and one log
// line naming `what`. Shared by the waits for a program's windows.
int32_t WaitForProcessWindow(event::EventLoop& loop, int32_t ProcessID, const std::string& what,
                             const std::function<int32_t()>& look,
                             std::chrono::milliseconds bound = kWindowWaitBound);

}  // namespace core
