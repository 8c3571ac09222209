/*
 * Connects programs of one user over Unix stream sockets: it settles the folder they meet in,
 * opens both ends and carries length-prefixed frames. Connecting and accepting each compare the
 * peer's user id with ours before handing out a descriptor. Reads and writes try the call without
 * blocking and, when the socket is not ready, poll until a deadline fixed on entry, so a slow
 * trickle of bytes cannot stretch the timeout. FrameReader cuts the same frames from bytes its
 * caller has already received.
 */
#include "platform/io/UnixSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/runtime/Error.h"

namespace io {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void throwErrno(const std::string& what) {
    runtime::throwErrno(errno, what);
}

sockaddr_un addressOf(const fs::path& path) {
    auto addr = unixAddress(path);
    if (!addr) {
        runtime::throwErrno(ENAMETOOLONG, "socket path " + path.string());
    }
    return *addr;
}

// Rounds up, so 0.4 ms left becomes a wait of 1 ms; rounding down would give 0 and end the wait
// before the deadline. A deadline already past gives 0, which makes poll look once and return.
int remainingMs(std::chrono::steady_clock::time_point deadline) {
    auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// True also when poll reports an error or hang-up, which the caller's next send or recv then
// brings to light. After a signal the remaining time is worked out anew.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    while (true) {
        pollfd p{fd, events, 0};
        int n = ::poll(&p, 1, remainingMs(deadline));
        if (n > 0) {
            return true;
        }
        if (n == 0) {
            return false;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

}  // namespace

std::optional<sockaddr_un> unixAddress(const fs::path& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string s = path.string();
    // An equal size is refused too, because the copy below includes the terminating zero: a
    // 108-byte sun_path holds at most 107 characters.
    if (s.size() >= sizeof addr.sun_path) {
        return std::nullopt;
    }
    std::memcpy(addr.sun_path, s.c_str(), s.size() + 1);
    return addr;
}

namespace {

// Makes `folder` (mode 0700) unless it exists; false when it is not a
// folder of ours that only we can enter.
bool ensurePrivateFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throwErrno("mkdir " + folder.string());
    }
    // An existing folder keeps its old mode, so owner and mode are checked even after EEXIST.
    // lstat does not follow a link, so a link to a folder fails S_ISDIR. Mode 0750 leaves 050
    // under the mask and is refused.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        throwErrno("stat " + folder.string());
    }
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// Lets one thread at a time settle the temp folder, so that threads agree on one private
// replacement.
std::mutex fallbackMutex;

}  // namespace

fs::path runtimeFolder() {
    fs::path folder;
    if (const char* own = std::getenv(kRuntimeFolderVariable); own != nullptr && *own != '\0') {
        folder = own;
    } else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && *xdg != '\0') {
        folder = fs::path(xdg) / "drivolantix";
    } else {
        std::lock_guard lock(fallbackMutex);
        if (const char* own = std::getenv(kRuntimeFolderVariable); own != nullptr && *own != '\0') {
            return own;  // another thread made the private one meanwhile
        }
        const char* tmp = std::getenv("TMPDIR");
        const fs::path shared = tmp != nullptr && *tmp != '\0' ? fs::path(tmp) : fs::path("/tmp");
        // The fixed name lets a second start find the first one's lock.
        folder = shared / ("drivolantix-" + std::to_string(::getuid()));
        if (ensurePrivateFolder(folder)) {
            return folder;
        }
        // Someone else holds the fixed name: a private folder of our own,
        // which the programs we start find through the variable.
        std::string pattern = folder.string() + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throwErrno("mkdtemp " + pattern);
        }
        ::setenv(kRuntimeFolderVariable, pattern.c_str(), 1);
        return pattern;
    }
    if (!ensurePrivateFolder(folder)) {
        runtime::throwErrno(EACCES, "runtime folder " + folder.string() + " is not ours alone");
    }
    return folder;
}

UniqueFd listenUnix(const fs::path& path) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) {
        throwErrno("socket()");
    }
    // bind fails when a file is already at the path, even one left by a dead process, hence the
    // unlink before it. Nothing here asks whether that socket is still in use: the caller must own
    // the name first, as Endpoint does through its lock.
    sockaddr_un addr = addressOf(path);
    ::unlink(path.c_str());
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        throwErrno("bind " + path.string());
    }
    if (::listen(fd.get(), 16) != 0) {
        throwErrno("listen " + path.string());
    }
    return fd;
}

