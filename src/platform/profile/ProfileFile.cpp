#include "platform/profile/ProfileFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

fs::path folderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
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
    for (const auto& entry : it) {
        if (runtime::equalsIgnoreCase(entry.path().filename().string(), wanted)) {
            return path.parent_path() / entry.path().filename();
        }
    }
    return path;
}

std::optional<std::string> readFileText(const fs::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    while (true) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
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

void replaceFileAtomically(const fs::path& path, std::string_view content) {
    const fs::path folder = folderOf(path);
    std::string tmpl = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    UniqueFd fd(::mkstemp(tmpl.data()));
    if (fd.get() < 0) {
        throwErrno("mkstemp() failed");
    }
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
    mode_t mode = (::stat(path.c_str(), &old) == 0) ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd.get(), mode) != 0) {
        throwErrno("fchmod() failed");
    }
    writeAll(fd.get(), content);
    if (::fsync(fd.get()) != 0) {
        throwErrno("fsync() failed");
    }
    if (::close(fd.release()) != 0) {
        throwErrno("close() failed");
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        throwErrno("rename() failed");
    }
    guard.armed = false;
    // The rename itself must reach the disk too.
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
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
    if (bufferSize == 0) {
        return {};
    }
    if (value.size() > bufferSize - 1) {
        value.resize(bufferSize - 1);
    }
    return value;
}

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
        clean = runtime::replaceAll(runtime::replaceAll(*value, "\r", " "), "\n", " ");
    }
    return updateLocked(file, [&](std::string text) { return setValue(text, section, key, clean); });
}

}  // namespace profile
