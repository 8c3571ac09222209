/*
 * Starts a private dbus-daemon and points the process environment at it. The constructor passes
 * the daemon one end of a pipe, blocks until the bus address has come back through it, and only
 * then changes the environment. The destructor undoes the two effects separately, the variable by
 * address_ and the process by pid_.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// A private session bus: dbus-daemon, ended with the object. While it
// lives, DBUS_SESSION_BUS_ADDRESS names it (what was there comes back
// after); address() is empty when no daemon could be started.
class SessionBus {
public:
    SessionBus() {
        const char* daemon = "/usr/bin/dbus-daemon";
        if (::access(daemon, X_OK) != 0) {
            return;
        }
        int fds[2];
        // The write end stays inheritable, so its number is valid in the daemon too: with fds[1]
        // at 6 the argument is --print-address=6.
        if (::pipe(fds) != 0) {
            return;
        }
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> args = {"dbus-daemon", "--session", "--nofork",
                                         "--print-address=" + std::to_string(fds[1])};
        // These pointers reach into args, which must stay unchanged until the spawn.
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, daemon, nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        ::close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        // The ten seconds apply to each byte, not to the whole line. The parent's write end is
        // closed by now, so a daemon that exits early gives end of file here.
        while (pid_ > 0 && ::poll(&p, 1, 10000) > 0) {
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            address_ += c;
        }
        ::close(fds[0]);
        if (!address_.empty()) {
            if (const char* old = std::getenv(kVariable)) {
                old_ = old;
            }
            ::setenv(kVariable, address_.c_str(), 1);
        }
    }
    ~SessionBus() {
        if (!address_.empty()) {
            old_ ? ::setenv(kVariable, old_->c_str(), 1) : ::unsetenv(kVariable);
        }
        // Tested apart from address_, because a daemon that printed nothing still has to be ended
        // and reaped.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::string& address() const { return address_; }

private:
    static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
    pid_t pid_ = -1;
    std::string address_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
