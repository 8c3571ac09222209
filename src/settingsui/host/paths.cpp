/*
 * Works on paths and file extensions given as plain strings, and keeps no state of its own. Path
 * comparisons go through withoutTrailingSlash on both sides, so a trailing "/" makes no
 * difference. acceptedExtension normalises and checks typed text, while removeExtensionEntry edits
 * a ":"-joined list in one scan.
 */
#include "settingsui/host/paths.h"

#include <filesystem>

#include "platform/drives/Drives.h"
#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Convert.h"

namespace settingsui {

namespace fs = std::filesystem;

std::string systemIniFile() {
    return (registry::systemRegistry().file().parent_path() / "system.ini").string();
}

std::string ownProgramPath() {
    return process::executablePath().string();
}

std::string withoutTrailingSlash(std::string path) {
    if (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// An empty path matches no drive, because drives with an empty root are skipped before the
// comparison.
bool isDriveRoot(const std::string& path) {
    const std::string p = withoutTrailingSlash(path);
    if (p == "/") {
        return true;
    }
    for (const drives::DriveInfo& drive : drives::system().list()) {
        if (!drive.root.empty() && withoutTrailingSlash(drive.root) == p) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> acceptedExtension(const std::string& typed, const std::vector<std::string>& listed,
                                             std::string& refusal) {
    // Blanks go before the dot does, so " .mp3 " ends as "MP3".
    std::string e(runtime::trimBlanks(typed));
    if (!e.empty() && e.front() == '.') {
        e.erase(0, 1);
    }
    if (e.empty()) {
        refusal = "it is empty";
        return std::nullopt;
    }
    // A ":" inside an entry would split it in two in the joined list.
    if (e.find_first_of(":| \t") != std::string::npos) {
        refusal = "it holds \":\", \"|\" or a blank";
        return std::nullopt;
    }
    for (const std::string& l : listed) {
        if (runtime::equalsIgnoreCase(l, e)) {
            refusal = "it is listed already";
            return std::nullopt;
        }
    }
    return runtime::toUpperAscii(e);
}

std::string removeExtensionEntry(const std::string& joined, const std::string& entry) {
    size_t start = 0;
    while (start <= joined.size()) {
        size_t end = joined.find(':', start);
        if (end == std::string::npos) {
            end = joined.size();
        }
        if (runtime::equalsIgnoreCase(joined.substr(start, end - start), entry)) {
            // From "MP3:WAV:OGG", removing "wav" drops the separator after it, and removing "OGG",
            // the last entry, drops the one before it.
            if (end < joined.size()) {
                return joined.substr(0, start) + joined.substr(end + 1);
            }
            return joined.substr(0, start == 0 ? 0 : start - 1);
        }
        start = end + 1;
    }
    return joined;
}

}  // namespace settingsui
