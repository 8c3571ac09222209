/*
 * Creates a pseudo-terminal pair and moves bytes through its master side, so that whatever opens
 * the device path talks to send() and receive(). The master has to be granted and unlocked before
 * the device side can be opened by name.
 */
#include "platform/serial/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/Error.h"

namespace serial {

PseudoTerminal::PseudoTerminal() {
    master_.reset(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!master_ || ::grantpt(master_.get()) != 0 || ::unlockpt(master_.get()) != 0) {
        runtime::throwErrno("posix_openpt()");
    }
    char name[128];
    if (::ptsname_r(master_.get(), name, sizeof name) != 0) {
        runtime::throwErrno("ptsname_r()");
    }
    path_ = name;
    // Also used to set raw mode; without it the terminal layer would echo what send() writes and
    // hold it back until a newline.
    keepOpen_.reset(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    termios t{};
    if (keepOpen_ && ::tcgetattr(keepOpen_.get(), &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(keepOpen_.get(), TCSANOW, &t);
    }
}

void PseudoTerminal::send(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(master_.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            runtime::throwErrno("write()");
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

std::string PseudoTerminal::receive(int timeoutMs) {
    std::string out;
    pollfd p{master_.get(), POLLIN, 0};
    int wait = timeoutMs;
    // The caller's timeout covers the first wait alone, and each later one lasts 20 ms. Silence
    // gives an empty string, not an error.
    while (::poll(&p, 1, wait) > 0 && (p.revents & POLLIN)) {
        char buf[1024];
        ssize_t n = ::read(master_.get(), buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        out.append(buf, static_cast<size_t>(n));
        wait = 20;  // take what follows at once, then stop
    }
    return out;
}

}  // namespace serial
