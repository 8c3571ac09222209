/*
 * Starts external programs and finds their windows. Both OpenProgram forms reduce their input to a
 * list of words for openWords, which resolves the program, starts it and waits for its main
 * window. The waits share one loop that runs messages between looks and stops on a window, the end
 * of the process or the time bound. Because messages run meanwhile, other handlers may execute
 * before OpenProgram returns.
 */
#include "core/programstart.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/debuglog.h"
#include "core/waits.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/Windows.h"
#include "platform/process/CommandLine.h"
#include "platform/process/Process.h"
#include "platform/runtime/Error.h"
#include "platform/ui/MessageBox.h"

namespace core {

namespace {

using namespace std::chrono_literals;

// Between looks: short, as a start is waited for in front of the driver.
constexpr auto kLookAgain = 20ms;

// A bare program name through PATH, as a shell would find it.
std::filesystem::path resolve(const std::string& program) {
    // A name with a slash is a path already and skips the search; it is made absolute against the
    // current folder.
    if (program.find('/') != std::string::npos) {
        return std::filesystem::absolute(program);
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t from = 0;
    // The "<=" lets an empty last entry count: in "/usr/bin:" the second entry starts at 9, the
    // text's length, and is read as the current folder.
    while (from <= dirs.size()) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos) {
            to = dirs.size();
        }
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(from, to - from).empty() ? "." : dirs.substr(from, to - from)) /
            program;
        // Folders can carry the execute permission too, so they are ruled out separately.
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) {
            return std::filesystem::absolute(candidate);
        }
        from = to + 1;
    }
    // Not found: the bare name goes on to process::start, and its parent folder is then empty.
    return program;
}

void showError(const runtime::Error& e) {
    ui::MsgBox(e.source() + " encountered the following error:\r\rError Number = " +
                   std::to_string(e.number()) + "\rError Description = " + e.description(),
               ui::vbExclamation | ui::vbOKOnly, "  Error  -  " + e.description());
}

int32_t mainWindowOf(int32_t processId) {
    auto& windows = extwin::system();
    int32_t found = 0;
    for (extwin::Handle h : windows.stackTopFirst()) {
        auto info = windows.info(h);
        if (info && info->processId == processId && info->isMainWindow()) {
            // The list runs from the top down, so overwriting the earlier match leaves the lowest
            // window.
            found = h;  // the lowest one wins
        }
    }
    return found;
}

}  // namespace

int32_t WaitForProcessWindow(event::EventLoop& loop, int32_t ProcessID, const std::string& what,
                             const std::function<int32_t()>& look, std::chrono::milliseconds bound) {
    const event::SteadyTime end = loop.clock().now() + bound;
    while (true) {
        // Messages run before the first look, and the look comes before both end tests. Even a
        // zero bound therefore gets one look, and a window found in the same round as the
        // process's end is still returned.
        core::LetMessagesRun(loop, kLookAgain);
        if (const int32_t window = look()) {
            return window;
        }
        if (!process::isRunning(ProcessID)) {
            core::WriteDebugLog("no " + what + " of process " + std::to_string(ProcessID) + ": it has ended");
            return 0;
        }
        if (loop.clock().now() >= end) {
            core::WriteDebugLog("no " + what + " of process " + std::to_string(ProcessID) + " after " +
                                std::to_string(bound.count()) + " ms");
            return 0;
        }
    }
}

int32_t WaitForMainWindow(event::EventLoop& loop, int32_t ProcessID, std::chrono::milliseconds bound) {
    return WaitForProcessWindow(
        loop, ProcessID, "main window", [&] { return mainWindowOf(ProcessID); }, bound);
}

bool ProcessHasWindow(int32_t ProcessID) {
    if (ProcessID == 0) {
        return false;
    }
    auto& windows = extwin::system();
    for (extwin::Handle h : windows.topLevelWindows()) {
        auto info = windows.info(h);
        // A window with an owner, such as a dialog, doesn't count by itself.
        if (info && info->processId == ProcessID && info->transientFor == 0) {
            return true;
        }
    }
    return false;
}

namespace {

// The program (the first word) with its arguments; `CommandLine` only names
// them in the error box.
bool openWords(event::EventLoop& loop, const std::vector<std::string>& words, const std::string& CommandLine,
               int32_t ShowState, int32_t& ProcessID, int32_t& MainWindow) {
    // Checked first because front() and begin() + 1 below need at least one word.
    if (words.empty() || words.front().empty()) {
        showError(runtime::Error(
            5, "Invalid procedure call or argument: no program in \"" + CommandLine + "\"", "Drivolantix"));
        return false;
    }
    process::StartInfo info;
    info.program = resolve(words.front());
    info.arguments.assign(words.begin() + 1, words.end());
    info.workingFolder = info.program.parent_path();
    int32_t pid = 0;
    try {
        pid = process::start(info);
    } catch (const runtime::Error&) {
        // ProcessID and MainWindow keep the caller's values on this path.
        return false;  // the caller logs the result
    }
    // The outputs are set only once the wait is over, so handlers that run during it still see the
    // old values.
    MainWindow = WaitForMainWindow(loop, pid);
    ProcessID = pid;
    constexpr int32_t kShowMaximized = 3;
    // Maximising is done by placing the window over the work area. Without a window or a known
    // work area this step is skipped, and the start still counts as successful.
    if (ShowState == kShowMaximized && MainWindow != 0) {
        auto& windows = extwin::system();
        if (auto area = windows.workArea()) {
            windows.move(MainWindow, area->x, area->y);
            windows.resize(MainWindow, area->width, area->height);
        }
    }
    return true;
}

}  // namespace

bool OpenProgram(event::EventLoop& loop, const std::string& CommandLine, int32_t ShowState,
                 int32_t& ProcessID, int32_t& MainWindow) {
    return openWords(loop, process::splitCommandLine(CommandLine), CommandLine, ShowState, ProcessID,
                     MainWindow);
}

bool OpenProgram(event::EventLoop& loop, const std::string& Program, const std::string& Arguments,
                 int32_t ShowState, int32_t& ProcessID, int32_t& MainWindow) {
    // The program goes in unsplit: "/opt/My App/run" with "-a b" gives three words, the path, "-a"
    // and "b".
    std::vector<std::string> words{Program};
    for (std::string& word : process::splitCommandLine(Arguments)) {
        words.push_back(std::move(word));
    }
    // The joined text serves the error box alone; the start uses the words.
    return openWords(loop, words, Arguments.empty() ? Program : Program + " " + Arguments, ShowState,
                     ProcessID, MainWindow);
}

}  // namespace core
