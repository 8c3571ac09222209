#include "library/appslist.h"

#include <algorithm>
#include <array>

#include "core/app.h"
#include "core/recordlines.h"
#include "core/textlines.h"
#include "platform/profile/ProfileFile.h"

namespace library {

std::optional<AppsListEntry> parseAppsLine(std::string_view line) {
    if (line.empty()) {
        return std::nullopt;
    }
    // One part more than the five fields, so the fifth ends at its "|".
    std::array<std::string_view, 5> fields{};
    const auto parts = core::splitFields(line, '|', fields.size() + 1);
    std::copy_n(parts.begin(), std::min(parts.size(), fields.size()), fields.begin());
    AppsListEntry entry;
    entry.name = fields[0];
    entry.commandLine = fields[1];
    entry.tag.append(fields[1])
        .append("|")
        .append(fields[2])
        .append("|")
        .append(fields[3])
        .append("|")
        .append(fields[4]);
    return entry;
}

bool isAppRunning(std::string_view commandLine, const std::vector<core::ExtAppInfo>& launched) noexcept {
    for (const core::ExtAppInfo& app : launched) {
        if (app.CommandLine == commandLine) {
            return true;
        }
    }
    return false;
}

std::string appRowText(const AppsListEntry& entry, bool running) {
    return running ? "LOADED: " + entry.name : entry.name;
}

std::string appsListPath() {
    return core::appFile("apps.lst");
}

std::optional<std::vector<AppsListEntry>> readAppsList(const std::string& path) {
    const std::optional<std::string> text = profile::readFileText(path);
    if (!text) {
        return std::nullopt;
    }
    core::LogLongRecordLines(*text, path);
    std::vector<AppsListEntry> entries;
    core::TextLines walk(*text);
    while (auto line = walk.next()) {
        if (!core::isRecordLine(*line)) {
            continue;
        }
        if (auto entry = parseAppsLine(*line)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

}  // namespace library
