#pragma once

#include <string>
#include <string_view>

#include "platform/io/UniqueFd.h"

namespace serial {

// A pseudo-terminal pair: the device side (its path opens like a serial
// port) and the far side, which plays the device at the other end of the
// cable in byte-level tests.
class PseudoTerminal {
public:
    // Throws runtime::Error when no pseudo-terminal can be had.
    PseudoTerminal();

    const std::string& devicePath() const noexcept { return path_; }
    // Writes to the port / reads what the port wrote (waiting up to
    // `timeoutMs` for the first byte, then taking what is there).
    void send(std::string_view bytes);
    std::string receive(int timeoutMs = 1000);

private:
    io::UniqueFd master_;
    io::UniqueFd keepOpen_;  // holds the device side open, so a closed port is no hang-up
    std::string path_;
};

}  // namespace serial
