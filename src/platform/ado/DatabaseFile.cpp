#include "platform/ado/DatabaseFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/io/UniqueFd.h"
#include "platform/runtime/Error.h"

namespace ado {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

void removeOne(const fs::path& p) {
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
        throw runtime::errnoError(errno, "delete " + p.string());
    }
}

void copyBytes(int in, int out, const std::string& what) {
    char buffer[64 * 1024];
    while (true) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) {
            return;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw runtime::errnoError(errno, what);
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw runtime::errnoError(errno, what);
            }
            done += w;
        }
    }
}

}  // namespace

void deleteDatabaseFile(const fs::path& file) {
    // The logs go first: a main file left behind alone is still a database.
    for (const char* suffix : kSidecars) {
        removeOne(fs::path(file.string() + suffix));
    }
    removeOne(file);
}

void copyDatabaseFile(const fs::path& from, const fs::path& target) {
    io::UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in) {
        throw runtime::errnoError(errno, "open " + from.string());
    }
    for (const char* suffix : kSidecars) {
        removeOne(fs::path(target.string() + suffix));
    }
    fs::path temporary = target;
    temporary += ".copying";
    io::UniqueFd out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out) {
        throw runtime::errnoError(errno, "create " + temporary.string());
    }
    try {
        copyBytes(in.get(), out.get(), "copy " + from.string());
        if (::fsync(out.get()) != 0) {
            throw runtime::errnoError(errno, "write " + temporary.string());
        }
        out.reset();
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            throw runtime::errnoError(errno, "rename " + temporary.string());
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

void moveDatabaseFile(const fs::path& from, const fs::path& target) {
    if (::rename(from.c_str(), target.c_str()) != 0) {
        throw runtime::errnoError(errno, "rename " + from.string());
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path log(from.string() + suffix);
        if (::rename(log.c_str(), (target.string() + suffix).c_str()) != 0 && errno != ENOENT) {
            throw runtime::errnoError(errno, "rename " + log.string());
        }
    }
    removeOne(fs::path(from.string() + "-shm"));
}

}  // namespace ado
