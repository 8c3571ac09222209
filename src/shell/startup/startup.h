#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "shell/FormSet.h"

namespace event {
class EventLoop;
}

namespace shell {

struct Options {
    // The program folder; empty: the folder of the executable.
    std::filesystem::path programFolder;
    // Where the registry file lives; empty: the program folder.
    std::filesystem::path systemFolder;
    bool headless = false;
    // Called once the start-up is over and the screen painted (the main
    // menu on a normal start), with the program's loop.
    std::function<void(event::EventLoop&)> onStarted;
};

// Reads the command line. nullopt with `error` set when it is not understood.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error);

// The front end's run: the program folder and the registry, the machine's
// services, the screen, the forms; the start-up form's load runs the start
// and the loop runs until the last form has gone. `screens` makes the
// screens other parts of the program provide. Returns the exit code.
int RunFrontEnd(const Options& options, const ScreenFactories& screens = {});

}  // namespace shell
