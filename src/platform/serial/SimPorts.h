#pragma once

#include <map>
#include <string>

#include "platform/serial/SerialPort.h"

namespace serial {

// In-memory ports with settable lines. What the program writes and the line
// states it sets are kept per port; received bytes and carrier changes are
// posted onto the loop of the opened port, as a device would deliver them.
class SimPorts final : public PortSystem {
public:
    struct State {
        std::string friendlyName;
        bool open = false;
        bool busy = false;  // another program holds it
        std::string written;
        bool dtr = false;
        bool rts = false;
        bool carrier = false;
        LineSettings settings;
        Handshake handshake = Handshake::None;
        int discards = 0;
        Port* port = nullptr;
        event::EventLoop* loop = nullptr;
    };

    State& addPort(int number, std::string friendlyName = "Communications Port");
    State& state(int number) { return ports_.at(number); }

    // The device receives bytes / its carrier-detect line changes.
    void receive(int number, std::string bytes);
    void setCarrier(int number, bool high);

    std::vector<PortDescription> list() override;
    std::unique_ptr<Port> open(int number, event::EventLoop& loop) override;

private:
    std::map<int, State> ports_;
};

}  // namespace serial
