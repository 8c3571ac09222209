#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/io/UnixSocket.h"
#include "platform/ipc/Endpoint.h"
#include "platform/ipc/Window.h"
#include "platform/ipc/fake_window.h"
#include "platform/runtime/Error.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;
using testsupport::FakeWindow;

namespace {

class IpcWindow : public ::testing::Test {
protected:
    testsupport::TempDir dir_;
    testsupport::ScopedEnv runtime_{"DRIVOLANTIX_RUNTIME_DIR", (dir_.path() / "rt").string()};
};

int32_t echo(const ipc::Message& m) {
    return m.msg == ipc::kWmCopyData ? static_cast<int32_t>(m.text.size()) : m.wParam + m.lParam;
}

}  // namespace

TEST_F(IpcWindow, FindsAWindowAndGetsItsAnswersInOrder) {
    EXPECT_EQ(ipc::findWindow("Test Class"), 0u);
    FakeWindow window(echo, "Test Class");
    ipc::WindowHandle h = ipc::findWindow("Test Class");
    ASSERT_GE(h, ipc::kFirstHandle);
    EXPECT_EQ(ipc::findWindow("Test Class"), h);
    EXPECT_EQ(ipc::findWindow("Other Class"), 0u);
    EXPECT_EQ(ipc::windowProcessId(h), ::getpid());

    EXPECT_EQ(ipc::sendMessage(h, ipc::kWmUser, 40, 2), 42);
    EXPECT_TRUE(ipc::postMessage(h, ipc::kWmCommand, 5, 0));
    EXPECT_EQ(ipc::sendText(h, ipc::kWmCopyData, 1, "/music/-a \"b\".wav"), 17);
    auto seen = window.messages();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].msg, ipc::kWmCommand);
    EXPECT_TRUE(seen[1].posted);
    EXPECT_EQ(seen[2].text, "/music/-a \"b\".wav");

    // Only the user can reach the socket.
    struct stat st {};
    ASSERT_EQ(::stat((io::runtimeFolder() / ipc::socketName("Test Class")).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IpcWindow, AGoneWindowAnswersZeroAndASuccessorIsAnotherWindow) {
    auto first = std::make_unique<FakeWindow>(echo, "Test Class");
    ipc::WindowHandle old = ipc::findWindow("Test Class");
    ASSERT_NE(old, 0u);
    first.reset();
    EXPECT_EQ(ipc::sendMessage(old, ipc::kWmUser, 1, 1), 0);
    EXPECT_FALSE(ipc::postMessage(old, ipc::kWmUser, 1, 1));
    EXPECT_EQ(ipc::findWindow("Test Class"), 0u);

    FakeWindow second(echo, "Test Class");
    EXPECT_EQ(ipc::sendMessage(old, ipc::kWmUser, 1, 1), 0);
    ipc::WindowHandle now = ipc::findWindow("Test Class");
    EXPECT_NE(now, 0u);
    EXPECT_NE(now, old);
    EXPECT_EQ(ipc::sendMessage(now, ipc::kWmUser, 1, 1), 2);
    EXPECT_EQ(ipc::sendMessage(0, ipc::kWmUser, 1, 1), 0);
    EXPECT_EQ(ipc::windowProcessId(old), 0);
}

TEST_F(IpcWindow, OneEndpointPerClass) {
    FakeWindow window(echo, "Test Class");
    event::EventLoop loop;
    EXPECT_THROW(ipc::Endpoint(loop, "Test Class", echo), ipc::EndpointBusy);
    // In the layers' vocabulary, numbered as any address in use.
    try {
        ipc::Endpoint second(loop, "Test Class", echo);
        ADD_FAILURE() << "a second endpoint of the class was made";
    } catch (const runtime::Error& e) {
        EXPECT_NE(dynamic_cast<const ipc::EndpointBusy*>(&e), nullptr);
        EXPECT_EQ(e.number(), runtime::errnoError(EADDRINUSE, "bind").number());
        EXPECT_NE(e.description().find("Test Class"), std::string::npos) << e.description();
    }
    // The refused one has not disturbed the owner.
    EXPECT_EQ(ipc::sendMessage(ipc::findWindow("Test Class"), ipc::kWmUser, 2, 3), 5);
}

TEST_F(IpcWindow, AWindowThatDoesNotAnswerInTimeAnswersZero) {
    auto saved = ipc::replyTimeout();
    ipc::setReplyTimeout(100ms);
    FakeWindow window(
        [](const ipc::Message& m) {
            if (m.wParam == 1) {
                std::this_thread::sleep_for(400ms);
            }
            return m.wParam + 10;
        },
        "Test Class");
    ipc::WindowHandle h = ipc::findWindow("Test Class");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ipc::sendMessage(h, ipc::kWmUser, 1, 0), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 350ms);
    // The late answer is never taken for the next one's.
    ipc::setReplyTimeout(2s);
    EXPECT_EQ(ipc::sendMessage(h, ipc::kWmUser, 2, 0), 12);
    EXPECT_EQ(ipc::sendMessage(h, ipc::kWmUser, 3, 0), 13);
    ipc::setReplyTimeout(saved);
}

