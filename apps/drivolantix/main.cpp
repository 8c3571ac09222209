#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/formnames.h"
#include "navigation/toolbar/ToolbarLauncher.h"
#include "platform/event/EventLoop.h"
#include "platform/process/Process.h"
#include "platform/ui/Desktop.h"
#include "programscreens.h"
#include "radio/xm/XMChannelTable.h"
#include "shell/startup/startup.h"

namespace {

// The last word on an error nothing else trapped: on the error output and,
// when the program folder already keeps one, in its debug.log.
int reportEscaped(const shell::Options& options, const std::string& what) {
    std::fprintf(stderr, "drivolantix: ended by an error: %s\n", what.c_str());
    std::error_code ec;
    const std::filesystem::path folder =
        options.programFolder.empty() ? process::executableFolder() : options.programFolder;
    if (std::filesystem::exists(folder / "debug.log", ec)) {
        core::setAppPath(std::filesystem::absolute(folder, ec));
        core::WriteDebugLog("The program ended on an error: " + what);
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = shell::parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr,
                     "drivolantix: %s\n"
                     "usage: drivolantix [--program-folder DIR] [--system-folder DIR] [--headless]\n",
                     error.c_str());
        return 2;
    }
    // The XM channel table is there for the whole run, filled while the XM
    // control is loaded.
    radio::xm::XMChannelTable xmChannels;
    runtime::Installed<shell::XMChannelInfo>::Scope xmChannelsInstalled(xmChannels);
    navigation::ToolbarLauncher launcher;
    runtime::Installed<shell::ExtAppLauncher>::Scope launcherInstalled(launcher);
    event::setEscapedErrorLog([](const std::string& line) { core::WriteDebugLog(line); });
    try {
        return shell::RunFrontEnd(*options, frontend::ProgramScreens());
    } catch (const std::exception& e) {
        return reportEscaped(*options, e.what());
    } catch (...) {
        return reportEscaped(*options, "unknown error");
    }
}
