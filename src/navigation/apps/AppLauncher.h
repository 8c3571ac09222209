#pragma once

#include <cstdint>
#include <string>

#include "shell/screens/ExtAppLauncher.h"

namespace event {
class EventLoop;
}

namespace navigation {

// Starts the program of the command line (maximised when Maximise), appends
// its record to LaunchedApps (ForceMaximise kept as its Maximize, the corner
// as given), logs the start and lays the tool bar over it through
// `tools`. 1 when the program was started, 0 otherwise; any other error
// goes to the fatal report.
int32_t ExecCmd(event::EventLoop& loop, shell::ExtAppLauncher& tools, const std::string& CommandLine,
                int32_t BarCorner, bool Maximise, bool ForceMaximise);

// The screens' launcher. The tool bar is the base class's until a launcher
// with one is derived from this.
class AppLauncher : public shell::ExtAppLauncher {
public:
    explicit AppLauncher(event::EventLoop& loop) : loop_(&loop) {}

    bool ExecCmd(const std::string& CommandLine, int32_t BarCorner, bool Maximized, bool Maximize) override {
        return navigation::ExecCmd(loop(), *this, CommandLine, BarCorner, Maximized, Maximize) == 1;
    }

protected:
    // For a launcher made before the loop it will run on.
    AppLauncher() = default;
    // The loop the start's waits run on.
    virtual event::EventLoop& loop() { return *loop_; }

private:
    event::EventLoop* loop_ = nullptr;
};

}  // namespace navigation
