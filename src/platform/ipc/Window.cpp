/*
 * Keeps the client's table of windows and carries messages to them over Unix stream sockets.
 * findWindow turns a class name into a socket path, checks which socket file lies there, and gives
 * the handle of the matching entry or of a new one. The send and post functions go through
 * transact, which looks the handle up, reconnects if needed, writes one frame and, unless the
 * message is posted, reads one reply. The table and its connections are used under windowsMutex;
 * the reply bound is atomic and needs no lock.
 */
#include "platform/ipc/Window.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/UniqueFd.h"
#include "platform/io/UnixSocket.h"

namespace ipc {

namespace {

// What tells one endpoint from its successor of the same class: each
// endpoint binds a new socket file.
struct SocketIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    // The change time belongs to the identity because a file system may give a deleted file's
    // inode number to the next file.
    long changedSeconds = 0;
    long changedNanoseconds = 0;
    friend bool operator==(const SocketIdentity&, const SocketIdentity&) = default;
};

struct Window {
    WindowHandle handle = 0;
    std::string className;
    SocketIdentity identity;
    // Comes from the last successful connect; stays 0 while a new window has met nothing but a
    // full backlog.
    int32_t pid = 0;
    io::UniqueFd connection;
    // Last serial used. transact raises it before each request, so the first one carries 1, and it
    // runs on across reconnects.
    uint32_t serial = 0;
};

// Guards windows and nextHandle. It is held through a whole exchange, so frames of two threads
// cannot mix on one connection.
std::mutex windowsMutex;
std::vector<Window> windows;
WindowHandle nextHandle = kFirstHandle;
std::atomic<int64_t> replyTimeoutMs{kDefaultReplyTimeout.count()};

std::filesystem::path socketPath(std::string_view className) {
    return io::runtimeFolder() / socketName(className);
}

// lstat does not follow a symbolic link, so a link at the path gives nullopt, as do a missing
// file, a non-socket and a socket of another user.
std::optional<SocketIdentity> identityOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::getuid()) {
        return std::nullopt;
    }
    return SocketIdentity{st.st_dev, st.st_ino, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

enum class Reach { Connected, Busy, Absent };

// Connects without waiting: a listener whose backlog is full is Busy, not a
// reason to block the caller.
Reach connectTo(const std::filesystem::path& path, io::UniqueFd& out, int32_t& pid) {
    auto addr = io::unixAddress(path);
    if (!addr) {
        return Reach::Absent;
    }
    io::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) {
        return Reach::Absent;
    }
    if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&*addr), sizeof *addr) != 0) {
        // A full backlog gives EAGAIN on a non-blocking Unix socket. Other errors, such as
        // ECONNREFUSED from a file whose listener has died, count as Absent.
        return errno == EAGAIN ? Reach::Busy : Reach::Absent;
    }
    auto cred = io::peerCredentials(fd.get());
    if (!cred || cred->uid != ::getuid()) {
        return Reach::Absent;
    }
    pid = cred->pid;
    out = std::move(fd);
    return Reach::Connected;
}

// The endpoint never speaks unasked, so anything readable on an idle
// connection means it has closed.
bool stillOpen(const io::UniqueFd& fd) {
    if (!fd) {
        return false;
    }
    pollfd p{fd.get(), POLLIN, 0};
    // The zero timeout makes this a mere look. A hang-up is reported although POLLIN alone is
    // asked for, and a poll error counts as closed too.
    return ::poll(&p, 1, 0) == 0;
}

Window* find(WindowHandle handle) {
    auto it =
        std::find_if(windows.begin(), windows.end(), [&](const Window& w) { return w.handle == handle; });
    return it == windows.end() ? nullptr : &*it;
}

void forget(WindowHandle handle) {
    windows.erase(
        std::remove_if(windows.begin(), windows.end(), [&](const Window& w) { return w.handle == handle; }),
        windows.end());
}

WindowHandle newHandle() {
    WindowHandle h = nextHandle++;
    // After 0xFFFFFFFF the counter wraps to 0, which means no window, so it goes back to
    // kFirstHandle.
    if (nextHandle == 0) {
        nextHandle = kFirstHandle;
    }
    return h;
}

// Makes sure the window has a live connection to the endpoint it was found
// at; false (and the window forgotten when it is gone) otherwise.
bool ensureConnection(Window& w) {
    if (stillOpen(w.connection)) {
        return true;
    }
    w.connection.reset();
    const auto path = socketPath(w.className);
    auto identity = identityOf(path);
    if (!identity || *identity != w.identity) {
        // Another identity means a successor of the class, which the old handle must not reach.
        // forget destroys the entry, so w dangles from here on and the caller must not use it
        // after false.
        forget(w.handle);
        return false;
    }
    int32_t pid = 0;
    switch (connectTo(path, w.connection, pid)) {
        case Reach::Connected:
            w.pid = pid;
            return true;
        case Reach::Busy:
            // The entry stays without a connection, and the next request tries again.
            return false;
        case Reach::Absent:
            forget(w.handle);
            return false;
    }
    return false;
}

