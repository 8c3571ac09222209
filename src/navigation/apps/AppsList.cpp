#include "navigation/apps/AppsList.h"

#include <cmath>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/recordlines.h"
#include "core/textlines.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"

namespace navigation {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
const runtime::NumberStyle kPoint{};

std::string_view fieldOr(const std::vector<std::string_view>& fields, size_t i) {
    return i < fields.size() ? fields[i] : std::string_view{};
}

std::optional<int32_t> wholeNumber(std::string_view text) {
    const std::optional<double> value = runtime::parseNumber(text, kPoint);
    if (!value) {
        return std::nullopt;
    }
    const double whole = runtime::roundHalfEven(*value);
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) {
        return std::nullopt;
    }
    return static_cast<int32_t>(whole);
}

bool flag(std::string_view text) {
    return runtime::parseBoolean(text, kPoint).value_or(false);
}

std::string_view trueFalse(bool value) {
    return value ? "True" : "False";
}

// A line's fields; one more than a record has, so a line with extra fields
// still shows as one.
std::vector<std::string_view> recordFields(std::string_view line) {
    return core::splitFields(line, '|', 6);
}

}  // namespace

ExtAppStart ExtAppStartOf(std::string_view line) {
    const auto f = recordFields(line);
    ExtAppStart start;
    start.name = fieldOr(f, 0);
    start.commandLine = fieldOr(f, 1);
    const std::optional<int32_t> corner = wholeNumber(fieldOr(f, 2));
    start.barCorner = corner && *corner >= 0 && *corner <= 3 ? *corner : 0;
    start.maximise = flag(fieldOr(f, 3));
    start.forceMaximise = flag(fieldOr(f, 4));
    return start;
}

std::vector<ExtAppLine> ListedApps(std::string_view text) {
    std::vector<ExtAppLine> listed;
    core::TextLines lines(text);
    while (auto line = lines.next()) {
        if (!core::isRecordLine(*line)) {
            continue;
        }
        const auto f = recordFields(*line);
        if (f.size() == 5 && !f[0].empty()) {
            listed.push_back({std::string(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[3]),
                              std::string(f[4])});
        }
    }
    return listed;
}

bool HasAppCommandLine(std::string_view text, std::string_view commandLine) {
    core::TextLines lines(text);
    while (auto line = lines.next()) {
        if (line->empty() || !core::isRecordLine(*line)) {
            continue;
        }
        const auto f = recordFields(*line);
        const std::string_view key = f.size() > 1 && !f[1].empty() ? f[1] : f[0];
        if (key == commandLine) {
            return true;
        }
    }
    return false;
}

std::string AddedAppLine(std::string_view name, std::string_view commandLine, bool maximise,
                         bool forceMaximise) {
    std::string line(name);
    line.append("|").append(commandLine).append("|0|").append(trueFalse(maximise));
    line.append("|").append(trueFalse(maximise && forceMaximise));
    return line;
}

std::string AppsListText(const std::vector<ExtAppLine>& entries) {
    std::string text;
    for (const ExtAppLine& e : entries) {
        text.append(e.name).append("|").append(e.commandLine).append("|");
        text.append(std::to_string(wholeNumber(e.barCorner).value_or(0))).append("|");
        text.append(trueFalse(flag(e.maximise))).append("|").append(trueFalse(flag(e.forceMaximise)));
        text.append(kLineEnd);
    }
    return text;
}

std::string WithBarCorner(std::string_view text, std::string_view commandLine, int32_t corner) {
    std::string out;
    out.reserve(text.size() + 16);
    core::TextLines lines(text);
    while (auto line = lines.next()) {
        const auto f = core::isRecordLine(*line) ? recordFields(*line) : std::vector<std::string_view>{};
        if (f.size() >= 5 && f[1] == commandLine) {
            out.append(f[0]).append("|").append(f[1]).append("|").append(std::to_string(corner));
            out.append("|").append(f[3]).append("|").append(f[4]);
        } else {
            out.append(*line);
        }
        out.append(kLineEnd);
    }
    return out;
}

std::filesystem::path AppsListPath() {
    return core::appFile("apps.lst");
}

std::optional<std::string> ReadAppsList(const std::filesystem::path& file) {
    std::optional<std::string> text = profile::readFileText(file);
    if (text) {
        core::LogLongRecordLines(*text, file.string());
    }
    return text;
}

bool AppendAppsLine(const std::filesystem::path& file, std::string_view line) {
    return profile::updateLocked(
        file, [&](std::string text) { return core::withLineAppended(std::move(text), line); });
}

bool WriteAppsList(const std::filesystem::path& file, const std::vector<ExtAppLine>& entries) {
    const std::string text = AppsListText(entries);
    return profile::updateLocked(file, [&](const std::string&) { return text; });
}

bool SaveBarCorner(const std::filesystem::path& file, std::string_view commandLine, int32_t corner) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return true;
    }
    const bool saved = profile::updateLocked(
        file, [&](const std::string& text) { return WithBarCorner(text, commandLine, corner); });
    if (!saved) {
        core::WriteDebugLog("Could not save the tool bar corner to " + file.string());
    }
    return saved;
}

}  // namespace navigation
