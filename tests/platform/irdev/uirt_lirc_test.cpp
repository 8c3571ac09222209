/*
 * Runs the UIRT driver that speaks to lircd against a fake daemon listening on a Unix socket in a
 * temp folder. Where a test needs a daemon, the folder comes first, then the listener, then the
 * driver, so that an open finds something to connect to. The test then accepts the daemon's end of
 * that connection and writes lircd text into it. Codes come back through a callback on the
 * driver's own thread, so Received gathers them under a mutex and the test thread waits on its
 * condition variable. With two handles open, accepting straight after each open is what pairs a
 * handle with its connection.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/UniqueFd.h"
#include "platform/io/UnixSocket.h"
#include "platform/irdev/LircUirtDriver.h"

namespace {

namespace fs = std::filesystem;
using namespace irdev;
using namespace std::chrono_literals;

// An upper bound only: the waits end as soon as their condition holds, so the full ten seconds
// pass only when something expected does not come.
constexpr auto kGenerous = 10s;

// A temp folder holding the daemon's socket path.
class SocketFolder {
public:
    // mkdtemp replaces the six X in place, so it needs a writable string; the path it returns is
    // copied into folder_ before that string goes.
    SocketFolder() {
        std::string pattern = (fs::temp_directory_path() / "uirt-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
    }
    // Takes the socket file along with the folder. A folder that is already gone is no error for
    // remove_all, which the "no folder for it" case relies on.
    ~SocketFolder() { fs::remove_all(folder_); }
    fs::path socket() const { return folder_ / "lircd"; }

private:
    fs::path folder_;
};

// Stands in for lircd: one listener, connections accepted on demand.
class FakeLircd {
public:
    // The socket listens from here on, so a driver can connect before accept() is called: the
    // kernel queues the connection until then.
    explicit FakeLircd(const fs::path& path) : listener_(io::listenUnix(path)) {}

    io::UniqueFd accept() {
        // accept alone would block for good if the driver never connected. poll gives 1 when a
        // connection waits, 0 after 10000 ms and -1 on error; the last two give an invalid
        // descriptor for the test to notice.
        pollfd p{listener_.get(), POLLIN, 0};
        if (::poll(&p, 1, int(std::chrono::milliseconds(kGenerous).count())) != 1) {
            return {};
        }
        return io::acceptSameUser(listener_.get());
    }

private:
    io::UniqueFd listener_;
};

// The driver's end of the connection has been closed (a reset when it left
// bytes unread).
bool peerClosed(const io::UniqueFd& conn) {
    char byte;
    const ssize_t n = ::read(conn.get(), &byte, 1);
    // A read of 0 is the end of the stream. A byte that did arrive gives 1 and so false, and errno
    // counts only when the read failed.
    return n == 0 || (n < 0 && errno == ECONNRESET);
}

void say(const io::UniqueFd& conn, std::string_view text) {
    // ASSERT_TRUE returns from say() alone: a failed write fails the test, but the caller still
    // runs on to its next line.
    ASSERT_TRUE(io::writeAll(conn.get(), text, kGenerous));
}

// What the receive procedure saw, and on which threads.
struct Received {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> codes;
    std::vector<std::thread::id> threads;
    void* user = nullptr;

    UirtReceiveProc proc() {
        // Runs on the driver's thread while the test thread may be reading, hence the lock. The
        // code is copied into a string, so nothing here keeps the pointer after the call.
        return [this](const char* code, void* u) {
            std::lock_guard lock(mutex);
            codes.emplace_back(code);
            threads.push_back(std::this_thread::get_id());
            user = u;
            changed.notify_all();
        };
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        // The predicate is tested before sleeping, so codes that came before this call count too,
        // and spurious wake-ups do no harm. It gives false if the count is not reached in time.
        return changed.wait_for(lock, kGenerous, [&] { return codes.size() >= count; });
    }
    // Returns a copy, so a test can compare the codes without holding the lock while more may
    // arrive.
    std::vector<std::string> snapshot() {
        std::lock_guard lock(mutex);
        return codes;
    }
};

struct OpenFailureCase {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    uint32_t expected;
};

TEST(LircUirtDriver, OpenFailureTellsWhy) {
    // In the stale case the listener is dropped at once, but its socket file stays behind: the
    // path exists and nobody answers. That must give a different error from a path that does not
    // exist.
    const OpenFailureCase cases[] = {
        {"no socket file", [](const fs::path&) {}, kUirtErrDriverMissing},
        {"no folder for it", [](const fs::path& p) { fs::remove_all(p.parent_path()); },
         kUirtErrDriverMissing},
        {"stale socket file", [](const fs::path& p) { io::listenUnix(p); }, kUirtErrNoCommunication},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SocketFolder folder;
        c.prepare(folder.socket());
        auto driver = makeLircUirtDriver(folder.socket().string());
        EXPECT_EQ(driver->UUIRTOpen(), kUirtInvalidHandle);
        EXPECT_EQ(driver->lastError(), c.expected);
        // A caller that ignores the failed open and passes the invalid handle on must be refused,
        // not crash.
        EXPECT_FALSE(driver->UUIRTSetReceiveCallback(
            kUirtInvalidHandle, [](const char*, void*) {}, nullptr));
        EXPECT_FALSE(driver->UUIRTClose(kUirtInvalidHandle));
    }
}

TEST(LircUirtDriver, AnswersTheVersionsButHasNoDeviceRecord) {
    SocketFolder folder;
    FakeLircd daemon(folder.socket());
    auto driver = makeLircUirtDriver(folder.socket().string());
    uint32_t api = 0, version = 0;
    EXPECT_TRUE(driver->UUIRTGetDrvInfo(api));
    EXPECT_EQ(api, kUirtApiVersion);
    EXPECT_TRUE(driver->UUIRTGetDrvVersion(version));
    EXPECT_GE(version, 2610u);

    // Nobody accepts these two connections; the listener's queue is enough for both opens to
    // succeed.
    const UirtHandle first = driver->UUIRTOpen();
    const UirtHandle second = driver->UUIRTOpen();
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    UirtInfo info;
    uint32_t config = 7;
    EXPECT_FALSE(driver->UUIRTGetUUIRTInfo(first, info));
    EXPECT_FALSE(driver->UUIRTGetUUIRTConfig(first, config));

    // The sum plus one is above both open handles, so it can be neither: handles 1 and 2 would
    // give 4.
    for (UirtHandle bad : {kUirtInvalidHandle, 0, second + first + 1}) {
        EXPECT_FALSE(driver->UUIRTClose(bad)) << bad;
    }
    EXPECT_TRUE(driver->UUIRTClose(first));
    // A handle can be closed once; the repeat is refused, and the other handle is untouched by it.
    EXPECT_FALSE(driver->UUIRTClose(first));
    EXPECT_TRUE(driver->UUIRTClose(second));
}

TEST(LircUirtDriver, CodesArriveInOrderOnTheDriversThread) {
    SocketFolder folder;
    FakeLircd daemon(folder.socket());
    ::setenv(kLircSocketVariable, folder.socket().c_str(), 1);
    // The socket path comes from the environment here. The variable is unset again before the
    // open, so the driver has to take the path while it is being made.
    auto driver = makeLircUirtDriver();
    ::unsetenv(kLircSocketVariable);
    const UirtHandle h = driver->UUIRTOpen();
    ASSERT_GT(h, 0);
    io::UniqueFd conn = daemon.accept();
    ASSERT_TRUE(conn.valid());
    Received got;
    int user = 0;
    ASSERT_TRUE(driver->UUIRTSetReceiveCallback(h, got.proc(), &user));

    // A reply block's data is no code; a held button repeats its code; the
    // last line is cut in two writes.
    say(conn,
        "BEGIN\nLIST\nSUCCESS\nDATA\n1\n00000000000000ff 00 KEY_STOP mceusb\nEND\n"
        "000000037ff07bee 00 KEY_PLAY mceusb\n"
        "000000037ff07bee 01 KEY_PLAY mceusb\n"
        "0000000000a0b0c0 00 KEY_");
    // Two codes, not three: the one inside the LIST reply must not count. Waiting here also keeps
    // the next write apart from the first, so the KEY_VOLUMEUP line really arrives in two pieces.
    ASSERT_TRUE(got.waitFor(2));
    say(conn, "VOLUMEUP mceusb\n");
    ASSERT_TRUE(got.waitFor(3));

    EXPECT_EQ(got.snapshot(),
              (std::vector<std::string>{"000000037ff07bee", "000000037ff07bee", "0000000000a0b0c0"}));
    // The driver is still open and its thread may still call back, so the remaining fields are
    // read under the lock.
    std::lock_guard lock(got.mutex);
    for (auto id : got.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
    EXPECT_EQ(got.user, &user);
}

TEST(LircUirtDriver, DaemonGoneEndsTheCodesQuietly) {
    SocketFolder folder;
    FakeLircd daemon(folder.socket());
    auto driver = makeLircUirtDriver(folder.socket().string());
    const UirtHandle h = driver->UUIRTOpen();
    io::UniqueFd conn = daemon.accept();
    Received got;
    ASSERT_TRUE(driver->UUIRTSetReceiveCallback(h, got.proc(), nullptr));
    // The line after the last newline never completes.
    say(conn, "0000000000000001 00 OK remote\n0000000000000002 00 UP rem");
    // The first code has to be in before the daemon's end closes, so that what is left over is the
    // unfinished second line alone.
    ASSERT_TRUE(got.waitFor(1));
    conn.reset();

    // Another connection still works after the first one's daemon side went.
    const UirtHandle h2 = driver->UUIRTOpen();
    io::UniqueFd conn2 = daemon.accept();
    Received got2;
    ASSERT_TRUE(driver->UUIRTSetReceiveCallback(h2, got2.proc(), nullptr));
    say(conn2, "0000000000000003 00 DOWN remote\n");
    ASSERT_TRUE(got2.waitFor(1));

    // Closing a handle whose daemon has already gone still counts as a success.
    EXPECT_TRUE(driver->UUIRTClose(h));
    EXPECT_TRUE(driver->UUIRTClose(h2));
    EXPECT_EQ(got.snapshot(), std::vector<std::string>{"0000000000000001"});
    EXPECT_EQ(got2.snapshot(), std::vector<std::string>{"0000000000000003"});
}

TEST(LircUirtDriver, NoCodeAfterCloseAndTheDestructorClosesWhatIsOpen) {
    SocketFolder folder;
    FakeLircd daemon(folder.socket());
    auto driver = makeLircUirtDriver(folder.socket().string());
    const UirtHandle closed = driver->UUIRTOpen();
    io::UniqueFd closedConn = daemon.accept();
    const UirtHandle left = driver->UUIRTOpen();
    io::UniqueFd leftConn = daemon.accept();

    // Set once UUIRTClose has returned. A callback that sees it true ran too late and is counted;
    // both are atomic because the callback runs on another thread.
    std::atomic<bool> afterClose{false};
    std::atomic<int> late{0};
    Received got;
    auto record = got.proc();
    ASSERT_TRUE(driver->UUIRTSetReceiveCallback(
        closed,
        [&](const char* code, void* user) {
            if (afterClose) {
                ++late;
            }
            record(code, user);
        },
        nullptr));
    ASSERT_TRUE(driver->UUIRTSetReceiveCallback(
        left, [](const char*, void*) {}, nullptr));

    // 400 lines of 36 bytes make 14400 bytes. The test waits for just one code, so the close is
    // likely to come while many lines are still to be handled.
    std::string burst;
    for (int i = 0; i < 400; ++i) {
        burst += "000000037ff07bee 00 KEY_PLAY mceusb\n";
    }
    say(closedConn, burst);
    ASSERT_TRUE(got.waitFor(1));
    EXPECT_TRUE(driver->UUIRTClose(closed));
    // For late to stay 0, the close must not return while a callback is still running, as that
    // callback could then see the flag set.
    afterClose = true;
    EXPECT_TRUE(peerClosed(closedConn));
    ::send(closedConn.get(), burst.data(), burst.size(), MSG_NOSIGNAL);
    // The burst sent after the close goes to a closed connection. MSG_NOSIGNAL turns the SIGPIPE
    // that would end the test program into an error, which is ignored.
    EXPECT_EQ(late, 0);

    // This handle was never closed and has a callback set, so the destructor has to end its
    // connection by itself.
    driver.reset();
    EXPECT_TRUE(peerClosed(leftConn));
}

}  // namespace
