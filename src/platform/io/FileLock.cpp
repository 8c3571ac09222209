/*
 * Opens or creates the file and asks flock for the lock without blocking; the descriptor handed
 * back is itself the lock, so closing it unlocks.
 */
#include "platform/io/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/runtime/Error.h"

namespace io {

UniqueFd tryLockFile(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) {
        runtime::throwErrno(errno, "open " + path.string());
    }
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return {};
        }
        // A signal only interrupted the call, so EINTR tries again.
        if (errno != EINTR) {
            runtime::throwErrno(errno, "flock " + path.string());
        }
    }
    return fd;
}

}  // namespace io