TEST_F(IpcWindow, AStaleSocketFileIsNoWindowAndIsReplaced) {
    // What a killed owner leaves behind: a socket file nobody listens on.
    { io::UniqueFd stale = io::listenUnix(io::runtimeFolder() / ipc::socketName("Test Class")); }
    EXPECT_EQ(ipc::findWindow("Test Class"), 0u);
    FakeWindow window(echo, "Test Class");
    EXPECT_EQ(ipc::sendMessage(ipc::findWindow("Test Class"), ipc::kWmUser, 1, 2), 3);
}

TEST_F(IpcWindow, APeerSendingJunkIsCutOffAndOthersAreServed) {
    FakeWindow window(echo, "Test Class");
    const auto path = io::runtimeFolder() / ipc::socketName("Test Class");
    const std::string junk[] = {
        std::string("\xff\xff\xff\x7f", 4),  // a length beyond any request
        std::string("\x03\0\0\0abc", 7),     // a frame too short to be a request
        ipc::encodeRequest({1, {ipc::kWmUser, 1, 1, {}, false}}).substr(0, 9),  // cut short, then closed
    };
    for (const auto& bytes : junk) {
        io::UniqueFd peer = io::connectUnix(path);
        ASSERT_TRUE(peer);
        ASSERT_TRUE(io::writeAll(peer.get(), bytes, 1s));
        EXPECT_FALSE(io::readFrame(peer.get(), 200ms));
    }
    EXPECT_EQ(ipc::sendMessage(ipc::findWindow("Test Class"), ipc::kWmUser, 20, 22), 42);
}

namespace {

// A client's raw connection to an endpoint served by the test's own loop.
class RawClient {
public:
    explicit RawClient(const std::filesystem::path& path) : fd_(io::connectUnix(path)) {}

    int fd() const { return fd_.get(); }
    void close() { fd_.reset(); }

    static std::string request(uint32_t serial, int32_t wParam) {
        std::string payload = ipc::encodeRequest({serial, {ipc::kWmUser, wParam, 0, {}, false}});
        std::string frame;
        io::putU32LE(frame, static_cast<uint32_t>(payload.size()));
        return frame + payload;
    }

    // Writes all of `bytes` without blocking, running the loop while the
    // socket is full; false once the endpoint has hung up.
    bool feed(event::EventLoop& loop, std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::send(fd_.get(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0) {
                bytes.remove_prefix(static_cast<size_t>(n));
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                loop.pumpPending();
            } else {
                return false;
            }
        }
        return true;
    }

