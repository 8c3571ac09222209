#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The serial-port names by port number: 17 entries, 1 to 16 used (COM1 is
// entry 1); empty where there is no such port. Filled once at start-up.
std::vector<std::string>& ComPortNames();

struct PortEntry {
    int number;
    std::string displayName;
};

// A friendly name taken apart: the two characters after the first "COM"
// (")" removed, blanks trimmed) as the port number, the text before the
// first "(" (trimmed) as the name. nullopt when the number is not a number,
// or outside 1 to 16, or the name has no "(".
std::optional<PortEntry> ParsePortEntry(std::string_view friendlyName);

// Fills ComPortNames from the machine's serial ports. A port whose name
// cannot be taken apart is skipped and the rest are still read; the later
// of two ports with one number wins.
void EnumComPortsNT();

}  // namespace core
