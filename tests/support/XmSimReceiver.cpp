// The receiver's behaviour: what each command does to its state and what it
// answers; the faults and the record the tests read.
#include <algorithm>
#include <map>

#include "platform/registry/Registry.h"
#include "shell/startup/services.h"
#include "support/XmSimulator.h"

namespace testsupport {

using xmsim::Bytes;

// Finds gone channels too, so callers test `gone` themselves. The pointer reaches into lineup_ and
// is for use while mutex_ is held.
const xmsim::Channel* XmSimulator::channel(int number) const {
    auto it = std::find_if(lineup_.begin(), lineup_.end(), [&](const auto& c) { return c.number == number; });
    return it == lineup_.end() ? nullptr : &*it;
}

// Runs under the lock onFrame() holds and takes none itself. State changes made here stand even
// when onFrame() then withholds the reply.
std::vector<Bytes> XmSimulator::answer(const Command& command) {
    const Bytes& p = command.payload;
    // A byte beyond the payload reads as -1, so a truncated select looks for channel -1 and is
    // refused when the line-up has none.
    auto at = [&](size_t i) -> int { return i < p.size() ? p[i] : -1; };
    switch (command.code()) {
        case 0x00:
            powered_ = true;
            return {xmsim::powerOnReply(powerOnId_)};
        case 0x01:
            powered_ = false;
            // Power-off ends monitoring but leaves tuned_ alone.
            monitored_ = 0;
            return {xmsim::powerOffReply()};
        case 0x10: {
            const int ch = at(2);
            const auto* c = channel(ch);
            const bool ok = !refuseSelect_ && c != nullptr && !c->gone;
            if (ok) {
                tuned_ = ch;
                // A successful select ends monitoring even on the same channel; the program has to
                // ask again with 0x50. A refused one changes nothing.
                monitored_ = 0;
            }
            // Names the channel in tune afterwards: a refused change from 20 to 33 still reports
            // 20.
            return {xmsim::selectReply(!ok, tuned_)};
        }
        case 0x25: {
            const int ch = at(2);
            // The search takes the first higher number, so the line-up must be in ascending order.
            // With the default one, 5 leads to 12 and 47 ends the scan.
            if (at(1) == 0x09) {
                // The channel after ch, gone ones included; none left ends the scan.
                auto next = std::find_if(lineup_.begin(), lineup_.end(),
                                         [&](const auto& c) { return c.number > ch; });
                return {next == lineup_.end() ? xmsim::scanEndReply() : xmsim::channelInfoReply(*next)};
            }
            if (ch <= 0) {
                return {xmsim::scanEndReply()};
            }
            if (const auto* c = channel(ch)) {
                return {xmsim::channelInfoReply(*c)};
            }
            // A number that was never in the line-up is answered like a removed channel.
            xmsim::Channel unknown;
            unknown.number = ch;
            unknown.gone = true;
            return {xmsim::channelInfoReply(unknown)};
        }
        case 0x50: {
            const int ch = at(1);
            const auto* c = channel(ch);
            // Only the tuned channel can be monitored, so a select has to come first.
            if (ch != tuned_ || c == nullptr || c->gone) {
                return {xmsim::monitorReply(false, ch)};
            }
            monitored_ = ch;
            // The acceptance goes first, followed by the six notifications: seven payloads for one
            // command.
            std::vector<Bytes> out{xmsim::monitorReply(true, ch)};
            for (auto& n : xmsim::notifications(*c)) {
                out.push_back(std::move(n));
            }
            return out;
        }
        case 0x31:
            return {xmsim::radioIdReply(radioId_)};
        case 0x43:
            return {xmsim::signalReply(signal_)};
        default:
            return {};  // the pre-init frames, anything unknown
    }
}

// The setters lock because the simulator's thread reads these fields; a change counts from the
// next command it handles.
void XmSimulator::setSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

// Withholds replies to one code only. Such commands are still recorded and carried out.
void XmSimulator::setUnanswered(uint8_t command, bool on) {
    std::lock_guard lock(mutex_);
    if (on) {
        unanswered_.insert(command);
    } else {
        unanswered_.erase(command);
    }
}

void XmSimulator::setDelivery(Delivery delivery) {
    std::lock_guard lock(mutex_);
    delivery_ = delivery;
}

void XmSimulator::setShortReplies(bool on) {
    std::lock_guard lock(mutex_);
    shortReplies_ = on;
}

void XmSimulator::setGarbage(bool on) {
    std::lock_guard lock(mutex_);
    garbage_ = on;
}

void XmSimulator::setSignal(xmsim::Signal signal) {
    std::lock_guard lock(mutex_);
    signal_ = signal;
}

void XmSimulator::setRefuseSelect(bool on) {
    std::lock_guard lock(mutex_);
    refuseSelect_ = on;
}

// Marks the channel instead of erasing it, so scans still report it as gone. tuned_ keeps its
// number even when that channel goes.
void XmSimulator::removeChannel(int number) {
    std::lock_guard lock(mutex_);
    for (auto& c : lineup_) {
        if (c.number == number) {
            c.gone = true;
        }
    }
    if (monitored_ == number) {
        monitored_ = 0;
    }
}

void XmSimulator::setPowerOnId(Bytes idBytes) {
    std::lock_guard lock(mutex_);
    // Cut or zero-filled to eight bytes: three given bytes are followed by five zeros.
    idBytes.resize(8, 0);
    powerOnId_ = std::move(idBytes);
}

void XmSimulator::setSong(int number, std::string artist, std::string title) {
    // Framed under the lock but posted after it, because post() locks mutex_ itself. It stays
    // empty, and nothing is sent, unless the channel is being monitored.
    Bytes notice;
    {
        std::lock_guard lock(mutex_);
        for (auto& c : lineup_) {
            if (c.number == number) {
                c.artist = std::move(artist);
                c.title = std::move(title);
                if (monitored_ == number) {
                    notice = xmsim::frame(xmsim::artistTitleNotification(c));
                }
            }
        }
    }
    if (!notice.empty()) {
        post(std::move(notice));
    }
}

// Sent as given, without framing and untouched by the silence, garbage and delivery settings.
void XmSimulator::sendRaw(Bytes bytes) {
    post(std::move(bytes));
}

std::vector<XmSimulator::Command> XmSimulator::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

int XmSimulator::count(uint8_t code) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(commands_.begin(), commands_.end(), [&](const auto& c) { return c.code() == code; }));
}

