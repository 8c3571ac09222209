#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"

namespace library {

// The application list (Mode 5) of apps.lst in the program folder: one
// application a line, fields split at "|": 0 the name shown, 1 the command
// line, 2 the tool-bar corner, 3 and 4 two flags for the launcher.

inline constexpr std::string_view kAppsHeading = "External Applications";
inline constexpr std::string_view kNoAppsNotice = "You have no applications configured";

struct AppsListEntry {
    std::string name;         // field 0
    std::string commandLine;  // field 1
    // Fields 1 to 4 joined by "|": the row's tag, which the activation
    // splits again. A field the line lacks is empty; fields after 4 are
    // dropped.
    std::string tag;
};

// One line of apps.lst; nullopt for an empty line, which is skipped.
std::optional<AppsListEntry> parseAppsLine(std::string_view line);

// Whether a launched program has exactly this command line.
bool isAppRunning(std::string_view commandLine, const std::vector<core::ExtAppInfo>& launched) noexcept;

// The row's first text: "LOADED: " and the name while it runs, else the name.
std::string appRowText(const AppsListEntry& entry, bool running);

// apps.lst of the program folder, an existing file whose name differs only
// in letter case included.
std::string appsListPath();

// The entries of the file's lines, in order; nullopt when the file cannot
// be read (the list then stays as the caller left it).
std::optional<std::vector<AppsListEntry>> readAppsList(const std::string& path);

}  // namespace library
