#pragma once

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/UniqueFd.h"
#include "platform/ipc/Protocol.h"
#include "platform/runtime/Error.h"

namespace event {
class EventLoop;
class FdWatch;
class Timer;
}  // namespace event

namespace ipc {

// The server side of a window: one endpoint of a class on an event loop.
// Its handler answers every message, one at a time and in the order each
// connection sent them; the answer of a posted message is dropped. The
// handler runs on the loop's thread and must neither pump that loop nor
// destroy the endpoint (quit the loop, or post, instead).
//
// No client can hold it up: answers wait in a queue for a client that does
// not read them, and one that lets too many pile up is cut off; at most
// kMaxConnections connections are kept, and one that sends nothing for
// kIdleTimeout (on the loop's clock) is closed; when the process is out of
// descriptors the endpoint stops taking connections until one closes or
// kAcceptPause has passed.
class Endpoint {
public:
    using Handler = std::function<int32_t(const Message&)>;

    static constexpr size_t kMaxConnections = 32;
    static constexpr std::chrono::seconds kIdleTimeout{120};
    static constexpr std::chrono::milliseconds kAcceptPause{1000};
    static constexpr size_t kMaxQueuedReplyBytes = 64 * 1024;

    // Takes the class's name for this process: throws EndpointBusy when a
    // live endpoint of the class exists, runtime::Error when the socket
    // cannot be made.
    Endpoint(event::EventLoop& loop, std::string className, Handler handler);
    ~Endpoint();
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    const std::string& className() const noexcept { return className_; }
    // Whether new connections are taken now (false while out of descriptors).
    bool accepting() const noexcept { return listenWatch_ != nullptr; }
    size_t connectionCount() const noexcept { return connections_.size(); }

private:
    struct Connection;

    void onListenerReady() noexcept;
    void onConnectionReady(Connection* c, short revents) noexcept;
    // Handles the frames received so far; false when the connection must close.
    bool serve(Connection& c);
    // Sends what the queue holds, as far as the socket takes it; false when
    // the connection must close.
    bool flush(Connection& c);
    void drop(Connection* c) noexcept;
    void pauseAccepting();
    void resumeAccepting();
    void closeIdle() noexcept;

    event::EventLoop& loop_;
    std::string className_;
    Handler handler_;
    std::filesystem::path path_;
    // Held for the endpoint's life; released last.
    io::UniqueFd lock_;
    io::UniqueFd listener_;
    std::unique_ptr<event::FdWatch> listenWatch_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::unique_ptr<event::Timer> resumeTimer_;
    std::unique_ptr<event::Timer> idleTimer_;
};

// The class is taken by a live endpoint: the error an address in use maps
// to, as its own type so a second start can tell it from a broken socket.
class EndpointBusy : public runtime::Error {
public:
    explicit EndpointBusy(const std::string& className)
        : runtime::Error(runtime::errnoError(EADDRINUSE, "window class " + className)) {}
};

}  // namespace ipc