void XmSimulator::clearCommands() {
    std::lock_guard lock(mutex_);
    commands_.clear();
}

// `done` runs with mutex_ held, so it must not call methods that lock, such as count(). The result
// is false if it still fails at the timeout.
bool XmSimulator::waitFor(const std::function<bool(const std::vector<Command>&)>& done,
                          std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return received_.wait_for(lock, timeout, [&] { return done(commands_); });
}

// Counts in the list passed in, since count() would lock again. Commands from before the call
// count too; clearCommands() gives a fresh start.
bool XmSimulator::waitForCount(uint8_t code, int n, std::chrono::milliseconds timeout) const {
    return waitFor(
        [&](const auto& commands) {
            return std::count_if(commands.begin(), commands.end(),
                                 [&](const auto& c) { return c.code() == code; }) >= n;
        },
        timeout);
}

bool XmSimulator::poweredOn() const {
    std::lock_guard lock(mutex_);
    return powered_;
}

int XmSimulator::tunedChannel() const {
    std::lock_guard lock(mutex_);
    return tuned_;
}

int XmSimulator::monitoredChannel() const {
    std::lock_guard lock(mutex_);
    return monitored_;
}

// The registry is read once, here, so assignComPort() must come before this object is made.
ScopedComPorts::ScopedComPorts() : ports_({noTty_.path().string(), "/dev"}), installed_(ports_) {
    // Read as the program reads them at start-up.
    std::map<int, std::string> assigned;
    auto& reg = registry::systemRegistry();
    for (int n = 1; n <= 32; ++n) {
        auto v = reg.getValue(registry::Root::LocalMachine, shell::kComPortsKey, "COM" + std::to_string(n));
        // Missing, non-text and empty values leave the port unassigned.
        if (auto device = v ? v->asText() : std::nullopt; device && !device->empty()) {
            assigned[n] = *device;
        }
    }
    ports_.setAssignments(std::move(assigned));
}

}  // namespace testsupport
