/*
 * Marks applications in the list as running by looking for their command line among the launched
 * programs.
 */
#include "library/appslist.h"

namespace library {

bool isAppRunning(std::string_view commandLine, const std::vector<core::ExtAppInfo>& launched) noexcept {
    for (const core::ExtAppInfo& app : launched) {
        // An exact comparison: letter case and blanks count.
        if (app.CommandLine == commandLine) {
            return true;
        }
    }
    return false;
}

std::string appRowText(const navigation::ExtAppLine& app, bool running) {
    return running ? "LOADED: " + app.name : app.name;
}

}  // namespace library
