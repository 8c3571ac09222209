#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace profile {

// The file a name refers to: the path itself when it exists, else the entry
// of its folder whose name differs only in letter case ("Settings.ini" for
// "settings.ini"), else the path unchanged.
std::filesystem::path resolveFileName(const std::filesystem::path& path);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> readFileText(const std::filesystem::path& path);
// The file's first `maxBytes` bytes at most, or nullopt when it cannot be read.
std::optional<std::string> readFileText(const std::filesystem::path& path, size_t maxBytes);

// Replaces the file's content so that a reader or a power cut sees either
// the old file or the new one, never a torn one: a temporary file in the
// same folder, flushed to the disk, renamed over the target. A symbolic link
// stays: the file it leads to is replaced. The file keeps its mode, and its
// owner where we may give it away. Throws runtime::Error naming the
// failing call.
void replaceFileAtomically(const std::filesystem::path& path, std::string_view content);

// replaceFileAtomically with the bytes of the file `from`: a copy that no
// reader or power cut sees half made. Throws runtime::Error naming the
// failing call, the open of `from` included.
void copyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& path);

// Replaces the file's text with change(text) while holding the lock that
// keeps writers in other processes apart; a missing file reads as "". Writes
// nothing when the text stays the same, so a missing file stays missing.
// Returns false when the file exists but cannot be read, or cannot be
// written. The first write of a file in a process first removes the
// temporaries a write cut off (a power cut, a kill) left beside it.
bool updateLocked(const std::filesystem::path& file, const std::function<std::string(std::string)>& change);

// The profile string read: the key's value cut to bufferSize - 1
// characters, or `fallback` when the file, section or key is missing.
std::string getProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view fallback, size_t bufferSize);

// The profile string write: sets the key (nullopt removes it), creating the
// file and the section when missing. Line breaks in the value become blanks
// so a value can never add lines of its own. Writers in other processes are
// kept apart by a lock on the folder. Returns false when the file could not
// be written.
bool writeProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value);

}  // namespace profile
