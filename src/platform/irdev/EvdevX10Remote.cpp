/*
 * Reads key events from a descriptor on the event loop and raises X10Command for presses and
 * repeats. The watch calls readAvailable, which drains the descriptor through splitter_ and
 * x10CommandOf; end of file or an error drops the watch.
 */
#include "platform/irdev/EvdevX10Remote.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "platform/event/FdWatch.h"

namespace irdev {

EvdevX10Remote::EvdevX10Remote(event::EventLoop& loop, io::UniqueFd fd) : fd_(std::move(fd)) {
    watch_ = std::make_unique<event::FdWatch>(loop, fd_.get(), POLLIN, [this](short) { readAvailable(); });
}

EvdevX10Remote::~EvdevX10Remote() {
    *alive_ = false;
}

void EvdevX10Remote::stop() {
    watch_.reset();
}

void EvdevX10Remote::readAvailable() {
    const std::shared_ptr<bool> alive = alive_;
    std::array<uint8_t, 4096> buffer;
    for (;;) {
        // The descriptor must be non-blocking: the loop ends at EAGAIN, and a read that waits
        // would hold up the event loop.
        const ssize_t n = ::read(fd_.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        if (n <= 0) {
            // End of file (the writer left) or an error such as ENODEV (unplugged).
            stop();
            return;
        }
        for (const InputRecord& record : splitter_.feed(std::span(buffer.data(), std::size_t(n)))) {
            const auto command = x10CommandOf(record);
            if (command && X10Command) {
                X10Command(command->first, command->second);
                // The handler may have destroyed this object. The local alive still holds the
                // flag, and no member may be touched once it is false.
                if (!*alive) {
                    return;
                }
            }
        }
    }
}

}  // namespace irdev
