#pragma once

#include <string>
#include <string_view>

namespace runtime {
class Date;
}

namespace settingsui::sync {

// The path with a trailing "/" added when it has none.
std::string makePath(std::string path);

// "backup_ddmmyyyy_hhmmss/" for the run's start time.
std::string backupFolderName(const runtime::Date& start);

// The destination folder that mirrors `current` (a folder of the source
// tree ending in "/"): the destination, one "/", and what follows the
// source's own path, ending in "/".
std::string targetFolder(const std::string& dest, const std::string& source, const std::string& current);

// Names a run neither counts, copies nor walks, in any letter case.
bool isSkippedName(std::string_view name);

// True when a destination cannot take a run: empty, not a folder, or the
// source itself or a folder below it (whole names compared after links
// are resolved), which a walk would copy into itself.
bool destinationRefused(const std::string& source, const std::string& dest);

}  // namespace settingsui::sync
