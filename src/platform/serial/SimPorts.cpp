/*
 * Simulates serial ports in memory. The state of each number lives in the map and outlasts the
 * SimPort objects opened on it, which write settings, output and line states straight into it.
 * Incoming bytes and carrier changes are posted to the loop and look the port up again when they
 * run, so nothing reaches a port that has closed by then.
 */
#include "platform/serial/SimPorts.h"

#include "platform/event/EventLoop.h"
#include "platform/runtime/Error.h"

namespace serial {

namespace {

class SimPort final : public Port {
public:
    explicit SimPort(SimPorts::State& s) : s_(s) {
        s_.open = true;
        s_.port = this;
    }
    ~SimPort() override {
        s_.open = false;
        s_.port = nullptr;
    }

    bool configure(const LineSettings& settings, Handshake handshake) override {
        s_.settings = settings;
        s_.handshake = handshake;
        return true;
    }
    bool write(std::string_view bytes) override {
        s_.written.append(bytes);
        return true;
    }
    void setDtr(bool on) override { s_.dtr = on; }
    void setRts(bool on) override { s_.rts = on; }
    bool carrierDetect() override { return s_.carrier; }
    void discardInput() override { ++s_.discards; }

    void deliverBytes(const std::string& bytes) {
        if (listener_.received) {
            listener_.received(bytes);
        }
    }
    void deliverCarrier(bool high) {
        if (listener_.carrierChanged) {
            listener_.carrierChanged(high);
        }
    }

private:
    // Stays valid while more ports are added, since a std::map does not move its elements, but the
    // SimPorts must outlive the port.
    SimPorts::State& s_;
};

}  // namespace

SimPorts::State& SimPorts::addPort(int number, std::string friendlyName) {
    State& s = ports_[number];
    s.friendlyName = std::move(friendlyName);
    return s;
}

// An unknown number throws std::out_of_range, and bytes for a closed port are dropped.
void SimPorts::receive(int number, std::string bytes) {
    State& s = ports_.at(number);
    if (!s.open) {
        return;
    }
    s.loop->post([this, number, bytes = std::move(bytes)] {
        State& now = ports_.at(number);
        if (now.port != nullptr) {
            static_cast<SimPort*>(now.port)->deliverBytes(bytes);
        }
    });
}

void SimPorts::setCarrier(int number, bool high) {
    State& s = ports_.at(number);
    if (s.carrier == high) {
        return;
    }
    // Stored even while the port is closed, so carrierDetect() gives the right level after a later
    // open.
    s.carrier = high;
    if (!s.open) {
        return;
    }
    s.loop->post([this, number, high] {
        State& now = ports_.at(number);
        if (now.port != nullptr) {
            static_cast<SimPort*>(now.port)->deliverCarrier(high);
        }
    });
}

std::vector<PortDescription> SimPorts::list() {
    std::vector<PortDescription> out;
    for (const auto& [n, s] : ports_) {
        out.push_back({n, "sim:" + std::to_string(n), s.friendlyName + " (COM" + std::to_string(n) + ")"});
    }
    return out;
}

std::unique_ptr<Port> SimPorts::open(int number, event::EventLoop& loop) {
    auto it = ports_.find(number);
    if (it == ports_.end()) {
        throw runtime::Error(err::kInvalidPortNumber, "Invalid Port Number");
    }
    if (it->second.open || it->second.busy) {
        throw runtime::Error(err::kPortAlreadyOpen, "Port already open");
    }
    // Set before the port exists, because receive() and setCarrier() post to this loop once the
    // state says open.
    it->second.loop = &loop;
    return std::make_unique<SimPort>(it->second);
}

}  // namespace serial
