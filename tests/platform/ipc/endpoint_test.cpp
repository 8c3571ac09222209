#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/event/EventLoop.h"
#include "platform/io/UnixSocket.h"
#include "platform/ipc/Endpoint.h"
#include "platform/ipc/Window.h"
#include "platform/ipc/fake_window.h"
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
