#include "platform/ipc/Endpoint.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>

#include "platform/event/EventLoop.h"
#include "platform/event/FdWatch.h"
#include "platform/event/Timer.h"
#include "platform/io/UnixSocket.h"
#include "platform/runtime/Error.h"

namespace ipc {

namespace {

// How often connections are checked for having gone idle.
constexpr auto kIdleCheck = Endpoint::kIdleTimeout / 4;

int toMs(std::chrono::milliseconds d) {
    return static_cast<int>(d.count());
}

}  // namespace

struct Endpoint::Connection {
    io::UniqueFd fd;
    io::FrameReader reader{kMaxRequestSize};
    std::unique_ptr<event::FdWatch> watch;
    std::string out;  // framed answers the client has not taken yet
    event::SteadyTime lastHeard{};
    bool serving = false;
};

Endpoint::Endpoint(event::EventLoop& loop, std::string className, Handler handler)
    : loop_(loop), className_(std::move(className)), handler_(std::move(handler)) {
    const auto folder = io::runtimeFolder();
    path_ = folder / socketName(className_);
    // The lock decides who owns the class, so a stale socket file can be
    // replaced without racing a second owner starting at the same moment.
    const auto lockPath = folder / (socketName(className_) + ".lock");
    lock_.reset(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock_) {
        runtime::throwErrno(errno, "open " + lockPath.string());
    }
    if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            throw EndpointBusy(className_);
        }
        runtime::throwErrno(errno, "flock " + lockPath.string());
    }
    listener_ = io::listenUnix(path_);
    ::chmod(path_.c_str(), 0600);
    resumeTimer_ = std::make_unique<event::Timer>(loop_, [this] { resumeAccepting(); });
    resumeTimer_->setInterval(toMs(kAcceptPause));
    idleTimer_ = std::make_unique<event::Timer>(loop_, [this] { closeIdle(); });
    idleTimer_->setInterval(toMs(kIdleCheck));
    resumeAccepting();
}

Endpoint::~Endpoint() {
    connections_.clear();
    listenWatch_.reset();
    ::unlink(path_.c_str());
}

void Endpoint::pauseAccepting() {
    listenWatch_.reset();  // safe inside its own callback: the loop holds a copy of it
    resumeTimer_->setEnabled(true);
}

void Endpoint::resumeAccepting() {
    resumeTimer_->setEnabled(false);
    if (!listenWatch_) {
        listenWatch_ = std::make_unique<event::FdWatch>(loop_, listener_.get(), POLLIN,
                                                        [this](short) { onListenerReady(); });
    }
}

void Endpoint::onListenerReady() noexcept {
    try {
        errno = 0;
        io::UniqueFd fd = io::acceptSameUser(listener_.get());
        if (!fd) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The connection stays in the backlog, and the listener
                // readable: watching it now would only spin.
                pauseAccepting();
            }
            return;
        }
        if (connections_.size() >= kMaxConnections) {
            return;  // closed at once
        }
        auto c = std::make_unique<Connection>();
        c->fd = std::move(fd);
        c->lastHeard = loop_.clock().now();
        Connection* raw = c.get();
        c->watch = std::make_unique<event::FdWatch>(
            loop_, raw->fd.get(), POLLIN, [this, raw](short revents) { onConnectionReady(raw, revents); });
        connections_.push_back(std::move(c));
        idleTimer_->setEnabled(true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: cannot take a connection: %s\n", className_.c_str(), e.what());
    }
}

void Endpoint::onConnectionReady(Connection* c, short revents) noexcept {
    if (c->serving) {
        return;  // the loop was pumped from inside the handler; the data waits for it
    }
    if ((revents & POLLOUT) != 0 && !flush(*c)) {
        drop(c);
        return;
    }
    if ((revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
        return;
    }
    char buffer[16 * 1024];
    ssize_t n = ::recv(c->fd.get(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return;
    }
    if (n <= 0) {
        drop(c);
        return;
    }
    c->lastHeard = loop_.clock().now();
    c->reader.append(std::string_view(buffer, static_cast<size_t>(n)));
    c->serving = true;
    bool keep = serve(*c);
    c->serving = false;
    if (!keep) {
        drop(c);
    }
}

bool Endpoint::serve(Connection& c) {
    std::string payload;
    while (true) {
        switch (c.reader.next(payload)) {
            case io::FrameReader::Status::NeedMore:
                return flush(c);
            case io::FrameReader::Status::Invalid:
                return false;
            case io::FrameReader::Status::Frame:
                break;
        }
        auto request = decodeRequest(payload);
        if (!request) {
            return false;
        }
        int32_t result = 0;
        try {
            result = handler_(request->message);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: message %u failed: %s\n", className_.c_str(), request->message.msg,
                         e.what());
        }
        if (!request->message.posted) {
            const std::string reply = encodeReply({request->serial, result});
            io::putU32LE(c.out, static_cast<uint32_t>(reply.size()));
            c.out += reply;
        }
    }
}

bool Endpoint::flush(Connection& c) {
    size_t sent = 0;
    while (sent < c.out.size()) {
        ssize_t n = ::send(c.fd.get(), c.out.data() + sent, c.out.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            return false;
        }
    }
    c.out.erase(0, sent);
    if (c.out.size() > kMaxQueuedReplyBytes) {
        return false;  // a client that does not read its answers
    }
    c.watch->setEvents(c.out.empty() ? POLLIN : POLLIN | POLLOUT);
    return true;
}

void Endpoint::closeIdle() noexcept {
    const auto now = loop_.clock().now();
    std::vector<Connection*> idle;
    for (const auto& c : connections_) {
        if (!c->serving && now - c->lastHeard >= kIdleTimeout) {
            idle.push_back(c.get());
        }
    }
    for (Connection* c : idle) {
        drop(c);
    }
}

void Endpoint::drop(Connection* c) noexcept {
    // The watch being destroyed may be the one whose callback runs now; the
    // loop holds its own copy of the callback, and nothing of `c` is touched after.
    connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                      [&](const std::unique_ptr<Connection>& p) { return p.get() == c; }),
                       connections_.end());
    if (connections_.empty()) {
        idleTimer_->setEnabled(false);
    }
    // A descriptor came free: try the waiting connections again.
    resumeAccepting();
}

}  // namespace ipc
