#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace event {
class EventLoop;
}

namespace irdev {

// The X10 RF remote. Its events are raised on the event loop it was made on.
class X10Remote {
public:
    virtual ~X10Remote() = default;
    // One per key press (sequence 0) and per auto-repeat (sequence 2); a release raises nothing.
    std::function<void(const std::string& bszCommand, int32_t lSequence)> X10Command;
};

// The program's X10 remote: simulated when DRIVOLANTIX_X10=simulated; else the first /dev/input/event* whose
// device name holds "X10". nullptr when there is none or it cannot be opened (no access).
std::unique_ptr<X10Remote> createX10Remote(event::EventLoop& loop);

// Tests raise events through it.
class SimulatedX10Remote : public X10Remote {
public:
    void raise(const std::string& text, int32_t sequence);
};

}  // namespace irdev