UniqueFd connectUnix(const fs::path& path) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) {
        return {};
    }
    auto addr = unixAddress(path);
    if (!addr) {
        return {};
    }
    if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&*addr), sizeof *addr) != 0) {
        return {};
    }
    auto uid = peerUid(fd.get());
    if (!uid || *uid != ::getuid()) {
        return {};
    }
    return fd;
}

UniqueFd acceptSameUser(int listenerFd) {
    // Linux does not pass the listener's non-blocking flag on to accepted sockets, so later sends
    // and receives ask for it per call with MSG_DONTWAIT.
    UniqueFd fd(::accept4(listenerFd, nullptr, nullptr, SOCK_CLOEXEC));
    if (!fd) {
        // errno stays as accept4 set it; Endpoint reads it to recognise a shortage of descriptors.
        return {};
    }
    auto uid = peerUid(fd.get());
    if (!uid || *uid != ::getuid()) {
        return {};
    }
    return fd;
}

std::optional<ucred> peerCredentials(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    // The kernel supplies these credentials, recorded at connect or listen time, so the peer does
    // not state them itself.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) {
        return std::nullopt;
    }
    return cred;
}

std::optional<uid_t> peerUid(int fd) {
    auto cred = peerCredentials(fd);
    if (!cred) {
        return std::nullopt;
    }
    return cred->uid;
}

// After false, part of `data` may already have gone out, so the stream can be stuck in the middle
// of a frame and is unfit for another one. Empty data succeeds without a call.
bool writeAll(int fd, std::string_view data, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that could end
        // the process.
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            data.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (!waitFor(fd, POLLOUT, deadline)) {
                return false;
            }
            continue;
        }
        return false;
    }
    return true;
}

// A size of 0 returns an empty string without reading, which is how an empty frame passes. On
// failure the bytes already received are lost to the caller.
std::optional<std::string> readExactly(int fd, size_t size, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string out;
    out.resize(size);
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::recv(fd, out.data() + got, size - got, MSG_DONTWAIT);
        if (n > 0) {
            got += static_cast<size_t>(n);
            continue;
        }
        if (n == 0) {
            return std::nullopt;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            if (!waitFor(fd, POLLIN, deadline)) {
                return std::nullopt;
            }
            continue;
        }
        return std::nullopt;
    }
    return out;
}

bool writeFrame(int fd, std::string_view payload, std::chrono::milliseconds timeout) {
    if (payload.size() > kMaxFrame) {
        return false;
    }
    std::string frame;
    frame.reserve(4 + payload.size());
    // A payload of 300 bytes, 0x12C, gets the header bytes 2C 01 00 00.
    putU32LE(frame, static_cast<uint32_t>(payload.size()));
    frame.append(payload);
    return writeAll(fd, frame, timeout);
}

std::optional<std::string> readFrame(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto header = readExactly(fd, 4, timeout);
    if (!header) {
        return std::nullopt;
    }
    const uint32_t n = getU32LE(*header, 0);
    // Checked before readExactly reserves the space, so a false length cannot claim more than
    // kMaxFrame.
    if (n > kMaxFrame) {
        return std::nullopt;
    }
    // Header and payload share one time limit: if the header took 200 of 500 ms, about 300 remain.
    return readExactly(fd, n, std::chrono::milliseconds(remainingMs(deadline)));
}

// Unread bytes begin at start_. NeedMore and Invalid consume nothing, so after Invalid each
// further call meets the same length and answers Invalid again.
FrameReader::Status FrameReader::next(std::string& payload) {
    const size_t available = buffer_.size() - start_;
    if (available < 4) {
        return Status::NeedMore;
    }
    const uint32_t length = getU32LE(buffer_, start_);
    if (length > maxPayload_) {
        return Status::Invalid;
    }
    // Subtracting is sound because at least 4 bytes are there, and it avoids a sum that could
    // overflow. With 10 bytes available and a length of 6, the frame is just complete.
    if (available - 4 < length) {
        return Status::NeedMore;
    }
    payload.assign(buffer_, start_ + 4, length);
    start_ += 4 + length;
    // Drop what has been taken once it is most of the buffer.
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    } else if (start_ > 4096 && start_ * 2 > buffer_.size()) {
        // More has been taken than remains, so the shift moves fewer bytes than it frees: 5000
        // taken of 9000 moves 4000. The 4096 floor spares small buffers frequent shifts.
        buffer_.erase(0, start_);
        start_ = 0;
    }
    return Status::Frame;
}

}  // namespace io
