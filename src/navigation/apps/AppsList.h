#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navigation {

// apps.lst: one program a line, CR LF, five fields split at "|": the name
// shown, the command line (the entry's key), the tool bar's corner (0 top
// left, then clockwise to 3 bottom left), maximise and force maximise
// ("True"/"False").

// A line's five fields as stored.
struct ExtAppLine {
    std::string name;
    std::string commandLine;
    std::string barCorner;
    std::string maximise;
    std::string forceMaximise;
    bool operator==(const ExtAppLine&) const = default;
};

// How a program is started from its line: the corner when it is a number
// from 0 to 3, else 0; the flags as Booleans ("True"/"False" in any case, or
// a number), else False. Missing fields read as empty.
struct ExtAppStart {
    std::string name;
    std::string commandLine;
    int32_t barCorner = 0;
    bool maximise = false;
    bool forceMaximise = false;
};
ExtAppStart ExtAppStartOf(std::string_view line);

// The two rules a line is read by. The settings page's, strict: a line of
// exactly five fields whose name is not empty, else nullopt. The media
// library's application list's, tolerant: any line that is not empty,
// fields it lacks read as empty and fields after the fifth dropped.
std::optional<ExtAppLine> StrictAppLine(std::string_view line);
std::optional<ExtAppLine> TolerantAppLine(std::string_view line);

// The entries the settings page lists: the strict rule's lines, fields as
// stored, in file order. Lines past the record bound are skipped.
std::vector<ExtAppLine> ListedApps(std::string_view text);
// The entries the media library's application list shows: the tolerant
// rule's lines, in file order. Lines past the record bound are skipped.
std::vector<ExtAppLine> ToleratedApps(std::string_view text);

// The library row's tag: fields 1 to 4 joined by "|", which the activation
// splits again.
std::string AppRowTag(const ExtAppLine& app);

// The add's duplicate test: whether a non-empty line has this command line
// (a line with no second field compares its first).
bool HasAppCommandLine(std::string_view text, std::string_view commandLine);

// The line an added program gets: corner 0, and "True|True", "True|False"
// or "False|False" (force maximise only together with maximise).
std::string AddedAppLine(std::string_view name, std::string_view commandLine, bool maximise,
                         bool forceMaximise);

// The file's text after the page's removal: one CR LF line per entry, the
// corner as a whole number ("02" becomes "2"; not a number: 0), the flags as
// "True" or "False" (not a Boolean: False).
std::string AppsListText(const std::vector<ExtAppLine>& entries);

// The text with the corner of every line whose command line matches put in
// its third field; each line ends in CR LF. Lines of fewer than five fields
// are left as they stand.
std::string WithBarCorner(std::string_view text, std::string_view commandLine, int32_t corner);

// apps.lst of the program folder, an existing file whose name differs only
// in letter case included.
std::filesystem::path AppsListPath();

// The whole file; nullopt when it is missing or cannot be read.
std::optional<std::string> ReadAppsList(const std::filesystem::path& file);

// Appends one line (CR LF), creating the file; a last line left without its
// line end is ended first. False when it cannot be written.
bool AppendAppsLine(const std::filesystem::path& file, std::string_view line);

// Replaces the file with the entries. False when it cannot be written.
bool WriteAppsList(const std::filesystem::path& file, const std::vector<ExtAppLine>& entries);

// The tool bar's corner save: a missing file stays missing and saves
// nothing; a file that cannot be read or written is logged and left. False
// only in that last case; closing and swapping go on either way.
bool SaveBarCorner(const std::filesystem::path& file, std::string_view commandLine, int32_t corner);

}  // namespace navigation
