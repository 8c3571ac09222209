/*
 * Reads and rewrites small text files so that a reader meets either the whole old file or the
 * whole new one, and serves single INI values on top of that. Reads take no lock and rely on the
 * rename that ends a replace. Both atomic writers go through replaceWith and differ only in the
 * bytes they supply. Changes to existing text go through updateLocked, which locks the folder,
 * reads, calls the change and replaces the file only when the text differs. The lower steps throw
 * on failure, and updateLocked turns those errors into false.
 */
#include "platform/profile/ProfileFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "platform/io/UniqueFd.h"
#include "platform/profile/IniText.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace profile {

namespace fs = std::filesystem;

namespace {

using io::UniqueFd;

[[noreturn]] void throwErrno(const char* call) {
    runtime::throwErrno(call);
}

// write() may take only part of the data, so the loop drops what was taken and offers the rest
// until nothing remains.
void writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwErrno("write() failed");
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
}

// A bare name such as "settings.ini" has an empty parent, which cannot be opened as a folder, so
// it becomes ".".
fs::path folderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// The file a replace writes: the end of a chain of symbolic links, so that
// a linked settings.ini stays a link.
fs::path finalTarget(const fs::path& path) {
    fs::path p = path;
    // A missing file is no link and comes back as it stands, so it can be created there. The bound
    // ends a loop of links, reported as ELOOP below.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) {
            return p;
        }
        fs::path to = fs::read_symlink(p, ec);
        if (ec) {
            runtime::throwErrno(ec.value(), "readlink " + p.string());
        }
        // A relative link counts from the folder that holds it, not from the working directory:
        // "a/settings.ini" leading to "../b/x.ini" gives "a/../b/x.ini".
        p = to.is_absolute() ? to : folderOf(p) / to;
    }
    runtime::throwErrno(ELOOP, "readlink " + path.string());
}

constexpr size_t kTempSuffix = 6;  // mkstemp's XXXXXX

// "settings.ini" gives ".settings.ini."; replaceWith and sweepTemporaries must share this prefix,
// or leftovers are no longer found.
std::string tempPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".";
}

// Removes the temporaries of `target` that a writer cut off by a power cut
// or a kill left behind; once per file and process, under the writers' lock.
void sweepTemporaries(const fs::path& target) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        std::lock_guard lock(mutex);
        if (!swept.insert(target.string()).second) {
            return;
        }
    }
    const std::string prefix = tempPrefix(target);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folderOf(target), ec)) {
        const std::string name = entry.path().filename().string();
        // The prefix must be followed by exactly six letters or digits: ".settings.ini.aB3xY9"
        // goes, ".settings.ini.old" stays.
        if (name.size() == prefix.size() + kTempSuffix && name.compare(0, prefix.size(), prefix) == 0 &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                        [](unsigned char c) { return std::isalnum(c) != 0; }) &&
            entry.is_regular_file(ec) && !entry.is_symlink(ec)) {
            fs::remove(entry.path(), ec);
        }
    }
}

}  // namespace

fs::path resolveFileName(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        return path;
    }
    const std::string wanted = path.filename().string();
    if (wanted.empty()) {
        return path;
    }
    fs::directory_iterator it(folderOf(path), ec);
    if (ec) {
        return path;
    }
    // Where several entries differ only in case, the one the folder happens to list first wins.
    for (const auto& entry : it) {
        if (runtime::equalsIgnoreCase(entry.path().filename().string(), wanted)) {
            // Joined to the path's own parent rather than folderOf, so a bare name stays bare
            // instead of gaining "./".
            return path.parent_path() / entry.path().filename();
        }
    }
    return path;
}

std::optional<std::string> readFileText(const fs::path& path) {
    return readFileText(path, std::string::npos);
}

