/*
 * Offers the UirtDriver calls on top of a lircd Unix socket. UUIRTOpen connects and stores a
 * Connection under a new handle; UUIRTSetReceiveCallback starts that connection's reader thread,
 * which polls the socket, feeds the bytes to lines_ and passes each code text to the callback.
 * UUIRTClose takes the entry out of the map and joins the thread. mutex_ guards the map, the
 * handle counter and the last error, while the read loop itself runs without it.
 */
#include "platform/irdev/LircUirtDriver.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/io/UniqueFd.h"
#include "platform/io/UnixSocket.h"
#include "platform/irdev/LircdLine.h"

namespace irdev {
namespace {

// One open handle: the daemon connection and, once a callback is set, the
// thread that reads it.
class Connection {
public:
    explicit Connection(io::UniqueFd socket) : socket_(std::move(socket)) {}
    // The reader uses socket_, stop_ and lines_, so it must have ended before the members go.
    ~Connection() { stopReading(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool startReading(UirtReceiveProc proc, void* user) {
        // The old reader is joined before stop_ is replaced, since it still polls that descriptor.
        // If eventfd then fails, the connection is left with no reader.
        stopReading();
        stop_.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        if (!stop_) {
            return false;
        }
        reader_ = std::thread([this, proc = std::move(proc), user] { readLoop(proc, user); });
        return true;
    }

    // Must run on a thread other than the reader, which cannot join itself. A reader that ended on
    // its own is still joinable and is joined here too.
    void stopReading() {
        if (!reader_.joinable()) {
            return;
        }
        // The eventfd is never read back, so it stays readable and the reader finds it even if it
        // was inside the callback at the time of the write.
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(stop_.get(), &one, sizeof one);
        reader_.join();
    }

private:
    void readLoop(const UirtReceiveProc& proc, void* user) {
        char buffer[512];
        while (true) {
            pollfd fds[2] = {{socket_.get(), POLLIN, 0}, {stop_.get(), POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            if (fds[1].revents != 0) {
                return;
            }
            if (fds[0].revents == 0) {
                continue;
            }
            const ssize_t n = ::read(socket_.get(), buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (n <= 0) {
                return;  // the daemon has gone: no more codes on this handle
            }
            for (const LircdCode& code : lines_.feed(std::string_view(buffer, size_t(n)))) {
                if (proc) {
                    // The text pointer holds for the duration of the call; a callback that needs
                    // it longer must copy it.
                    proc(code.codeText.c_str(), user);
                }
            }
        }
    }

    io::UniqueFd socket_;
    io::UniqueFd stop_;
    LircdReader lines_;
    std::thread reader_;
};

class LircUirtDriver final : public UirtDriver {
public:
    explicit LircUirtDriver(std::string socketPath) : socketPath_(std::move(socketPath)) {}

    bool UUIRTGetDrvInfo(uint32_t& apiVersion) override {
        apiVersion = kUirtApiVersion;
        return true;
    }

    bool UUIRTGetDrvVersion(uint32_t& version) override {
        version = kLircUirtVersion;
        return true;
    }

    UirtHandle UUIRTOpen() override {
        std::lock_guard lock(mutex_);
        io::UniqueFd socket;
        // Success stores 0, so lastError() speaks of the latest open and not of an earlier
        // failure.
        lastError_ = connectDaemon(socket);
        if (lastError_ != 0) {
            return kUirtInvalidHandle;
        }
        const UirtHandle handle = nextHandle();
        connections_.emplace(handle, std::make_unique<Connection>(std::move(socket)));
        return handle;
    }

    uint32_t lastError() const override {
        std::lock_guard lock(mutex_);
        return lastError_;
    }

    bool UUIRTSetReceiveCallback(UirtHandle h, UirtReceiveProc proc, void* user) override {
        std::lock_guard lock(mutex_);
        auto it = connections_.find(h);
        return it != connections_.end() && it->second->startReading(std::move(proc), user);
    }

    // lircd keeps no device record or configuration word to report.
    bool UUIRTGetUUIRTInfo(UirtHandle, UirtInfo&) override { return false; }
    bool UUIRTGetUUIRTConfig(UirtHandle, uint32_t&) override { return false; }

    bool UUIRTClose(UirtHandle h) override {
        std::unique_ptr<Connection> closing;
        {
            std::lock_guard lock(mutex_);
            auto it = connections_.find(h);
            if (it == connections_.end()) {
                return false;
            }
            // Taken out under the lock but joined after it: a callback waiting for mutex_, in
            // lastError() for example, could otherwise not finish and the join would hang.
            closing = std::move(it->second);
            connections_.erase(it);
        }
        closing.reset();  // joins its reader, then closes the socket
        return true;
    }

private:
    // 0 when connected, else the open's last error.
    uint32_t connectDaemon(io::UniqueFd& socket) const {
        const auto address = io::unixAddress(socketPath_);
        if (!address) {
            return kUirtErrDriverMissing;  // no socket can live at such a path
        }
        socket.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!socket) {
            return kUirtErrNoCommunication;
        }
        int rc;
        do {
            rc = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
        } while (rc != 0 && errno == EINTR);
        if (rc == 0) {
            return 0;
        }
        // No file at the path reads as a missing driver; a socket file that refuses the connection
        // reads as no communication.
        return errno == ENOENT || errno == ENOTDIR ? kUirtErrDriverMissing : kUirtErrNoCommunication;
    }

    // Small positive numbers; 0 and -1 mean no handle to the callers.
    UirtHandle nextHandle() {
        // Numbers still in use are passed over. After 1 is opened and closed the next open gives
        // 2, since next_ has moved on.
        while (next_ <= 0 || connections_.count(next_) != 0) {
            next_ = next_ <= 0 ? 1 : next_ + 1;
        }
        return next_++;
    }

    const std::string socketPath_;
    mutable std::mutex mutex_;
    uint32_t lastError_ = 0;
    UirtHandle next_ = 1;
    std::map<UirtHandle, std::unique_ptr<Connection>> connections_;
};

}  // namespace

std::unique_ptr<UirtDriver> makeLircUirtDriver(std::string socketPath) {
    if (socketPath.empty()) {
        // A path from the caller wins, then a non-empty environment variable, then the default.
        const char* fromEnv = std::getenv(kLircSocketVariable);
        socketPath = fromEnv != nullptr && *fromEnv != '\0' ? fromEnv : kLircDefaultSocket;
    }
    return std::make_unique<LircUirtDriver>(std::move(socketPath));
}

}  // namespace irdev
