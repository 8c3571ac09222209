/*
 * Starts an external program and enters it in the shared list of launched programs. The order
 * matters: the program must be running before its caption and identity can be read, and its record
 * must be in the list before its windows are recorded and the tool bar is loaded, since both are
 * given the record's index.
 */
#include "navigation/apps/AppLauncher.h"

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/programstart.h"
#include "core/settings.h"
#include "core/windowfunctions.h"
#include "navigation/apps/LaunchedApps.h"
#include "platform/extwin/Windows.h"
#include "platform/process/Process.h"

namespace navigation {

namespace {

constexpr int32_t kShowNormal = 1;
constexpr int32_t kShowMaximized = 3;
constexpr size_t kCaptionLength = 256;

}  // namespace

int32_t ExecCmd(event::EventLoop& loop, shell::ExtAppLauncher& tools, const std::string& CommandLine,
                int32_t BarCorner, bool Maximise, bool ForceMaximise) {
    // Becomes 1 only at the very end, so a step that fails earlier leaves 0.
    int32_t result = 0;
    core::trap("An error occured in modFunctions.ExecCmd ", [&] {
        core::Settings& s = core::settings();
        int32_t processId = 0, mainWindow = 0;
        const bool started = core::OpenProgram(loop, CommandLine, Maximise ? kShowMaximized : kShowNormal,
                                               processId, mainWindow);
        core::WriteDebugLog(std::string("launched application, OpenProgram() returned: ") +
                            (started ? "-1" : "0"));
        if (!started) {
            return;
        }
        std::string caption;
        if (auto info = extwin::system().info(mainWindow)) {
            // Keeps at most 255 bytes of the title.
            caption = info->title.substr(0, kCaptionLength - 1);
        }
        core::ExtAppInfo record;
        record.CommandLine = CommandLine;
        record.ProcessID = processId;
        record.WindowTitle = caption;
        record.BarCorner = BarCorner;
        record.Maximize = ForceMaximise;
        record.Program = process::identityOf(processId);
        // Appended after the wait: records removed meanwhile close the gap
        // before this one is added.
        s.LaunchedApps.push_back(std::move(record));
        const auto index = static_cast<int32_t>(s.LaunchedApps.size() - 1);
        const int32_t main = RecordAppWindows(loop, processId, index);
        // Looked up again by index, because a reference taken before RecordAppWindows could go
        // stale if the list changed during that call; at() throws if the index is out of range.
        s.LaunchedApps.at(static_cast<size_t>(index)).MainWnd = main;
        core::WriteDebugLog((Maximise ? "Ext App Launched (maximized) - " : "Ext App Launched - ") + caption);
        // A null bar means that there is none to raise; the start still counts as a success.
        if (shell::ExtAppToolsScreen* bar = tools.LoadExtAppTools(index)) {
            core::SetTopMostWindow(static_cast<int32_t>(bar->hWnd()), true);
        }
        result = 1;
    });
    return result;
}

}  // namespace navigation