    // Runs the loop until `count` more answers have come (or 5 s passed).
    std::vector<ipc::Reply> replies(event::EventLoop& loop, size_t count) {
        std::vector<ipc::Reply> got;
        loop.waitFor(
            [&] {
                char buffer[4096];
                ssize_t n;
                while ((n = ::recv(fd_.get(), buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
                    reader_.append(std::string_view(buffer, static_cast<size_t>(n)));
                }
                std::string payload;
                while (reader_.next(payload) == io::FrameReader::Status::Frame) {
                    if (auto r = ipc::decodeReply(payload)) {
                        got.push_back(*r);
                    }
                }
                return got.size() >= count;
            },
            5s);
        return got;
    }

    // Whether the endpoint has closed this connection (running the loop a little).
    bool hungUp(event::EventLoop& loop) {
        return loop.waitFor(
            [&] {
                char c;
                return ::recv(fd_.get(), &c, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
            },
            2s);
    }

private:
    io::UniqueFd fd_;
    io::FrameReader reader_{64};
};

// Leaves the process without free descriptors until released.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 1024);
        ::setrlimit(RLIMIT_NOFILE, &low);
        int fd;
        while ((fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0) {
            held_.emplace_back(fd);
        }
    }
    ~DescriptorsUsedUp() { release(); }
    void release() {
        held_.clear();
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    rlimit saved_{};
    std::vector<io::UniqueFd> held_;
};

}  // namespace

// Past kMaxConnections a new connection is closed at once; one that sends
// nothing for the idle bound (on the loop's clock) is closed, one that
// speaks stays.
TEST_F(IpcWindow, ConnectionsAreCappedAndIdleOnesClosed) {
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ipc::Endpoint endpoint(loop, "Test Class", echo);
    const auto path = io::runtimeFolder() / ipc::socketName("Test Class");
    std::vector<std::unique_ptr<RawClient>> clients;
    for (size_t i = 0; i < ipc::Endpoint::kMaxConnections; ++i) {
        clients.push_back(std::make_unique<RawClient>(path));
        ASSERT_TRUE(loop.waitFor([&] { return endpoint.connectionCount() == i + 1; }, 2s));
    }
    RawClient extra(path);
    EXPECT_TRUE(extra.hungUp(loop));
    EXPECT_EQ(endpoint.connectionCount(), ipc::Endpoint::kMaxConnections);

    loop.advance(ipc::Endpoint::kIdleTimeout - 20s);
    ASSERT_TRUE(clients[0]->feed(loop, RawClient::request(1, 7)));
    auto answers = clients[0]->replies(loop, 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, 7);
    EXPECT_EQ(endpoint.connectionCount(), ipc::Endpoint::kMaxConnections) << "none idle long enough yet";

    loop.advance(40s);
    EXPECT_EQ(endpoint.connectionCount(), 1u);
    EXPECT_TRUE(clients[1]->hungUp(loop));
    ASSERT_TRUE(clients[0]->feed(loop, RawClient::request(2, 8)));
    EXPECT_EQ(clients[0]->replies(loop, 1).size(), 1u) << "the one that spoke is served on";
}

// Answers wait for a client that does not read them, so the loop never
// blocks on it and others are served meanwhile; past the queue's bound the
// client is cut off.
TEST_F(IpcWindow, AnswersWaitForASlowReaderAndTooManyCutItOff) {
    event::EventLoop loop;
    int handled = 0;
    ipc::Endpoint endpoint(loop, "Test Class", [&](const ipc::Message& m) {
        ++handled;
        return m.wParam;
    });
    const auto path = io::runtimeFolder() / ipc::socketName("Test Class");
    RawClient slow(path), other(path);
    ASSERT_TRUE(loop.waitFor([&] { return endpoint.connectionCount() == 2; }, 2s));

    std::string burst;
    for (uint32_t i = 1; i <= 2000; ++i) {
        burst += RawClient::request(i, static_cast<int32_t>(i));
    }
    ASSERT_TRUE(slow.feed(loop, burst));
    EXPECT_TRUE(loop.waitFor([&] { return handled == 2000; }, 5s)) << handled;
    ASSERT_TRUE(other.feed(loop, RawClient::request(1, 42)));
    auto answer = other.replies(loop, 1);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].result, 42);
    auto answers = slow.replies(loop, 2000);
    ASSERT_EQ(answers.size(), 2000u);
    for (uint32_t i = 0; i < 2000; ++i) {
        ASSERT_EQ(answers[i].serial, i + 1);
    }

    // Now it never reads: its answers pile up until it is cut off.
    bool cutOff = false;
    for (uint32_t round = 0; round < 50 && !cutOff; ++round) {
        cutOff = !slow.feed(loop, burst) || endpoint.connectionCount() == 1;
    }
    EXPECT_TRUE(cutOff);
    EXPECT_TRUE(slow.hungUp(loop) || endpoint.connectionCount() == 1);
    ASSERT_TRUE(other.feed(loop, RawClient::request(2, 43)));
    EXPECT_EQ(other.replies(loop, 1).size(), 1u);
}

// Out of descriptors, the endpoint stops watching its listener instead of
// waking for the same waiting connection again and again; a connection
// that closes, or the pause running out, lets it take them again.
TEST_F(IpcWindow, OutOfDescriptorsTheListenerPausesUntilOneIsFree) {
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ipc::Endpoint endpoint(loop, "Test Class", echo);
    const auto path = io::runtimeFolder() / ipc::socketName("Test Class");
    RawClient first(path);
    ASSERT_TRUE(loop.waitFor([&] { return endpoint.connectionCount() == 1; }, 2s));
    RawClient waiting(path);
    DescriptorsUsedUp full;
    loop.pumpPending();
    EXPECT_FALSE(endpoint.accepting());
    loop.advance(ipc::Endpoint::kAcceptPause);  // tried again: still none free
    EXPECT_FALSE(endpoint.accepting());
    EXPECT_EQ(endpoint.connectionCount(), 1u);

    first.close();  // its descriptor in the endpoint comes free
    EXPECT_TRUE(loop.waitFor([&] { return endpoint.connectionCount() == 1 && endpoint.accepting(); }, 2s));
    full.release();
    ASSERT_TRUE(waiting.feed(loop, RawClient::request(1, 5)));
    auto answer = waiting.replies(loop, 1);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].result, 5);
}
