#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace io {

// A file's last-write time, to the nanosecond the file system keeps.
struct FileTime {
    int64_t seconds = 0;
    int32_t nanoseconds = 0;
    friend bool operator==(const FileTime&, const FileTime&) = default;
};

// One entry of a folder listing. Links are looked through to what they
// name and marked, so that walkers can leave them alone.
struct FolderEntry {
    std::string name;
    bool isFolder = false;
    bool isLinkToFolder = false;
    bool isLinkToFile = false;
    uint64_t size = 0;
    FileTime lastWrite;
};

// True when `name` matches `pattern` ("*" any run, "?" one byte), letters
// compared without case (ASCII).
bool wildcardMatch(std::string_view pattern, std::string_view name);

// The entries of a folder whose names match `pattern`, without "." and "..",
// in the order the system gives; nullopt when the folder cannot be listed.
// A link to a folder counts as neither file nor folder: isLinkToFolder.
std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder, std::string_view pattern = "*");

// True when the folder holds an entry matching `pattern`.
bool folderHolds(const std::string& folder, std::string_view pattern);

// The last-write time of a file (links followed); nullopt when missing.
std::optional<FileTime> lastWriteTime(const std::string& path);

// The coarsest step, in seconds, in which the file system holding `path`
// keeps last-write times: 2 for FAT, else 1.
int timeResolution(const std::string& path);

// Equal last-write times at the coarser resolution of the two sides.
bool sameWriteTime(FileTime a, FileTime b, int resolutionSeconds);

enum class CopyMode {
    NeverOverwrite,  // fails when the target exists
    Replace,         // written under a temporary name beside it, then renamed
};

// Copies a file's bytes and gives the copy the source's last-write time.
// No half file is ever left under the target's name. A source that is a
// link is refused. Returns success.
bool copyFile(const std::string& from, const std::string& to, CopyMode mode);

// Writes `contents` into a new file (mode 0600) that must not be there yet,
// so that a file or link someone planted under the name is never written
// through. Returns success; a half-written file does not stay.
bool writeNewFile(const std::string& path, std::string_view contents);

// Moves a file (a rename; a copy and a delete across file systems).
bool moveFile(const std::string& from, const std::string& to);

// Bytes free to this user on the file system holding an existing path.
std::optional<uint64_t> freeBytes(const std::string& path);

}  // namespace io
