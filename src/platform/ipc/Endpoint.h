#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/io/UniqueFd.h"
#include "platform/ipc/Protocol.h"

namespace event {
class EventLoop;
class FdWatch;
}  // namespace event

namespace ipc {

// The server side of a window: one endpoint of a class on an event loop.
// Its handler answers every message, one at a time and in the order each
// connection sent them; the answer of a posted message is dropped. The
// handler runs on the loop's thread and must neither pump that loop nor
// destroy the endpoint (quit the loop, or post, instead).
class Endpoint {
public:
    using Handler = std::function<int32_t(const Message&)>;

    // Takes the class's name for this process: throws EndpointBusy when a
    // live endpoint of the class exists, runtime::Error when the socket
    // cannot be made.
    Endpoint(event::EventLoop& loop, std::string className, Handler handler);
    ~Endpoint();
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    const std::string& className() const noexcept { return className_; }

private:
    struct Connection;

    void onListenerReady() noexcept;
    void onConnectionReady(Connection* c) noexcept;
    // Handles the frames received so far; false when the connection must close.
    bool serve(Connection& c);
    void drop(Connection* c) noexcept;

    event::EventLoop& loop_;
    std::string className_;
    Handler handler_;
    std::filesystem::path path_;
    // Held for the endpoint's life; released last.
    io::UniqueFd lock_;
    io::UniqueFd listener_;
    std::unique_ptr<event::FdWatch> listenWatch_;
    std::vector<std::unique_ptr<Connection>> connections_;
};

class EndpointBusy : public std::system_error {
public:
    explicit EndpointBusy(const std::string& className)
        : std::system_error(std::make_error_code(std::errc::address_in_use), "window class " + className) {}
};

}  // namespace ipc
