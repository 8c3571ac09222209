/*
 * Reads and edits the list of external programs, a text with one record per line: name, command
 * line, bar corner, maximise and force maximise, parted by "|". The functions on text do the
 * parsing and rewriting without touching a file; those at the end apply them to a file, with
 * changes going through profile::updateLocked. Reading comes in a strict and a tolerant form,
 * which share one loop and differ only in the rule applied to a line.
 */
#include "navigation/apps/AppsList.h"

#include <cmath>
#include <utility>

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

// Lets a short line be read as if its missing fields were empty.
std::string_view fieldOr(const std::vector<std::string_view>& fields, size_t i) {
    return i < fields.size() ? fields[i] : std::string_view{};
}

// Rounds halves to the even neighbour: "2.5" gives 2 and "3.5" gives 4. The range is checked
// before the cast, which would be undefined outside it, and the negated test also turns away a
// NaN.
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

// Text that cannot be read as a boolean counts as false.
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

ExtAppLine appLineOf(const std::vector<std::string_view>& f) {
    return {std::string(fieldOr(f, 0)), std::string(fieldOr(f, 1)), std::string(fieldOr(f, 2)),
            std::string(fieldOr(f, 3)), std::string(fieldOr(f, 4))};
}

// Keeps the order of the lines and any duplicates; a line that is no record, or that the rule
// refuses, is left out.
std::vector<ExtAppLine> appsOf(std::string_view text, std::optional<ExtAppLine> (*rule)(std::string_view)) {
    std::vector<ExtAppLine> apps;
    core::TextLines lines(text);
    while (auto line = lines.next()) {
        if (!core::isRecordLine(*line)) {
            continue;
        }
        if (auto app = rule(*line)) {
            apps.push_back(std::move(*app));
        }
    }
    return apps;
}

}  // namespace

ExtAppStart ExtAppStartOf(std::string_view line) {
    const ExtAppLine fields = appLineOf(recordFields(line));
    ExtAppStart start;
    start.name = fields.name;
    start.commandLine = fields.commandLine;
    const std::optional<int32_t> corner = wholeNumber(fields.barCorner);
    // Only corners 0 to 3 are accepted: "2" stays 2, while "7", "-1" and unreadable text become 0.
    start.barCorner = corner && *corner >= 0 && *corner <= 3 ? *corner : 0;
    start.maximise = flag(fields.maximise);
    start.forceMaximise = flag(fields.forceMaximise);
    return start;
}

std::optional<ExtAppLine> StrictAppLine(std::string_view line) {
    const auto f = recordFields(line);
    // Exactly five fields and a name are required; the other four may be empty. A line with extra
    // fields splits into six and is refused here.
    if (f.size() != 5 || f[0].empty()) {
        return std::nullopt;
    }
    return appLineOf(f);
}

// Refuses only an empty line. "calc" alone gives an entry named "calc" whose other fields are
// empty.
std::optional<ExtAppLine> TolerantAppLine(std::string_view line) {
    if (line.empty()) {
        return std::nullopt;
    }
    return appLineOf(recordFields(line));
}

std::vector<ExtAppLine> ListedApps(std::string_view text) {
    return appsOf(text, StrictAppLine);
}

std::vector<ExtAppLine> ToleratedApps(std::string_view text) {
    return appsOf(text, TolerantAppLine);
}

// The name is left out and the fields keep their text as read, without conversion:
// "calc.exe|0|True|False".
std::string AppRowTag(const ExtAppLine& app) {
    std::string tag(app.commandLine);
    tag.append("|").append(app.barCorner).append("|").append(app.maximise);
    tag.append("|").append(app.forceMaximise);
    return tag;
}

bool HasAppCommandLine(std::string_view text, std::string_view commandLine) {
    core::TextLines lines(text);
    while (auto line = lines.next()) {
        if (line->empty() || !core::isRecordLine(*line)) {
            continue;
        }
        const auto f = recordFields(*line);
        // A line without a command line is known by its name, so "calc" alone is found when "calc"
        // is sought. The comparison is exact, letter case included.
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
    // Forcing is written as True only together with maximise; a new entry starts with corner 0.
    line.append("|").append(trueFalse(maximise && forceMaximise));
    return line;
}

// Brings values to one form on the way out: a corner of "2.0" is written as 2 and an unreadable
// one as 0. The range 0 to 3 is not applied here, only in ExtAppStartOf.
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
        // With corner 2, "Calc|calc.exe|0|True|False" becomes "Calc|calc.exe|2|True|False". Each
        // line with this command line is changed, not just the first; lines that do not match keep
        // their text, though their ends become CR LF.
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
    // Overlong lines are only logged; the caller still gets the text unchanged, or no value when
    // the read gave none.
    if (text) {
        core::LogLongRecordLines(*text, file.string());
    }
    return text;
}

bool AppendAppsLine(const std::filesystem::path& file, std::string_view line) {
    // The line is added to the text handed to the callback, not to a copy read earlier, which
    // could lack another writer's change.
    return profile::updateLocked(
        file, [&](std::string text) { return core::withLineAppended(std::move(text), line); });
}

bool WriteAppsList(const std::filesystem::path& file, const std::vector<ExtAppLine>& entries) {
    const std::string text = AppsListText(entries);
    // The current text is ignored: the given entries replace the whole list, so comments or other
    // lines in the file do not survive.
    return profile::updateLocked(file, [&](const std::string&) { return text; });
}

bool SaveBarCorner(const std::filesystem::path& file, std::string_view commandLine, int32_t corner) {
    std::error_code ec;
    // With no list there is no corner to keep, which counts as success and avoids an update of a
    // missing file. The error_code form does not throw; a failed check is treated like a missing
    // file.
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
