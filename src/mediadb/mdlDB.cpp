/*
 * Walks the media folder, gathers an entry for each file that counts as media, and holds the text
 * and date conversions around it. dirlist opens the top folder and passes it to list, which calls
 * itself for subfolders and appends to the caller's vector; the scan keeps a reference to that
 * vector, which must outlive it. A file is judged by its name first, then by its state on disk,
 * and only then are its stored path and stamp made.
 */
#include "mediadb/mdlDB.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "mediadb/mediatype.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "tagreader/AnsiText.h"

namespace mediadb {

namespace {

using tagreader::charCount;
using tagreader::trimSpaces;

struct DirCloser {
    void operator()(DIR* d) const noexcept { ::closedir(d); }
};

}  // namespace

std::string& TrimNulls(std::string& text) {
    size_t z = text.find('\0');
    if (z != std::string::npos) {
        text.resize(z);
    }
    return text;
}

int16_t GetMediaType(std::string_view path, const std::vector<std::string>& audioExt,
                     const std::vector<std::string>& videoExt) {
    if (charCount(path) < 4) {
        return code(DbMediaType::None);
    }
    size_t dot = path.rfind('.');
    // The last dot of the whole path counts: "Rock/Song.mp3" gives ".MP3", which fits the list
    // entry "MP3" because its length is 3 + 1. Without a dot the whole path is compared and fails
    // the test for a leading dot.
    std::string ext = runtime::toUpperAscii(dot == std::string_view::npos ? path : path.substr(dot));
    for (const auto& e : audioExt) {
        if (ext.size() == e.size() + 1 && ext[0] == '.' && ext.compare(1, e.size(), e) == 0) {
            return code(DbMediaType::Audio);
        }
    }
    for (const auto& e : videoExt) {
        if (ext.size() == e.size() + 1 && ext[0] == '.' && ext.compare(1, e.size(), e) == 0) {
            return code(DbMediaType::Video);
        }
    }
    return code(ext == ".M3U" ? DbMediaType::PlayList : DbMediaType::None);
}

std::string FixQuotes(std::string_view text) {
    return runtime::replaceAll(trimSpaces(text), "'", "\"");
}

std::string RelativePath(std::string_view path, std::string_view mediaDir) {
    // A plain text match: with "/media/" as the media folder, "/media/Rock/a.mp3" becomes
    // "Rock/a.mp3", and a path that starts otherwise is kept whole.
    if (!mediaDir.empty() && path.starts_with(mediaDir)) {
        path.remove_prefix(mediaDir.size());
    }
    return std::string(path);
}

std::string ParentDirOf(std::string_view storedPath) {
    size_t slash = storedPath.rfind('/');
    // "Rock/Live/a.mp3" gives "Rock/Live/"; a path without a slash gives an empty text.
    return slash == std::string_view::npos ? std::string() : std::string(storedPath.substr(0, slash + 1));
}

runtime::Date FileDate(int64_t seconds, int64_t nanoseconds) {
    // Milliseconds since 1970 as days since 30 December 1899, no time zone.
    double ms = static_cast<double>(seconds) * 1000.0 + static_cast<double>(nanoseconds / 1000000);
    // 25569 is the number of days from 30 December 1899 to 1 January 1970, so 129600 seconds, a
    // day and a half, give 25570.5. Rebuilding the date from its parts leaves whole seconds.
    runtime::DateParts p = runtime::Date(ms / 86400000.0 + 25569.0).parts();
    return runtime::Date::fromParts(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

std::string TimeText(runtime::Date date) {
    runtime::DateParts p = date.parts();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%d:%d", p.month, p.day, p.year, p.hour, p.minute,
                  p.second);
    return buffer;
}

FolderScan::FolderScan(std::string mediaDir, std::vector<std::string> audioExt,
                       std::vector<std::string> videoExt, std::vector<FileEntry>& fileList)
    : mediaDir_(std::move(mediaDir)),
      audioExt_(std::move(audioExt)),
      videoExt_(std::move(videoExt)),
      fileList_(fileList) {}

bool FolderScan::dirlist(const std::string& folder) {
    // The top folder may itself be a link: O_NOFOLLOW is given only for the folders below it.
    return list(io::UniqueFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), folder, 0);
}

bool FolderScan::list(io::UniqueFd fd, const std::string& folder, int depth) {
    if (!fd) {
        return false;
    }
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(fd.get()));
    if (!dir) {
        return false;
    }
    fd.release();  // the stream closes it now
    const int dfd = ::dirfd(dir.get());
    const size_t folderLength = charCount(RelativePath(folder, mediaDir_));
    std::string path = folder;  // the folder, then the entry's name
    bool any = false;
    while (true) {
        // readdir returns null both at the end and on failure; only errno, cleared beforehand,
        // tells the two apart.
        errno = 0;
        dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0) {
                throw runtime::errnoError(errno, "read folder " + folder);
            }
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // Set before the filters below, so a folder holding nothing but skipped entries does not
        // count as empty.
        any = true;
        // The limit is on the stored path, in characters: a relative folder of 250 and a name of 6
        // make 256, so the entry is passed over, and if it is a folder, so is what lies below it.
        if (folderLength + charCount(name) > 255) {
            continue;
        }
        unsigned char type = entry->d_type;
        struct stat st {};
        // Some file systems do not report a type. The question is asked without following links,
        // so that a link is still seen as one.
        if (type == DT_UNKNOWN) {
            if (::fstatat(dfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;  // gone since it was listed
            }
            type = S_ISDIR(st.st_mode)   ? DT_DIR
                   : S_ISLNK(st.st_mode) ? DT_LNK
                   : S_ISREG(st.st_mode) ? DT_REG
                                         : DT_UNKNOWN;
        }
        path.resize(folder.size());
        path.append(name);
        // The result is not used: a subfolder that cannot be opened is skipped, while a read error
        // inside it ends the whole scan. The streams of the folders above stay open meanwhile.
        if (type == DT_DIR) {
            // Opened from here rather than by its whole path; a folder
            // replaced by a link since it was listed is not followed.
            list(io::UniqueFd(::openat(dfd, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW)),
                 path + "/", depth + 1);
            continue;
        }
        if (type != DT_REG && type != DT_LNK) {
            continue;
        }
        const int16_t code = GetMediaType(path, audioExt_, videoExt_);
        // Decided by name alone, before the file is looked up, so other files cost no further
        // system call.
        if (code == 0) {
            continue;
        }
        // A link counts only when it leads to a file: links to folders are
        // not followed, so no walk can loop.
        if (::fstatat(dfd, entry->d_name, &st, 0) != 0) {
            if (errno == ENOENT || errno == ELOOP || errno == EACCES) {
                continue;
            }
            throw runtime::errnoError(errno, "read " + path);
        }
        if (!S_ISREG(st.st_mode) || st.st_size == 0) {
            continue;
        }
        fileList_.push_back(
            {RelativePath(path, mediaDir_), FileDate(st.st_mtim.tv_sec, st.st_mtim.tv_nsec), code});
    }
    // Nested calls come through here too and must not overwrite the top folder's answer. When the
    // top folder cannot be listed, the earlier value stays.
    if (depth == 0) {
        rootEmpty_ = !any;
    }
    return true;
}

}  // namespace mediadb
