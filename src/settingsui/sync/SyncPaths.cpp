// Path texts of a synchronisation run.
#include "settingsui/sync/SyncPaths.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/diskfunctions.h"
#include "platform/runtime/Date.h"

namespace settingsui::sync {

// An empty path becomes "/".
std::string makePath(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

// A start on 3 February 2024 at 10:15:00 gives "backup_03022024_101500/". That is 23 characters
// and the terminator, well within the buffer.
std::string backupFolderName(const runtime::Date& start) {
    const runtime::DateParts p = start.parts();
    char text[40];
    std::snprintf(text, sizeof text, "backup_%02d%02d%04d_%02d%02d%02d/", p.day, p.month, p.year, p.hour,
                  p.minute, p.second);
    return text;
}

// The source is cut off by length and not compared, so current must begin with it. With source
// "/usb", destination "/media" and current "/usb/a/", the rest "/a/" becomes "a/" and the result
// is "/media/a/"; for the source folder itself it is "/media/".
std::string targetFolder(const std::string& dest, const std::string& source, const std::string& current) {
    std::string rest = current.size() > source.size() ? current.substr(source.size()) : std::string();
    // One separator between the two halves, whichever side brought one.
    while (!rest.empty() && rest.front() == '/') {
        rest.erase(0, 1);
    }
    return makePath(makePath(dest) + rest);
}

bool isSkippedName(std::string_view name) {
    // Entries must be in upper case, because only the name being tested is converted.
    static constexpr std::string_view kSkipped[] = {"RECYCLER", "SYSTEM VOLUME INFORMATION", "THUMBS.DB",
                                                    "DESKTOP.INI"};
    for (std::string_view s : kSkipped) {
        // Equal lengths keep name[i] within range in the loop below.
        if (s.size() == name.size()) {
            bool same = true;
            for (size_t i = 0; i < s.size() && same; ++i) {
                same = std::toupper(static_cast<unsigned char>(name[i])) == s[i];
            }
            if (same) {
                return true;
            }
        }
    }
    return name == "." || name == "..";
}

bool destinationRefused(const std::string& source, const std::string& dest) {
    if (dest.empty() || !core::FolderExists(dest)) {
        return true;
    }
    std::error_code ec;
    const std::filesystem::path s = std::filesystem::weakly_canonical(source, ec);
    if (ec) {
        return false;  // no source to walk: the run finds nothing
    }
    // Unlike the source, the destination must resolve completely; a failure refuses it. Source
    // "/data" with destination "/data/copy" is refused, the reverse is not.
    const std::filesystem::path d = std::filesystem::canonical(dest, ec);
    return ec || core::PathIsWithin(d.string(), s.string());
}

}  // namespace settingsui::sync
