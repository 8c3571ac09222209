/*
 * Writes the program's text logs, opening and closing the file around each write so that no handle
 * is kept between calls. Appended lines are best effort and their failures are silent, while
 * creating the debug log reports failure by throwing.
 */
#include "core/debuglog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/app.h"
#include "platform/io/UniqueFd.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Locale.h"

namespace core {

namespace {

// One write per line, so lines of two writers never interleave.
void appendLine(const std::string& path, const std::string& text) {
    std::string line = runtime::formatGeneralDate(runtime::Now()) + " - " + text + "\r\n";
    // O_APPEND puts the line at the file's current end, even when another writer has added to it.
    io::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (!fd) {
        return;
    }
    [[maybe_unused]] ssize_t n = ::write(fd.get(), line.data(), line.size());
}

}  // namespace

void WriteDebugLog(const std::string& text) {
    appendLine(appFile("debug.log"), text);
}

void MakeDebugLog() {
    std::string header = "Drivolantix Version " + versionText() + " - Logfile created on " +
                         runtime::formatShortDate(runtime::Now()) + "\r\n\r\n";
    std::string path = appFile("debug.log");
    io::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd) {
        throw runtime::errnoError(errno, "open " + path);
    }
    ssize_t n = ::write(fd.get(), header.data(), header.size());
    // Saved at once, because closing the file may change errno.
    int writeErrno = errno;
    fd.reset();
    if (n != static_cast<ssize_t>(header.size())) {
        // A short write sets no errno, so it is reported as a full disk.
        throw runtime::errnoError(n < 0 ? writeErrno : ENOSPC, "write " + path);
    }
}

std::string SyncLogName() {
    runtime::DateParts p = runtime::Now().parts();
    char name[32];
    // Month 3, day 5 gives "0305" before the four-digit year.
    std::snprintf(name, sizeof name, "dx_sync_%02d%02d%04d.log", p.month, p.day, p.year);
    return name;
}

void WriteSyncLog(const std::string& text) {
    // The name is worked out per line, so logging past midnight moves to a new file.
    appendLine(appFile(SyncLogName()), text);
}

}  // namespace core
