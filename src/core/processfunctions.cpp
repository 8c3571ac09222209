/*
 * Looks for a running program by name in the process list, and holds two small helpers.
 */
#include "core/processfunctions.h"

#include <filesystem>

#include "platform/process/Process.h"
#include "platform/runtime/Convert.h"

namespace core {

bool IsProcessRunning(const std::string& executableName, int32_t excludePid) {
    if (GetPlatformId() != 2) {
        return false;
    }
    std::string wanted = runtime::toLowerAscii(executableName);
    // "drivolantix.exe" becomes "drivolantix"; a name that is just ".exe" is kept whole.
    if (wanted.size() > 4 && wanted.compare(wanted.size() - 4, 4, ".exe") == 0) {
        wanted.resize(wanted.size() - 4);
    }
    for (const auto& p : process::listProcesses()) {
        if (p.pid == excludePid || p.executable.empty()) {
            continue;
        }
        // The file name, not the whole path: the program's folder is
        // usually named after it too.
        const std::string file = runtime::toLowerAscii(p.name);
        // A match anywhere in the name counts, so a short name also finds longer ones that contain
        // it.
        if (file.find(wanted) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int32_t GetPlatformId() {
    return 2;
}

// Returns a shortened copy and leaves the argument as it was.
std::string TrimLastChar(std::string& text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

}  // namespace core
