/*
 * Builds the table of serial-port names by parsing what the serial layer lists. EnumComPortsNT
 * clears the table that ComPortNames shares, then files each parsed entry under its number.
 */
#include "core/comenum.h"

#include <cmath>

#include "platform/runtime/Convert.h"
#include "platform/serial/SerialPort.h"

namespace core {

std::vector<std::string>& ComPortNames() {
    static std::vector<std::string> names(17);
    return names;
}

std::optional<PortEntry> ParsePortEntry(std::string_view friendlyName) {
    const size_t com = friendlyName.find("COM");
    const size_t paren = friendlyName.find('(');
    if (com == std::string_view::npos || paren == std::string_view::npos) {
        return std::nullopt;
    }
    // "Serial Port (COM3)" gives "3)" and so "3"; "(COM12)" gives "12".
    std::string digits(friendlyName.substr(com + 3, 2));
    digits = runtime::replaceAll(digits, ")", "");
    auto number = runtime::parseNumber(runtime::trimBlanks(digits), runtime::NumberStyle{});
    // The range check also guards EnumComPortsNT, which uses the number as an index into 17
    // entries.
    if (!number || *number != std::floor(*number) || *number < 1 || *number > 16) {
        return std::nullopt;
    }
    return PortEntry{static_cast<int>(*number),
                     std::string(runtime::trimBlanks(friendlyName.substr(0, paren)))};
}

void EnumComPortsNT() {
    auto& names = ComPortNames();
    // Clears names left by an earlier call.
    names.assign(17, std::string());
    for (const auto& port : serial::system().list()) {
        if (auto entry = ParsePortEntry(port.friendlyName)) {
            names[static_cast<size_t>(entry->number)] = entry->displayName;
        }
    }
}

}  // namespace core
