/*
 * Finds, ends and watches started programs through the record table kept in the shared settings. A
 * record is matched to its process by a stored identity and not by the process id alone, since the
 * system hands ids out again. Looking up a command line also drops matching records whose program
 * has ended, so an index obtained earlier may then point elsewhere. The window search runs while
 * messages are handled, so it fetches its record anew in each round.
 */
#include "navigation/apps/LaunchedApps.h"

#include <algorithm>

#include "core/debuglog.h"
#include "core/programstart.h"
#include "platform/extwin/Windows.h"
#include "platform/process/Process.h"
#include "platform/runtime/Error.h"

namespace navigation {

namespace {

using namespace std::chrono_literals;

// What the record's program is given to end by itself before it is forced.
constexpr auto kEndGrace = 1s;

std::vector<core::ExtAppInfo>& table() {
    return core::settings().LaunchedApps;
}

}  // namespace

bool HasLaunchedApps() {
    return !table().empty();
}

void RemoveLaunchedApp(int32_t ProcessID) {
    auto& apps = table();
    apps.erase(std::remove_if(apps.begin(), apps.end(),
                              [&](const core::ExtAppInfo& app) { return app.ProcessID == ProcessID; }),
               apps.end());
}

// A record without a stored identity counts as ended, because its id alone cannot show whose
// process it is.
bool AppStillRuns(const core::ExtAppInfo& app) {
    if (!app.Program) {
        return false;
    }
    const auto now = process::identityOf(app.ProcessID);
    return now && *now == *app.Program;
}

int32_t FindLaunchedApp(const std::string& CommandLine) {
    auto& apps = table();
    // The index moves on only past a record that stays, because an erase shifts the next record
    // into the same place. With two records of the command line, the first ended and the second
    // running, the first is dropped and the answer is 0.
    for (size_t i = 0; i < apps.size();) {
        if (apps[i].CommandLine != CommandLine) {
            ++i;
        } else if (!AppStillRuns(apps[i])) {
            core::WriteDebugLog("dropping ended application " + CommandLine + " (PID " +
                                std::to_string(apps[i].ProcessID) + ")");
            apps.erase(apps.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool EndLaunchedApp(const core::ExtAppInfo& app) {
    if (!AppStillRuns(app)) {
        return true;  // gone already; the id may be someone else's now
    }
    // Program holds a value here, since AppStillRuns answers false without one.
    return process::terminate(*app.Program, kEndGrace);
}

bool CollectProcessWindowProc(int32_t hWnd, int32_t ProcessID, std::vector<int32_t>& list) {
    auto info = extwin::system().info(hWnd);
    if (info && info->processId == ProcessID) {
        list.push_back(hWnd);
    }
    return true;
}

int32_t RecordAppWindows(event::EventLoop& loop, int32_t ProcessID, int32_t Index) {
    auto record = [Index]() -> core::ExtAppInfo& {
        auto& apps = table();
        if (Index < 0 || static_cast<size_t>(Index) >= apps.size()) {
            throw runtime::makeError(runtime::err::kSubscriptOutOfRange, "modFunctions.RecordAppWindows");
        }
        return apps[static_cast<size_t>(Index)];
    };
    // Checks the index before the wait begins, so a bad one throws at once.
    record();
    return core::WaitForProcessWindow(loop, ProcessID, "visible main window", [&] {
        auto& windows = extwin::system();
        std::vector<int32_t> collected;
        for (extwin::Handle h : windows.stackTopFirst()) {
            CollectProcessWindowProc(h, ProcessID, collected);
        }
        // 0 stands for no window found yet. The loop has no break, so of several visible main
        // windows the one lowest in the stack is answered.
        int32_t candidate = 0;
        for (int32_t h : collected) {
            auto info = windows.info(h);
            if (info && info->visible && info->isMainWindow()) {
                candidate = h;
            }
        }
        // The messages that ran may have removed records: the index is
        // asked again.
        record().WindowHandles = std::move(collected);
        return candidate;
    });
}

}  // namespace navigation
