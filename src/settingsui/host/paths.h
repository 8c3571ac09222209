#pragma once

#include <optional>
#include <string>
#include <vector>

namespace settingsui {

// system.ini of the system folder (where the registry file lives).
std::string systemIniFile();
// The running program's own full path, as the shell entry names it.
std::string ownProgramPath();

// A drive's root: a mount point of the drives layer, "/" included, with or
// without its trailing "/".
bool isDriveRoot(const std::string& path);
// The path without one trailing "/" (a root stays as it is).
std::string withoutTrailingSlash(std::string path);

// A typed file extension as the list keeps it (blanks and one leading "."
// taken off, upper case), or nullopt with the reason when it is refused:
// empty, holding ":", "|" or a blank, or listed already (case ignored).
std::optional<std::string> acceptedExtension(const std::string& typed, const std::vector<std::string>& listed,
                                             std::string& refusal);
// `joined` (entries joined by ":") without the first entry equal to `entry`
// (case ignored) and one of its separators.
std::string removeExtensionEntry(const std::string& joined, const std::string& entry);

}  // namespace settingsui
