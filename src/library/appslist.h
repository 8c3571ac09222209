#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"
#include "navigation/apps/AppsList.h"

namespace library {

// The application list (Mode 5): apps.lst of the program folder read by
// its tolerant rule (navigation::ToleratedApps), one row an application,
// tagged with navigation::AppRowTag.

inline constexpr std::string_view kAppsHeading = "External Applications";
inline constexpr std::string_view kNoAppsNotice = "You have no applications configured";

// Whether a launched program has exactly this command line.
bool isAppRunning(std::string_view commandLine, const std::vector<core::ExtAppInfo>& launched) noexcept;

// The row's first text: "LOADED: " and the name while it runs, else the name.
std::string appRowText(const navigation::ExtAppLine& app, bool running);

}  // namespace library
