#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dxamp {

struct CommandLine {
    // Empty: the folder of the executable.
    std::filesystem::path programFolder;
    // libmpv's audio output ("null" for tests); empty: libmpv's choice.
    std::string audioOutput;
    // Files of "/ADD <path>", in order; the path is taken as it is, whatever it starts with.
    std::vector<std::string> addFiles;
};

// dxamp [--program-folder DIR] [--ao NAME] [/ADD path]...
// nullopt with `error` set when the command line is not understood.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error);

}  // namespace dxamp
