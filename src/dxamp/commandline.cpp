/*
 * Turns the argument array into a CommandLine, one pass from left to right. A non-empty error text
 * is the sign of failure, and the first one ends the pass.
 */
#include "dxamp/commandline.h"

#include <strings.h>

namespace dxamp {

namespace {

// "--name value" or "--name=value"; false when `arg` is not that option.
bool takeOption(const std::string& name, int argc, const char* const* argv, int& i, std::string& value,
                std::string& error) {
    const std::string arg = argv[i];
    if (arg == name) {
        // Returns true although no value was found: the option was recognised, and the caller must
        // see this error rather than "unknown argument".
        if (i + 1 >= argc) {
            error = name + " needs a value";
            return true;
        }
        // Moves the caller's index too, so the value is not read again as an argument.
        value = argv[++i];
        return true;
    }
    // "--ao=null" gives "null"; "--ao=" gives an empty value.
    if (arg.rfind(name + "=", 0) == 0) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

}  // namespace

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    CommandLine out;
    error.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (::strcasecmp(arg.c_str(), "/ADD") == 0) {
            if (i + 1 >= argc) {
                error = "/ADD needs a file";
                return std::nullopt;
            }
            out.addFiles.push_back(argv[++i]);
        } else if (takeOption("--program-folder", argc, argv, i, value, error)) {
            // A repeated option replaces the earlier value, while /ADD files add up.
            out.programFolder = value;
        } else if (takeOption("--ao", argc, argv, i, value, error)) {
            out.audioOutput = value;
        } else {
            error = "unknown argument: " + arg;
        }
        if (!error.empty()) {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace dxamp
