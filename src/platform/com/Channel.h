#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/com/Message.h"
#include "platform/io/UniqueFd.h"
#include "platform/io/UnixSocket.h"
#include "platform/runtime/Variant.h"

namespace event {
class EventLoop;
class FdWatch;
}  // namespace event

namespace com {

// Error numbers of calls that could not be made.
constexpr int32_t kServerUnavailable = -2147023174;  // the peer is gone
constexpr int32_t kCallTimedOut = -2147417825;       // the peer did not answer in time
constexpr int32_t kCallFailed = -2147467259;         // the peer failed in an unexpected way
constexpr int32_t kCallRejected = -2147418111;       // the callee is too deep in nested calls

// Bounds on what a peer can make us hold: calls served inside calls, calls
// waiting to be served (a peer that waits for each answer never has more
// than a few), and bytes taken from the socket at one wake-up.
constexpr int kMaxNesting = 16;
constexpr size_t kMaxQueuedCalls = 64;
constexpr size_t kMaxReadPerWake = 1024 * 1024;

// One connected socket between a client and its server, on the loop of
// each side. Calls are synchronous: the caller waits for the answer, and
// while it waits the calls the peer makes (events, nested calls) are served,
// as in a single-threaded apartment. The channel may be destroyed from
// inside one of those (an event handler releasing the object): the wait then
// ends with "server unavailable" without touching the channel again.
class Channel {
public:
    // Serves one incoming call: the member's DISPID and arguments; returns
    // the result or throws runtime::Error, which the caller receives.
    using Handler =
        std::function<runtime::Variant(int32_t dispid, const std::vector<runtime::Variant>& args)>;

    Channel(event::EventLoop& loop, io::UniqueFd fd, Handler handler);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Calls a member of the peer and waits for its answer, up to `timeout`
    // (none: until it answers or goes away). Throws runtime::Error.
    runtime::Variant call(int32_t dispid, std::vector<runtime::Variant> args,
                          std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    bool connected() const noexcept { return connected_; }
    // Called once when the peer goes away (or breaks the protocol).
    void setOnDisconnected(std::function<void()> f) { onDisconnected_ = std::move(f); }
    void disconnect() noexcept;

private:
    void onReadable() noexcept;
    bool readAvailable();
    void serveQueued();
    bool send(const Message& m);
    Message answerTo(const Message& call);

    event::EventLoop& loop_;
    io::UniqueFd fd_;
    Handler handler_;
    std::unique_ptr<event::FdWatch> watch_;
    std::function<void()> onDisconnected_;
    io::FrameReader frames_{io::kMaxFrame};
    std::deque<Message> calls_;
    std::map<uint32_t, Message> answers_;
    std::set<uint32_t> waiting_;
    uint32_t nextId_ = 1;
    bool connected_ = true;
    int depth_ = 0;  // handlers running, nested inside each other
    // False once the channel is destroyed; held by every wait that pumps.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace com