std::optional<std::string> readFileText(const fs::path& path, size_t maxBytes) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    while (text.size() < maxBytes) {
        // Asking for no more than what is left keeps the bound exact: with maxBytes 10000 the
        // first read asks for 8192 bytes and, if it is filled, the next for 1808.
        ssize_t n = ::read(fd.get(), buffer, std::min(sizeof buffer, maxBytes - text.size()));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

namespace {

// The one replace: `fill` writes the new bytes into the temporary.
void replaceWith(const fs::path& link, const std::function<void(int fd)>& fill) {
    // The temporary goes beside the final target, not beside the link, because rename() cannot
    // cross file systems.
    const fs::path path = finalTarget(link);
    const fs::path folder = folderOf(path);
    // mkostemp writes the chosen name over the X's in place, so tmpl holds the real name from then
    // on and the guard must copy it after that call.
    std::string tmpl = (folder / (tempPrefix(path) + std::string(kTempSuffix, 'X'))).string();
    // Close-on-exec: a program another thread starts meanwhile must not
    // inherit it.
    UniqueFd fd(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        throwErrno("mkostemp() failed");
    }
    // Removes the temporary when any later step throws, fill included; disarmed once the rename
    // has used up the name.
    struct TempGuard {
        std::string name;
        bool armed = true;
        ~TempGuard() {
            if (armed) {
                ::unlink(name.c_str());
            }
        }
    } guard{tmpl};

    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    // The owner first (a change of owner clears the set-id bits), where we
    // may give the file away; where we may not, it becomes ours, as with
    // any writer that renames.
    if (existed && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // A refused change of owner is accepted on purpose: the result is taken only to quiet the
        // unused-result warning.
        [[maybe_unused]] int kept = ::fchown(fd.get(), old.st_uid, old.st_gid);
    }
    // mkostemp creates the file with mode 0600, so the mode must be set even for a new file. The
    // mask drops the file type bits and keeps the set-id and sticky bits.
    mode_t mode = existed ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd.get(), mode) != 0) {
        throwErrno("fchmod() failed");
    }
    fill(fd.get());
    // The data must be on disk before the rename, or a power cut could leave the new name leading
    // to incomplete content.
    if (::fsync(fd.get()) != 0) {
        throwErrno("fsync() failed");
    }
    // Closed by hand because close() can still report a write error; release() gives up the
    // descriptor so it is not closed a second time.
    if (::close(fd.release()) != 0) {
        throwErrno("close() failed");
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        throwErrno("rename() failed");
    }
    guard.armed = false;
    // The rename itself must reach the disk too.
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new file is already in place here, so a folder that cannot be opened or flushed is not
    // reported as a failure.
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

}  // namespace

void replaceFileAtomically(const fs::path& link, std::string_view content) {
    replaceWith(link, [&](int fd) { writeAll(fd, content); });
}

void copyFileAtomically(const fs::path& from, const fs::path& link) {
    // Opened before replaceWith starts, so a missing source leaves the target untouched and makes
    // no temporary.
    UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        runtime::throwErrno(errno, "open " + from.string());
    }
    replaceWith(link, [&](int fd) {
        char buffer[64 * 1024];
        while (true) {
            const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
            if (n == 0) {
                return;
            }
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                runtime::throwErrno(errno, "read " + from.string());
            }
            writeAll(fd, std::string_view(buffer, static_cast<size_t>(n)));
        }
    });
}

std::string getProfileString(const fs::path& file, std::string_view section, std::string_view key,
                             std::string_view fallback, size_t bufferSize) {
    std::string value;
    auto text = readFileText(resolveFileName(file));
    std::optional<std::string> found;
    if (text) {
        found = findValue(*text, section, key);
    }
    value = found ? std::move(*found) : std::string(fallback);
    // Checked first because bufferSize - 1 would wrap around at 0. The cut below applies to the
    // fallback too: "window" with bufferSize 5 gives "wind".
    if (bufferSize == 0) {
        return {};
    }
    if (value.size() > bufferSize - 1) {
        value.resize(bufferSize - 1);
    }
    return value;
}

// The change runs with the lock held and must not call updateLocked for the same folder: each call
// opens its own descriptor, and flock would then wait for itself without end. For the same reason
// threads of one process are kept apart as well.
bool updateLocked(const fs::path& file, const std::function<std::string(std::string)>& change) {
    try {
        // Read-modify-write under a lock on the folder: the rename changes
        // the file's identity, so the file itself cannot carry the lock.
        UniqueFd dir(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0) {
            return false;
        }
        while (::flock(dir.get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                return false;
            }
        }
        // The name is resolved and the text read only under the lock, so the change starts from
        // what the previous lock holder wrote.
        const fs::path target = resolveFileName(file);
        std::error_code ec;
        const bool exists = fs::exists(target, ec);
        std::optional<std::string> text = readFileText(target);
        if (exists && !text) {
            return false;  // unreadable: rewriting it would lose every other line
        }
        std::string before = text.value_or(std::string());
        std::string updated = change(before);
        if (updated == before) {
            return true;  // also keeps a missing file missing
        }
        // Runs before the replace makes its own temporary, which would match the same pattern.
        sweepTemporaries(finalTarget(target));
        replaceFileAtomically(target, updated);
        return true;
    } catch (const runtime::Error&) {
        return false;
    } catch (const std::system_error&) {
        return false;  // filesystem errors
    }
}

bool writeProfileString(const fs::path& file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value) {
    std::optional<std::string> clean;
    if (value) {
        // Each character is replaced by itself, so "a\r\nb" becomes "a", two blanks, "b". A
        // nullopt value skips this and reaches setValue as a removal.
        clean = runtime::replaceAll(runtime::replaceAll(*value, "\r", " "), "\n", " ");
    }
    return updateLocked(file, [&](std::string text) { return setValue(text, section, key, clean); });
}

}  // namespace profile