std::optional<int32_t> transact(WindowHandle handle, const Message& message,
                                std::chrono::milliseconds bound = replyTimeout()) {
    if (handle == 0 || message.text.size() > kMaxText) {
        return std::nullopt;
    }
    std::lock_guard lock(windowsMutex);
    Window* w = find(handle);
    if (w == nullptr || !ensureConnection(*w)) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + bound;
    Request request{++w->serial, message};
    if (!io::writeFrame(w->connection.get(), encodeRequest(request), bound)) {
        // Part of the frame may already be in the stream, and a new frame behind it would be
        // misread.
        w->connection.reset();
        return std::nullopt;
    }
    if (message.posted) {
        return 1;
    }
    // Write and read share one bound: if the write took 300 of 2000 ms, the read gets the other
    // 1700. A spent bound becomes 0, not a negative wait.
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    auto payload = io::readFrame(w->connection.get(), std::max(left, std::chrono::milliseconds(0)));
    auto reply = payload ? decodeReply(*payload) : std::nullopt;
    if (!reply || reply->serial != request.serial) {
        // No answer in time, or a broken one: start afresh next time.
        w->connection.reset();
        return std::nullopt;
    }
    return reply->result;
}

}  // namespace

WindowHandle findWindow(std::string_view className) {
    const auto path = socketPath(className);
    std::lock_guard lock(windowsMutex);
    auto identity = identityOf(path);
    auto sameClass = [&](const Window& w) { return w.className == className; };
    auto known = std::find_if(windows.begin(), windows.end(), [&](const Window& w) {
        return sameClass(w) && identity && w.identity == *identity;
    });
    if (!identity) {
        windows.erase(std::remove_if(windows.begin(), windows.end(), sameClass), windows.end());
        return 0;
    }
    if (known != windows.end() && stillOpen(known->connection)) {
        return known->handle;
    }
    io::UniqueFd connection;
    int32_t pid = 0;
    Reach reach = connectTo(path, connection, pid);
    if (reach == Reach::Absent) {
        windows.erase(std::remove_if(windows.begin(), windows.end(), sameClass), windows.end());
        return 0;
    }
    if (known == windows.end()) {
        // A new endpoint of the class: earlier handles of it are stale now.
        windows.erase(std::remove_if(windows.begin(), windows.end(), sameClass), windows.end());
        Window w;
        w.handle = newHandle();
        w.className = std::string(className);
        w.identity = *identity;
        windows.push_back(std::move(w));
        known = windows.end() - 1;
    }
    // When the endpoint is Busy the handle is given out all the same; ensureConnection connects at
    // a later request.
    if (reach == Reach::Connected) {
        known->connection = std::move(connection);
        known->pid = pid;
    }
    return known->handle;
}

int32_t sendMessage(WindowHandle window, uint32_t msg, int32_t wParam, int32_t lParam) {
    // Here no answer and an answer of 0 look alike; sendMessageTimeout keeps them apart.
    return transact(window, Message{msg, wParam, lParam, {}, false}).value_or(0);
}

std::optional<int32_t> sendMessageTimeout(WindowHandle window, uint32_t msg, int32_t wParam, int32_t lParam,
                                          std::chrono::milliseconds timeout) {
    return transact(window, Message{msg, wParam, lParam, {}, false}, timeout);
}

int32_t sendText(WindowHandle window, uint32_t msg, int32_t wParam, std::string_view text) {
    return transact(window, Message{msg, wParam, 0, std::string(text), false}).value_or(0);
}

bool postMessage(WindowHandle window, uint32_t msg, int32_t wParam, int32_t lParam) {
    // transact gives 1 once a posted frame is written, so true says nothing about its handling.
    return transact(window, Message{msg, wParam, lParam, {}, true}).has_value();
}

int32_t windowProcessId(WindowHandle window) {
    // Looks at the table without probing the connection, so the process may have ended since.
    std::lock_guard lock(windowsMutex);
    Window* w = find(window);
    return w == nullptr ? 0 : w->pid;
}

std::chrono::milliseconds replyTimeout() {
    return std::chrono::milliseconds(replyTimeoutMs.load());
}

void setReplyTimeout(std::chrono::milliseconds timeout) {
    replyTimeoutMs.store(timeout.count());
}

}  // namespace ipc
