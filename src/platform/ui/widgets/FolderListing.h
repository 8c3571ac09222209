#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ui {

// One choice of a file picker's filter: "Programs (*.exe)" with its
// patterns ("*.exe", or several split at ';').
struct FileFilter {
    std::string text;
    std::vector<std::string> patterns;
};

// The pairs of "text|pattern|text|pattern"; a lone text with no pattern
// takes every file. Never empty: no filter gives "All files" (*).
std::vector<FileFilter> parseFileFilter(const std::string& filter);

// Whether a file matches one of the patterns, case ignored. "*.exe" also
// takes the files the system may run (an execute bit), as programs have no
// such ending here.
bool matchesFilter(const std::filesystem::path& file, const std::vector<std::string>& patterns);

struct FolderEntry {
    enum class Kind { Folder, LinkedFolder, File } kind;
    std::string name;
    friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

// A folder's entries for a picker: folders first, then (unless
// `foldersOnly`) the files that match `patterns`, each group sorted by name
// with case ignored. Links to folders are listed apart, to be shown but not
// followed; hidden entries (a leading dot) are left out. An unreadable
// folder lists nothing.
std::vector<FolderEntry> listFolder(const std::filesystem::path& folder,
                                    const std::vector<std::string>& patterns, bool foldersOnly);

}  // namespace ui
