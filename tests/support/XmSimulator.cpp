/*
 * Plays the receiver on the master side of a pseudo-terminal whose device path the program opens
 * as its serial port. One thread does the reading and writing: it cuts commands from the input,
 * has each answered and recorded under mutex_, and sends the replies as the fault settings ask.
 * Other threads reach it through the outbox and the wake_ event, which also ends it. The lock is
 * not held during writes, so a slow reader does not block the tests' calls.
 */
#include "support/XmSimulator.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/registry/Registry.h"
#include "platform/runtime/Error.h"
#include "shell/startup/services.h"

namespace testsupport {

using namespace std::chrono_literals;
using xmsim::Bytes;

// Kept in ascending order, which the scan in answer() relies on.
std::vector<xmsim::Channel> defaultXmLineup() {
    return {
        {1, "Preview", "Preview", "XM Satellite", "Channel Guide"},
        {5, "Fifties Gold", "Decades", "The Crestones", "Summer Lane"},
        {12, "Highway Songs", "Country", "Dale Morrow", "Long Gravel Road"},
        {20, "Jazz Corner", "Jazz", "Ella Brooks Trio", "Blue Avenue"},
        {33, "Open Road", "Rock", "The Overpass", "Night Drive"},
        {47, "Talk Now", "Talk", "Morning Panel", "Live Call-In"},
    };
}

XmSimulator::XmSimulator(std::vector<xmsim::Channel> lineup, std::string radioId)
    : lineup_(std::move(lineup)), radioId_(std::move(radioId)), powerOnId_(radioId_.begin(), radioId_.end()) {
    // The power-on id is the radio id cut or blank-padded to eight bytes.
    powerOnId_.resize(8, ' ');
    // Non-blocking, so that run() and writeAll() wait in poll, where wake_ can reach them.
    master_.reset(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!master_ || ::grantpt(master_.get()) != 0 || ::unlockpt(master_.get()) != 0) {
        runtime::throwErrno("posix_openpt()");
    }
    char name[128];
    if (::ptsname_r(master_.get(), name, sizeof name) != 0) {
        runtime::throwErrno("ptsname_r()");
    }
    path_ = name;
    // Raw from the start: an echoing terminal would hand our answers back
    // to us before the program has set its line up.
    io::UniqueFd device(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    termios t{};
    if (!device || ::tcgetattr(device.get(), &t) != 0) {
        runtime::throwErrno("tcgetattr()");
    }
    ::cfmakeraw(&t);
    ::tcsetattr(device.get(), TCSANOW, &t);
    wake_.reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!wake_) {
        runtime::throwErrno("eventfd()");
    }
    // Started last, as run() uses both descriptors at once.
    thread_ = std::thread([this] { run(); });
}

XmSimulator::~XmSimulator() {
    // The flag is set before the wake-up, or the thread could see it unset and go back to a poll
    // without timeout, leaving join() waiting.
    stopping_ = true;
    wake();
    thread_.join();
}

void XmSimulator::assignComPort(int number, registry::Registry& reg) const {
    reg.setValue(registry::Root::LocalMachine, shell::kComPortsKey, "COM" + std::to_string(number),
                 registry::Value::text(path_));
}

void XmSimulator::assignComPort(int number) const {
    assignComPort(number, registry::systemRegistry());
}

void XmSimulator::wake() {
    const uint64_t one = 1;
    // The result can be ignored: the write would block only with the counter at its limit, and
    // then wake_ is readable already.
    [[maybe_unused]] auto n = ::write(wake_.get(), &one, sizeof one);
}

// Queues the bytes for the simulator's thread, so they cannot land inside a reply it is writing.
void XmSimulator::post(Bytes bytes) {
    {
        std::lock_guard lock(mutex_);
        outbox_.push_back(std::move(bytes));
    }
    wake();
}

void XmSimulator::run() {
    // Lives across reads, so a frame split between two of them is completed by the second.
    Bytes inbox;
    for (;;) {
        pollfd fds[2] = {{master_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
        ::poll(fds, 2, -1);
        // Cleared before the outbox is taken: a post arriving in between makes wake_ readable
        // again. The other order could swallow its signal.
        if (fds[1].revents & POLLIN) {
            uint64_t n = 0;
            [[maybe_unused]] auto r = ::read(wake_.get(), &n, sizeof n);
        }
        std::vector<Bytes> outbox;
        {
            std::lock_guard lock(mutex_);
            outbox.swap(outbox_);
        }
        if (stopping_) {
            return;
        }
        for (const auto& bytes : outbox) {
            writeAll(bytes.data(), bytes.size());
        }
        if (!(fds[0].revents & (POLLIN | POLLHUP))) {
            continue;
        }
        uint8_t buf[512];
        ssize_t n = ::read(master_.get(), buf, sizeof buf);
        if (n > 0) {
            inbox.insert(inbox.end(), buf, buf + n);
            // One read may bring several commands or just part of one.
            while (auto command = xmsim::takeFrame(inbox)) {
                onFrame(*command);
            }
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN) || (fds[0].revents & POLLHUP)) {
            // No one holds the device side (the port is closed): it reads
            // as hung up until the program opens it again.
            if (!idle(10)) {
                return;
            }
        }
    }
}

// Waits on wake_ instead of sleeping, so stopping is not delayed. Without the pause a hung-up line
// would make the loop spin, as poll returns at once.
bool XmSimulator::idle(int ms) {
    pollfd p{wake_.get(), POLLIN, 0};
    ::poll(&p, 1, ms);
    return !stopping_;
}

void XmSimulator::onFrame(const Command& command) {
    Answer a;
    {
        // The record, the state change and the copy of the settings form one step under the lock,
        // so a setter cannot alter a reply halfway through.
        std::lock_guard lock(mutex_);
        commands_.push_back(command);
        a.payloads = answer(command);
        if (silent_ || unanswered_.count(command.code()) != 0) {
            a.payloads.clear();
        }
        a.delivery = delivery_;
        a.garbage = garbage_;
        a.shortReplies = shortReplies_;
        const auto* tuned = channel(tuned_);
        a.extra = xmsim::artistTitleMessage(tuned ? *tuned : xmsim::Channel{});
    }
    // Waiters are woken before the reply is written, so waitFor() returning does not mean the
    // program has its answer.
    received_.notify_all();
    deliver(a);
}

void XmSimulator::deliver(const Answer& a) {
    // A withheld reply sends nothing at all, not even the junk bytes.
    if (a.payloads.empty()) {
        return;
    }
    std::vector<Bytes> frames;
    for (Bytes p : a.payloads) {
        if (a.shortReplies) {
            // Cut before framing, so the length field matches: an 80-byte channel info becomes a
            // well-formed nine-byte frame.
            p.resize(std::min<size_t>(p.size(), 3));
        }
        frames.push_back(xmsim::frame(p));
    }
    // A lone reply gets an unasked artist and title message as its partner.
    if (a.delivery == Delivery::TwoFramesPerWrite && frames.size() == 1) {
        frames.push_back(xmsim::frame(a.extra));
    }
    std::vector<Bytes> writes;
    // In pairs, the seven frames of an accepted monitor request make four writes: 2, 2, 2 and 1.
    const size_t perWrite = a.delivery == Delivery::TwoFramesPerWrite ? 2 : 1;
    for (size_t i = 0; i < frames.size(); i += perWrite) {
        Bytes w;
        for (size_t j = i; j < std::min(frames.size(), i + perWrite); ++j) {
            w.insert(w.end(), frames[j].begin(), frames[j].end());
        }
        writes.push_back(std::move(w));
    }
    if (a.garbage) {
        // A lone sync byte among them, so a reader must not trust one.
        static const Bytes junk{0x13, 0x5A, 0x00, 0xFF, 0xA5, 0x5A};
        // The junk ends in 0x5A right before the frame's own 0x5A 0xA5, so a reader has to start
        // over on the second 0x5A.
        writes.front().insert(writes.front().begin(), junk.begin(), junk.end());
    }
    for (const auto& w : writes) {
        if (a.delivery != Delivery::OneByteAtATime) {
            writeAll(w.data(), w.size());
            continue;
        }
        for (uint8_t b : w) {
            // Checked per byte, so that a long reply does not hold up the destructor.
            if (stopping_) {
                return;
            }
            writeAll(&b, 1);
            std::this_thread::sleep_for(1ms);
        }
    }
}

// Continues after partial writes until all is sent. Errors other than EINTR and EAGAIN drop the
// rest silently.
void XmSimulator::writeAll(const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(master_.get(), data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // The program is not reading; wait for room unless told to stop.
            pollfd fds[2] = {{master_.get(), POLLOUT, 0}, {wake_.get(), POLLIN, 0}};
            ::poll(fds, 2, 100);
            if (stopping_) {
                return;
            }
        } else {
            return;
        }
    }
}

}  // namespace testsupport
