/*
 * Drives a tty through termios and the modem-line ioctls, and pushes what arrives to the listener
 * from the event loop. The constructor opens and claims the device, applies default settings, then
 * starts the read watch and, if the modem lines can be read, the carrier timer. The descriptor is
 * non-blocking, so reading stops when the queue is empty, while write() may wait for room.
 */
#include "platform/serial/TermiosPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/runtime/Error.h"

namespace serial {

namespace {

// Returns 0 for a speed not in the table, such as 14400, which parseLineSettings() accepts;
// configure() then refuses it. The 0 must not be set as a speed, since termios takes it as B0, a
// hang-up.
speed_t speedOf(int baud) {
    switch (baud) {
        case 50:
            return B50;
        case 75:
            return B75;
        case 110:
            return B110;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        case 230400:
            return B230400;
        case 460800:
            return B460800;
        case 921600:
            return B921600;
        default:
            return 0;
    }
}

}  // namespace

TermiosPort::TermiosPort(const std::string& device, event::EventLoop& loop) {
    // O_NONBLOCK also keeps the open itself from waiting for a carrier, and O_NOCTTY keeps the
    // device from becoming the controlling terminal.
    fd_.reset(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd_) {
        // Saved at once, before another call can change errno.
        const int e = errno;
        if (e == EBUSY) {
            throw runtime::Error(err::kPortAlreadyOpen, "Port already open");
        }
        throw runtime::Error(err::kInvalidPortNumber, "Invalid Port Number");
    }
    // Makes later opens of the device fail with EBUSY, which the branch above reports as error
    // 8005.
    if (::ioctl(fd_.get(), TIOCEXCL) != 0 && errno == EBUSY) {
        throw runtime::Error(err::kPortAlreadyOpen, "Port already open");
    }
    // Start raw at 9600,n,8,1 until told otherwise; CLOCAL so a dropped
    // carrier is reported, not a hang-up.
    configure({}, Handshake::None);
    watch_ = std::make_unique<event::FdWatch>(loop, fd_.get(), POLLIN, [this](short r) { onReadable(r); });
    // The starting level is stored without telling the listener, so just later changes are
    // reported. No timer runs for a device without modem lines.
    if (int lines = modemLines(); lines >= 0) {
        carrier_ = (lines & TIOCM_CAR) != 0;
        carrierTimer_ = std::make_unique<event::Timer>(loop, [this] { pollCarrier(); });
        carrierTimer_->setInterval(kCarrierPollMs);
        carrierTimer_->setEnabled(true);
    }
}

TermiosPort::~TermiosPort() {
    // The timer and the watch end before fd_ closes the descriptor they work on.
    carrierTimer_.reset();
    watch_.reset();
}

// An unlisted speed returns before anything is touched, so the device keeps its earlier settings.
bool TermiosPort::configure(const LineSettings& s, Handshake handshake) {
    termios t{};
    const speed_t speed = speedOf(s.baud);
    if (speed == 0 || ::tcgetattr(fd_.get(), &t) != 0) {
        return false;
    }
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    t.c_cflag |= CLOCAL | CREAD;
    // Clears the fields chosen below. The size is a field of several bits in which cfmakeraw has
    // put CS8, so setting CS5 over it without clearing would leave 8 bits.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    static constexpr tcflag_t kSizes[] = {CS5, CS5, CS5, CS6, CS7, CS8};  // from 3 bits up
    // 8 data bits pick kSizes[5], CS8, and 5 pick kSizes[2], CS5. 4 also gets CS5, the smallest
    // size termios has.
    t.c_cflag |= s.dataBits >= 5 ? kSizes[s.dataBits - 3] : CS5;
    switch (s.parity) {
        case 'e':
            t.c_cflag |= PARENB;
            break;
        case 'o':
            t.c_cflag |= PARENB | PARODD;
            break;
        // CMSPAR makes the parity bit constant: 1 (mark) with PARODD, 0 (space) without it.
        case 'm':
            t.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        case 's':
            t.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
    // Both 15 and 20 set the flag, as termios has a single bit for more than one stop bit.
    if (s.stopBits > 10) {
        t.c_cflag |= CSTOPB;
    }
    // cfmakeraw clears IXON but not the other two, so XON/XOFF from an earlier call would linger.
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (handshake == Handshake::XonXoff || handshake == Handshake::Both) {
        t.c_iflag |= IXON | IXOFF;
    }
    if (handshake == Handshake::RtsCts || handshake == Handshake::Both) {
        t.c_cflag |= CRTSCTS;
    }
    // With both at 0 a read on an empty queue may return 0, so onReadable() takes 0 as the end
    // only together with POLLHUP or POLLERR.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return ::tcsetattr(fd_.get(), TCSANOW, &t) == 0;
}

// Sends the rest after each partial write. On false, some of the bytes may already have gone out.
bool TermiosPort::write(std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_.get(), bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            // The device's queue is full: wait for room, a second at most.
            pollfd p{fd_.get(), POLLOUT, 0};
            if (::poll(&p, 1, 1000) > 0 && (p.revents & POLLOUT)) {
                continue;
            }
        }
        return false;
    }
    return true;
}

int TermiosPort::modemLines() {
    int lines = 0;
    return ::ioctl(fd_.get(), TIOCMGET, &lines) == 0 ? lines : -1;
}

void TermiosPort::setModemLine(int line, bool on) {
    ::ioctl(fd_.get(), on ? TIOCMBIS : TIOCMBIC, &line);
}

void TermiosPort::setDtr(bool on) {
    setModemLine(TIOCM_DTR, on);
}
void TermiosPort::setRts(bool on) {
    setModemLine(TIOCM_RTS, on);
}

bool TermiosPort::carrierDetect() {
    int lines = modemLines();
    return lines >= 0 && (lines & TIOCM_CAR) != 0;
}

void TermiosPort::discardInput() {
    ::tcflush(fd_.get(), TCIFLUSH);
}

// Drains the queue first, so the listener gets one call per wake-up. Bytes read before a hang-up
// are still delivered.
void TermiosPort::onReadable(short revents) noexcept {
    char buf[4096];
    std::string got;
    while (true) {
        ssize_t n = ::read(fd_.get(), buf, sizeof buf);
        if (n > 0) {
            got.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if ((n == 0 || (n < 0 && errno != EAGAIN)) && (revents & (POLLHUP | POLLERR))) {
            // The other end has gone (an unplugged adapter, a closed
            // pseudo-terminal): stop watching rather than spin.
            watch_->setEvents(0);
        }
        break;
    }
    // An exception must not leave a noexcept function, as that would end the program.
    if (!got.empty() && listener_.received) {
        try {
            listener_.received(got);
        } catch (...) {
            std::fprintf(stderr, "serial: receive handler failed\n");
        }
    }
}

void TermiosPort::pollCarrier() noexcept {
    const bool now = carrierDetect();
    if (now == carrier_) {
        return;
    }
    // Stored before the call, so a handler that throws does not get the same change again at the
    // next poll.
    carrier_ = now;
    if (listener_.carrierChanged) {
        try {
            listener_.carrierChanged(now);
        } catch (...) {
            std::fprintf(stderr, "serial: carrier handler failed\n");
        }
    }
}

}  // namespace serial
