#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/UniqueFd.h"
#include "platform/runtime/Date.h"

namespace mediadb {

// One media file found by the folder scan.
struct FileEntry {
    std::string relativePath;  // the path with the media folder removed, not yet fixed up
    runtime::Date stamp;       // last-write time in UTC, whole seconds
    int16_t mediaType;         // a DbMediaType code
};

// The text before the first NUL; the argument is cut there as well.
std::string& TrimNulls(std::string& text);

// Media type code by the upper-cased extension against the extension lists
// (upper case, no dot; audio first): Audio, Video, PlayList for ".M3U",
// else None, as a DbMediaType code.
int16_t GetMediaType(std::string_view path, const std::vector<std::string>& audioExt,
                     const std::vector<std::string>& videoExt);

// Blanks removed at both ends, then every apostrophe made a double quote:
// the stored form of a tag text (title, artist, album, genre). Never for
// paths: a Linux file name may hold a double quote or begin with a blank.
std::string FixQuotes(std::string_view text);

// The path as the database keeps it (Path, and ParentDir from it): the
// media folder text removed from its start, the rest exactly as the file
// system names it.
std::string RelativePath(std::string_view path, std::string_view mediaDir);

// The folder part of a stored path: up to and including its last "/".
std::string ParentDirOf(std::string_view storedPath);

// A file's last-write time (UTC seconds and nanoseconds since 1970) as the
// date both programs store, and the updater's text of it ("7/4/2005 13:5:9").
runtime::Date FileDate(int64_t seconds, int64_t nanoseconds);
std::string TimeText(runtime::Date date);

// The recursive walk of the media folder for a database pass.
class FolderScan {
public:
    FolderScan(std::string mediaDir, std::vector<std::string> audioExt, std::vector<std::string> videoExt,
               std::vector<FileEntry>& fileList);

    // Appends the media files of `folder` (ending in "/") and of every folder
    // below it, depth first in the order the file system gives. Links to
    // folders are not followed. Returns false when the folder cannot be
    // listed; throws runtime::Error when reading a listed folder fails.
    bool dirlist(const std::string& folder);

    // Whether the last folder listed by the outermost call had no entries.
    bool rootWasEmpty() const noexcept { return rootEmpty_; }

private:
    // Lists the folder open at `fd` (empty when it could not be opened).
    bool list(io::UniqueFd fd, const std::string& folder, int depth);

    std::string mediaDir_;
    std::vector<std::string> audioExt_;
    std::vector<std::string> videoExt_;
    std::vector<FileEntry>& fileList_;
    bool rootEmpty_ = false;
};

}  // namespace mediadb
