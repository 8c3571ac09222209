#include <gtest/gtest.h>

#include <sys/socket.h>

#include "platform/com/Channel.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Error.h"

namespace {

std::pair<io::UniqueFd, io::UniqueFd> socketPair() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    return {io::UniqueFd(fds[0]), io::UniqueFd(fds[1])};
}

}  // namespace

// Both ends on one loop, as the in-process pair runs: a call, an event
// raised back into the caller while it waits, and a call nested in that.
TEST(ComChannel, NestedCallsAreServedWhileWaiting) {
    event::ManualClock clock;
    event::EventLoop loop(clock);
    auto [a, b] = socketPair();
    std::vector<std::string> trace;
    std::unique_ptr<com::Channel> client, server;
    client = std::make_unique<com::Channel>(loop, std::move(a), [&](int32_t dispid, const auto& args) {
        trace.push_back("client event " + std::to_string(dispid));
        if (dispid == 4) {
            // Answer the server from inside its own event.
            client->call(0, {});
            client->call(2, {});
        }
        return runtime::Variant(static_cast<int32_t>(args.size()));
    });
    server = std::make_unique<com::Channel>(loop, std::move(b), [&](int32_t dispid, const auto& args) {
        trace.push_back("server call " + std::to_string(dispid));
        if (dispid == 1) {
            EXPECT_EQ(server->call(4, {runtime::Variant("x")}).toLong(), 1);
            return runtime::Variant(args.at(0).toLong() * 2);
        }
        if (dispid == 3) {
            throw runtime::Error(5, "Invalid procedure call or argument");
        }
        return runtime::Variant();
    });
    EXPECT_EQ(client->call(1, {runtime::Variant(int32_t{21})}).toLong(), 42);
    EXPECT_EQ(trace, (std::vector<std::string>{"server call 1", "client event 4", "server call 0",
                                               "server call 2"}));
    try {
        client->call(3, {});
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.description(), "Invalid procedure call or argument");
    }
}

TEST(ComChannel, PeerGoingAwayEndsWaitsAndCalls) {
    event::EventLoop loop;
    auto [a, b] = socketPair();
    bool gone = false;
    com::Channel client(loop, std::move(a), [](int32_t, const auto&) { return runtime::Variant(); });
    client.setOnDisconnected([&] { gone = true; });
    std::unique_ptr<com::Channel> server;
    server = std::make_unique<com::Channel>(loop, std::move(b), [&](int32_t, const auto&) {
        server->disconnect();  // the server goes away while the client waits
        return runtime::Variant();
    });
    try {
        client.call(1, {}, std::chrono::milliseconds(5000));
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), com::kServerUnavailable);
    }
    EXPECT_TRUE(gone);
    EXPECT_FALSE(client.connected());
    EXPECT_THROW(client.call(1, {}), runtime::Error);
}

TEST(ComChannel, SilentPeerTimesOut) {
    event::EventLoop loop;
    auto [a, b] = socketPair();
    com::Channel client(loop, std::move(a), [](int32_t, const auto&) { return runtime::Variant(); });
    try {
        client.call(1, {}, std::chrono::milliseconds(30));
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), com::kCallTimedOut);
    }
}
