#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A handler that releases the object whose call is waiting (a tap on quit
// while the server works): the wait ends as if the server had gone, and
// nothing touches the freed channel (the test build runs under ASan).
TEST(ComChannel, ReleasedFromInsideItsOwnCallEndsTheCall) {
    event::EventLoop loop;
    auto [a, b] = socketPair();
    std::unique_ptr<com::Channel> client, server;
    client = std::make_unique<com::Channel>(loop, std::move(a), [&](int32_t dispid, const auto&) {
        if (dispid == 4) {
            client.reset();
        }
        return runtime::Variant();
    });
    bool serverSawItGo = false;
    server = std::make_unique<com::Channel>(loop, std::move(b), [&](int32_t, const auto&) {
        try {
            server->call(4, {}, std::chrono::milliseconds(5000));
        } catch (const runtime::Error& e) {
            serverSawItGo = e.number() == com::kServerUnavailable;
        }
        return runtime::Variant(int32_t{1});
    });
    com::Channel* raw = client.get();
    try {
        raw->call(1, {}, std::chrono::milliseconds(5000));
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), com::kServerUnavailable);
    }
    EXPECT_EQ(client, nullptr);
    EXPECT_TRUE(serverSawItGo);
}

// Two peers calling each other from inside each other's calls: each side
// serves at most kMaxNesting calls inside each other and refuses the next as
// busy, instead of running down the stack.
TEST(ComChannel, NestedServingIsCappedWithABusyAnswer) {
    event::EventLoop loop;
    auto [a, b] = socketPair();
    std::unique_ptr<com::Channel> sides[2];
    int deepest = 0;
    int refusedAt = 0;
    auto bounce = [&](int self) {
        return [&, self](int32_t, const std::vector<runtime::Variant>& args) {
            int32_t level = args.at(0).toLong();
            deepest = std::max(deepest, level);
            if (level >= 100) {
                return runtime::Variant(level);
            }
            try {
                return sides[self]->call(1, {runtime::Variant(level + 1)});  // served by the other
            } catch (const runtime::Error& e) {
                EXPECT_EQ(e.number(), com::kCallRejected);
                refusedAt = level + 1;
                return runtime::Variant(level);
            }
        };
    };
    sides[0] = std::make_unique<com::Channel>(loop, std::move(a), bounce(0));
    sides[1] = std::make_unique<com::Channel>(loop, std::move(b), bounce(1));
    // Levels alternate sides: side 1 serves the odd ones, side 0 the even.
    EXPECT_EQ(sides[0]->call(1, {runtime::Variant(int32_t{1})}).toLong(), 2 * com::kMaxNesting);
    EXPECT_EQ(refusedAt, 2 * com::kMaxNesting + 1);
    EXPECT_EQ(deepest, 2 * com::kMaxNesting);
    // Both sides serve again once the nest has unwound.
    EXPECT_EQ(sides[0]->call(1, {runtime::Variant(int32_t{99})}).toLong(), 100);
}

// A peer that sends calls without waiting for their answers is broken (ours
// wait for each one): past kMaxQueuedCalls in one read the channel hangs up.
TEST(ComChannel, AFloodOfCallsEndsTheChannel) {
    event::EventLoop loop;
    auto [a, b] = socketPair();
    int served = 0;
    com::Channel channel(loop, std::move(a), [&](int32_t, const auto&) {
        ++served;
        return runtime::Variant();
    });
    std::string burst;
    for (size_t i = 0; i <= com::kMaxQueuedCalls; ++i) {
        com::Message m;
        m.id = static_cast<uint32_t>(i + 1);
        std::string payload = com::encode(m);
        io::putU32LE(burst, static_cast<uint32_t>(payload.size()));
        burst += payload;
    }
    ASSERT_TRUE(io::writeAll(b.get(), burst, std::chrono::milliseconds(1000)));
    loop.waitFor([&] { return !channel.connected(); }, std::chrono::milliseconds(2000));
    EXPECT_FALSE(channel.connected());
    EXPECT_EQ(served, 0);
}

// One wake-up takes at most kMaxReadPerWake bytes from the socket; the rest
// waits for the next one, so a peer that keeps writing cannot hold the loop.
TEST(ComChannel, OneWakeUpReadsABoundedAmount) {
    auto [a, b] = socketPair();
    // Room for more than one wake-up's worth in the socket at once needs a
    // send buffer beyond what an ordinary user may ask for.
    const int size = 8 * 1024 * 1024;
    if (::setsockopt(b.get(), SOL_SOCKET, SO_SNDBUFFORCE, &size, sizeof size) != 0) {
        GTEST_SKIP() << "needs CAP_NET_ADMIN for a large send buffer";
    }
    event::EventLoop loop;
    io::UniqueFd probe(::dup(a.get()));
    com::Channel channel(loop, std::move(a), [](int32_t, const auto&) { return runtime::Variant(); });
    // An answer nobody waits for, three wake-ups long.
    com::Message answer;
    answer.kind = com::Message::Kind::Return;
    answer.args.emplace_back(std::string(3 * com::kMaxReadPerWake, 'x'));
    const std::string payload = com::encode(answer);
    std::string frame;
    io::putU32LE(frame, static_cast<uint32_t>(payload.size()));
    frame += payload;
    ASSERT_TRUE(io::writeAll(b.get(), frame, std::chrono::milliseconds(1000)));
    auto waiting = [&] {
        int n = 0;
        ::ioctl(probe.get(), FIONREAD, &n);
        return static_cast<size_t>(n);
    };
    ASSERT_EQ(waiting(), frame.size());
    loop.pumpPending();
    EXPECT_EQ(waiting(), frame.size() - com::kMaxReadPerWake);
    loop.pumpPending();
    loop.pumpPending();
    loop.pumpPending();
    EXPECT_EQ(waiting(), 0u);
    EXPECT_TRUE(channel.connected());
}
