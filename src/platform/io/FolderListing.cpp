// Folder listings, last-write times and free space for the folder
// synchronisation.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

#include <cctype>
#include <memory>

#include "platform/io/Files.h"

namespace io {

namespace {

constexpr long kFatMagic = 0x4d44;  // MSDOS_SUPER_MAGIC: vfat and msdos mounts

struct DirCloser {
    void operator()(DIR* d) const noexcept { ::closedir(d); }
};

FileTime timeOf(const struct stat& st) {
    return {static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int32_t>(st.st_mtim.tv_nsec)};
}

// Rounds the quotient down instead of toward zero, so that seconds before 1970 fall into steps of
// equal width. For -3 and 2 the plain quotient is -1 with a remainder and differing signs, which
// gives -2.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// Keeps one point of return instead of recursing: `star` is the latest "*" and `resume` the first
// byte of the name it does not cover yet. On a mismatch that star takes one more byte and matching
// restarts behind it. With "*ab" and "aab", "b" fails against the second "a", so the star takes
// the first "a" and "ab" then fits.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string_view::npos;
    size_t resume = 0;
    auto same = [](char a, char b) {
        // toupper is undefined for negative values, which a plain char above 0x7F can be.
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up: stars left over match an empty run, while anything else still needs a
    // byte.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder, std::string_view pattern) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) {
        return std::nullopt;
    }
    // Owned by `dir`, so it must not be closed separately.
    const int fd = ::dirfd(dir.get());
    std::vector<FolderEntry> entries;
    while (const dirent* d = ::readdir(dir.get())) {
        const std::string_view name = d->d_name;
        if (name == "." || name == ".." || !wildcardMatch(pattern, name)) {
            continue;
        }
        FolderEntry e;
        e.name = name;
        // The type is known without a stat call; size and lastWrite stay zero for a folder on this
        // path and on the one below.
        if (d->d_type == DT_DIR) {
            e.isFolder = true;
            entries.push_back(std::move(e));
            continue;
        }
        struct stat st {};
        // Links are looked through and marked; one to a folder is only marked.
        if (::fstatat(fd, d->d_name, &st, 0) != 0) {
            // A dangling link or an entry deleted since readdir lands here and is left out.
            continue;
        }
        struct stat own {};
        // Some file systems report no type, so only then is a second look at the entry itself
        // needed.
        const bool link = d->d_type == DT_LNK ||
                          (d->d_type == DT_UNKNOWN &&
                           ::fstatat(fd, d->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode));
        if (S_ISDIR(st.st_mode)) {
            (link ? e.isLinkToFolder : e.isFolder) = true;
        } else if (S_ISREG(st.st_mode)) {
            e.isLinkToFile = link;
            e.size = static_cast<uint64_t>(st.st_size);
            e.lastWrite = timeOf(st);
        } else {
            continue;  // devices, pipes and sockets hold nothing to copy
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

bool folderHolds(const std::string& folder, std::string_view pattern) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) {
        return false;
    }
    while (const dirent* d = ::readdir(dir.get())) {
        const std::string_view name = d->d_name;
        if (name != "." && name != ".." && wildcardMatch(pattern, name)) {
            return true;
        }
    }
    return false;
}

std::optional<FileTime> lastWriteTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return timeOf(st);
}

int timeResolution(const std::string& path) {
    struct statfs fs {};
    if (::statfs(path.c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == kFatMagic) {
        return 2;
    }
    return 1;
}

// Compares whole steps and ignores nanoseconds. With a resolution of 2, seconds 100 and 101 both
// give 50 and match, while 102 gives 51 and does not.
bool sameWriteTime(FileTime a, FileTime b, int resolutionSeconds) {
    const int64_t step = resolutionSeconds > 0 ? resolutionSeconds : 1;
    return floorDiv(a.seconds, step) == floorDiv(b.seconds, step);
}

std::optional<uint64_t> freeBytes(const std::string& path) {
    struct statvfs vfs {};
    if (::statvfs(path.c_str(), &vfs) != 0) {
        return std::nullopt;
    }
    // f_bavail leaves out blocks reserved for root and counts in units of f_frsize.
    return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

}  // namespace io
