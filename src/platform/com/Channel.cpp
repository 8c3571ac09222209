/*
 * Carries synchronous calls both ways over one socket. Bytes that arrive become frames and then
 * messages: calls are queued and answered through the handler, while answers are kept by id until
 * the waiting call picks them up. A waiting call pumps the event loop, so the same read path runs
 * nested inside it, and a handler or disconnect notice may destroy the channel meanwhile. Code
 * that goes on after either one therefore holds its own copy of `alive_` and checks it before
 * touching a member.
 */
#include "platform/com/Channel.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "platform/event/EventLoop.h"
#include "platform/event/FdWatch.h"
#include "platform/io/UnixSocket.h"
#include "platform/runtime/Error.h"

namespace com {

namespace {

// Given to each frame write; a write that fails ends the whole connection, not just that message.
constexpr std::chrono::milliseconds kSendTimeout(10000);

runtime::Error unavailable() {
    return runtime::Error(kServerUnavailable, "The RPC server is unavailable.", "com");
}

void setFault(Message& answer, int32_t number, std::string description) {
    answer.kind = Message::Kind::Fault;
    answer.errorNumber = number;
    answer.errorDescription = std::move(description);
}

}  // namespace

// The callback ignores the event bits, because a hang-up or an error shows itself when recv is
// tried. It captures `this`, so the watch must not outlive the channel.
Channel::Channel(event::EventLoop& loop, io::UniqueFd fd, Handler handler)
    : loop_(loop), fd_(std::move(fd)), handler_(std::move(handler)) {
    watch_ = std::make_unique<event::FdWatch>(loop_, fd_.get(), POLLIN, [this](short) { onReadable(); });
}

// Clears the flag that waits and serving loops further up the stack still hold, so they leave the
// members alone as they unwind. The disconnect notice is not called from here.
Channel::~Channel() {
    *alive_ = false;
    watch_.reset();
}

void Channel::disconnect() noexcept {
    if (!connected_) {
        return;
    }
    // Cleared first, so a second disconnect, even one made from the notice, returns at once and
    // the notice runs only once.
    connected_ = false;
    watch_.reset();  // safe inside its own callback: the loop holds a copy of it
    ::shutdown(fd_.get(), SHUT_RDWR);
    if (onDisconnected_) {
        // The notice may destroy the channel and `onDisconnected_` with it, so a local copy runs
        // and no member is touched afterwards.
        auto f = onDisconnected_;
        f();
    }
}

// On false the disconnect notice may already have run and destroyed the channel, so callers check
// their copy of `alive_` before using it again.
bool Channel::send(const Message& m) {
    if (!connected_ || !io::writeFrame(fd_.get(), encode(m), kSendTimeout)) {
        disconnect();
        return false;
    }
    return true;
}

bool Channel::readAvailable() {
    char buffer[16 * 1024];
    // What is left waits for the next wake-up, so a peer that never stops
    // writing cannot keep us here.
    size_t taken = 0;
    // Tested before each recv, so a wake-up may pass the limit by less than one buffer: at 1 MiB
    // less one byte, another 16 KiB can still be read.
    while (taken < kMaxReadPerWake) {
        ssize_t n = ::recv(fd_.get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            frames_.append(std::string_view(buffer, static_cast<size_t>(n)));
            taken += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return false;  // end of stream or error
    }
    std::string payload;
    io::FrameReader::Status status;
    while ((status = frames_.next(payload)) == io::FrameReader::Status::Frame) {
        auto m = decode(payload);
        if (!m) {
            return false;
        }
        // Calls are only queued here. Running a handler inside this loop could pump the event loop
        // and re-enter it while frames are still being taken out.
        if (m->kind == Message::Kind::Call) {
            if (calls_.size() >= kMaxQueuedCalls) {
                return false;  // no peer that waits for its answers gets here
            }
            calls_.push_back(std::move(*m));
        } else if (waiting_.count(m->id) != 0) {
            // An answer whose id is not waited for is dropped, so one that comes after its call
            // timed out does not stay in the map.
            answers_[m->id] = std::move(*m);
        }
    }
    // The loop above also ends when no complete frame is left, which is normal; only an invalid
    // frame breaks the connection.
    return status != io::FrameReader::Status::Invalid;
}

Message Channel::answerTo(const Message& call) {
    Message answer;
    answer.id = call.id;
    // With 16 handlers already running inside each other, the next call gets a fault and its
    // handler does not run.
    if (depth_ >= kMaxNesting) {
        setFault(answer, kCallRejected, "Call was rejected by callee.");
        return answer;
    }
    const auto alive = alive_;
    // The handler may destroy the channel, and handler_ with it.
    const Handler handler = handler_;
    ++depth_;
    try {
        answer.args.push_back(handler(call.dispid, call.args));
        answer.kind = Message::Kind::Return;
    } catch (const runtime::Error& e) {
        setFault(answer, e.number(), e.description());
    } catch (const std::exception& e) {
        setFault(answer, kCallFailed, e.what());
    }
    // `depth_` is a member, so it is gone if the handler destroyed the channel.
    if (*alive) {
        --depth_;
    }
    return answer;
}

void Channel::serveQueued() {
    const auto alive = alive_;
    while (connected_ && !calls_.empty()) {
        Message call = std::move(calls_.front());
        // Taken off the queue before the handler runs: if the handler waits in a call of its own,
        // this function runs again from the pump and must not serve the same call twice.
        calls_.pop_front();
        Message answer = answerTo(call);
        if (!*alive) {
            return;
        }
        send(answer);
        if (!*alive) {
            return;  // the disconnect notice released us
        }
    }
}

void Channel::onReadable() noexcept {
    if (!connected_) {
        return;
    }
    if (!readAvailable()) {
        disconnect();
        return;
    }
    serveQueued();
}

runtime::Variant Channel::call(int32_t dispid, std::vector<runtime::Variant> args,
                               std::optional<std::chrono::milliseconds> timeout) {
    if (!connected_) {
        throw unavailable();
    }
    Message m;
    m.kind = Message::Kind::Call;
    m.id = nextId_++;
    m.dispid = dispid;
    m.args = std::move(args);
    const uint32_t id = m.id;
    // Every pump below may run a handler that destroys this channel: after
    // each one only `alive` and locals are touched until it says otherwise.
    const auto alive = alive_;
    event::EventLoop& loop = loop_;
    // Must be in the set before the loop is pumped, as readAvailable() keeps only answers whose id
    // is listed here.
    waiting_.insert(id);
    // Forgets the id on return and on throw alike, unless the channel died first.
    struct Done {
        Channel& c;
        const std::shared_ptr<bool>& alive;
        uint32_t id;
        ~Done() {
            if (*alive) {
                c.waiting_.erase(id);
                c.answers_.erase(id);
            }
        }
    } done{*this, alive, id};
    if (!send(m)) {
        throw unavailable();
    }
    // No timeout becomes a deadline 365 days away, so both cases share one loop.
    const auto deadline = std::chrono::steady_clock::now() + timeout.value_or(std::chrono::hours(24 * 365));
    while (true) {
        if (!*alive) {
            throw unavailable();
        }
        // Looked up before the connection and the clock are checked, so an answer that came just
        // before the peer left or the time ran out still counts.
        if (auto it = answers_.find(id); it != answers_.end()) {
            Message answer = std::move(it->second);
            if (answer.kind == Message::Kind::Fault) {
                throw runtime::Error(answer.errorNumber, answer.errorDescription, "com");
            }
            return answer.args.empty() ? runtime::Variant() : std::move(answer.args.front());
        }
        if (!connected_) {
            throw unavailable();
        }
        // The cast drops fractions, so less than one millisecond left counts as expired.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            throw runtime::Error(kCallTimedOut, "This operation returned because the timeout period expired.",
                                 "com");
        }
        // Pumping serves the peer's calls, and our own timers, while we wait.
        loop.waitFor([&] { return !*alive || answers_.count(id) != 0 || !connected_; },
                     std::min(left, std::chrono::milliseconds(100)));
    }
}

}  // namespace com
