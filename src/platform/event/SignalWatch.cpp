/*
 * Turns a signal into a callback on the loop. The handler finds the signal's pipe in a global
 * table and writes a byte; the loop's watch on the read end then calls drain(), which empties the
 * pipe and runs the callback once. Setup and teardown are ordered so that the handler finds a pipe
 * with a watch behind it.
 */
#include "platform/event/SignalWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/event/FdWatch.h"
#include "platform/runtime/Error.h"

namespace event {

namespace {

// The write end of each watched signal's pipe; -1 when none.
std::atomic<int> pipes[NSIG];

// Zeroed slots would name descriptor 0, a valid one, so they are set to -1.
struct PipesInit {
    PipesInit() {
        for (auto& p : pipes) {
            p.store(-1);
        }
    }
} pipesInit;

void notePipe(int signal) {
    const int fd = pipes[signal].load();
    if (fd >= 0) {
        // The interrupted code may be about to read errno, which write() can change.
        const int saved = errno;
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
        errno = saved;
    }
}

}  // namespace

struct SignalWatch::Previous {
    struct sigaction action {};
};

SignalWatch::SignalWatch(EventLoop& loop, int signal, std::function<void()> onSignal)
    : signal_(signal), onSignal_(std::move(onSignal)), previous_(std::make_unique<Previous>()) {
    assert(signal > 0 && signal < NSIG);
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        runtime::throwErrno("pipe2()");
    }
    readFd_.reset(fds[0]);
    writeFd_.reset(fds[1]);
    int expected = -1;
    // Claims the slot in one atomic step; a second watch for the signal finds it taken and leaves
    // the first untouched.
    if (!pipes[signal].compare_exchange_strong(expected, writeFd_.get())) {
        runtime::throwErrno(EBUSY, "watch signal " + std::to_string(signal));
    }
    watch_ = std::make_unique<FdWatch>(loop, readFd_.get(), POLLIN, [this](short) { drain(); });
    struct sigaction action {};
    action.sa_handler = &notePipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(signal, &action, &previous_->action) != 0) {
        const int error = errno;
        pipes[signal].store(-1);
        watch_.reset();
        runtime::throwErrno(error, "sigaction()");
    }
}

// The old disposition returns first, so new signals stop coming here before the slot is cleared
// and the pipe closes.
SignalWatch::~SignalWatch() {
    ::sigaction(signal_, &previous_->action, nullptr);
    pipes[signal_].store(-1);
    watch_.reset();
}

void SignalWatch::drain() noexcept {
    char bytes[64];
    bool any = false;
    // The pipe is non-blocking, so read() fails once it is empty and ends the loop.
    while (::read(readFd_.get(), bytes, sizeof bytes) > 0) {
        any = true;
    }
    // Signals that came together are one notice.
    if (!any || !onSignal_) {
        return;
    }
    try {
        onSignal_();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "event: signal handler failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "event: signal handler failed\n");
    }
}

}  // namespace event
