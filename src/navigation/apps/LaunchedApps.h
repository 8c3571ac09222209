#pragma once

#include <cstdint>
#include <string>

#include "core/settings.h"

namespace event {
class EventLoop;
}

namespace navigation {

// The table of launched programs is core::settings().LaunchedApps: from
// index 0, without gaps; an index holds only until the next removal.

// True when the table holds at least one record.
bool HasLaunchedApps();

// Removes every record of the process; the others keep their order.
void RemoveLaunchedApp(int32_t ProcessID);

// Whether the record's process is still the one that was started.
bool AppStillRuns(const core::ExtAppInfo& app);

// The index of the first record started with the command line whose
// program still runs; records whose program has gone are dropped on the
// way. -1 when none.
int32_t FindLaunchedApp(const std::string& CommandLine);

// Ends the record's program (asked first, then forced) only while the
// record's process is still that program; true when it is gone.
bool EndLaunchedApp(const core::ExtAppInfo& app);

// Collects the process's top-level windows, owned ones included, from the
// top of the stack into the record's WindowHandles, again and again while
// messages run, until one of them is a visible main window (the last such
// wins) and answers it. Ends with 0 and one log line when the process has
// ended or after the start bound. An index outside the table is error 9.
int32_t RecordAppWindows(event::EventLoop& loop, int32_t ProcessID, int32_t Index);

// Appends the window to `list` when it belongs to the process. Always True.
bool CollectProcessWindowProc(int32_t hWnd, int32_t ProcessID, std::vector<int32_t>& list);

}  // namespace navigation
