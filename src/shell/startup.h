#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace shell {

struct Options {
    // The program folder; empty: the folder of the executable.
    std::filesystem::path programFolder;
    bool headless = false;
};

// Reads the command line. nullopt with `error` set when it is not understood.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error);

// Writes the default files that the program folder lacks: settings.ini,
// kb.ini, winamp.ini and debug.log (with its header).
void WriteMissingDefaultFiles();

// The front end's start: program folder, default files, settings, key maps.
// Returns the process exit code.
int RunFrontEnd(const Options& options);

}  // namespace shell
