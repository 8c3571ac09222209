/*
 * Deletes, copies and moves an SQLite database together with the companion files that SQLite keeps
 * beside it under the same name plus a suffix. Failures are thrown as errors made from errno,
 * while a companion that does not exist is no failure.
 */
#include "platform/ado/DatabaseFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Error.h"

namespace ado {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// A file already gone counts as deleted, so a deletion that broke off halfway can be run again.
void removeOne(const fs::path& p) {
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
        throw runtime::errnoError(errno, "delete " + p.string());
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
    // A missing source leaves the target's logs alone.
    if (::access(from.c_str(), R_OK) != 0) {
        throw runtime::errnoError(errno, "open " + from.string());
    }
    // SQLite could take an old log next to the new file for its own and replay it, so these go
    // before the new content arrives.
    for (const char* suffix : kSidecars) {
        removeOne(fs::path(target.string() + suffix));
    }
    profile::copyFileAtomically(from, target);
}

void moveDatabaseFile(const fs::path& from, const fs::path& target) {
    // A failure here throws before anything has moved. Rename works only within one file system.
    if (::rename(from.c_str(), target.c_str()) != 0) {
        throw runtime::errnoError(errno, "rename " + from.string());
    }
    // These two can hold data the main file needs, so they follow it under the new name.
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path log(from.string() + suffix);
        if (::rename(log.c_str(), (target.string() + suffix).c_str()) != 0 && errno != ENOENT) {
            throw runtime::errnoError(errno, "rename " + log.string());
        }
    }
    // The shared-memory file is only an index of the write-ahead log, which SQLite rebuilds, so it
    // is dropped rather than moved.
    removeOne(fs::path(from.string() + "-shm"));
}

}  // namespace ado
