// Copying, moving and writing files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/io/Files.h"
#include "platform/io/UniqueFd.h"

namespace io {

namespace {

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The bytes of `in` into `out`, then the source's times onto `out`.
bool copyContents(int in, int out, const struct stat& source) {
    std::vector<char> buffer(128 * 1024);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        if (!writeAll(out, buffer.data(), static_cast<size_t>(n))) {
            return false;
        }
    }
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    return ::futimens(out, times) == 0;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool copyFile(const std::string& from, const std::string& to, CopyMode mode) {
    // Not through a link: a file swapped for one after the walk looked at it
    // could name any file of ours.
    UniqueFd in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!in || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    if (mode == CopyMode::NeverOverwrite) {
        UniqueFd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (!out) {
            return false;
        }
        if (!copyContents(in.get(), out.get(), st) || ::close(out.release()) != 0) {
            ::unlink(to.c_str());
            return false;
        }
        return true;
    }
    // A temporary name in the target's own folder, so the rename stays on
    // one file system and the real name only ever holds a whole file.
    std::string temp = folderOf(to) + "/.dxcopy-XXXXXX";
    UniqueFd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (!out) {
        return false;
    }
    const bool ok = ::fchmod(out.get(), 0644) == 0 && copyContents(in.get(), out.get(), st) &&
                    ::close(out.release()) == 0 && ::rename(temp.c_str(), to.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
    }
    return ok;
}

bool writeNewFile(const std::string& path, std::string_view contents) {
    UniqueFd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out) {
        return false;
    }
    if (!writeAll(out.get(), contents.data(), contents.size()) || ::close(out.release()) != 0) {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

bool moveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    if (errno != EXDEV || !copyFile(from, to, CopyMode::NeverOverwrite)) {
        return false;
    }
    return ::unlink(from.c_str()) == 0;
}

}  // namespace io
