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

#include "platform/event/FdWatch.h"
#include "platform/io/UnixSocket.h"
#include "platform/runtime/Error.h"

namespace ipc {

struct Endpoint::Connection {
    io::UniqueFd fd;
    io::FrameReader reader{kMaxRequestSize};
    std::unique_ptr<event::FdWatch> watch;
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
    listenWatch_ = std::make_unique<event::FdWatch>(loop_, listener_.get(), POLLIN,
                                                    [this](short) { onListenerReady(); });
}

Endpoint::~Endpoint() {
    connections_.clear();
    listenWatch_.reset();
    ::unlink(path_.c_str());
}

void Endpoint::onListenerReady() noexcept {
    try {
        io::UniqueFd fd = io::acceptSameUser(listener_.get());
        if (!fd) {
            return;
        }
        auto c = std::make_unique<Connection>();
        c->fd = std::move(fd);
        Connection* raw = c.get();
        c->watch = std::make_unique<event::FdWatch>(loop_, raw->fd.get(), POLLIN,
                                                    [this, raw](short) { onConnectionReady(raw); });
        connections_.push_back(std::move(c));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: cannot take a connection: %s\n", className_.c_str(), e.what());
    }
}

void Endpoint::onConnectionReady(Connection* c) noexcept {
    if (c->serving) {
        return;  // the loop was pumped from inside the handler; the data waits for it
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
                return true;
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
        if (!request->message.posted &&
            !io::writeFrame(c.fd.get(), encodeReply({request->serial, result}), kDefaultReplyTimeout)) {
            return false;
        }
    }
}

void Endpoint::drop(Connection* c) noexcept {
    // The watch being destroyed may be the one whose callback runs now; the
    // loop holds its own copy of the callback, and nothing of `c` is touched after.
    connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                      [&](const std::unique_ptr<Connection>& p) { return p.get() == c; }),
                       connections_.end());
}

}  // namespace ipc
