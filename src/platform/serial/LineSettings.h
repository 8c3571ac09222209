#pragma once

#include <optional>
#include <string_view>

namespace serial {

// Speed, parity, data and stop bits, as the settings text "9600,n,8,1" gives them.
struct LineSettings {
    int baud = 9600;
    char parity = 'n';  // n none, e even, o odd, m mark, s space
    int dataBits = 8;   // 4 to 8
    int stopBits = 10;  // in tenths: 10, 15 or 20
    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// Parses "baud,parity,data,stop" (parity in either letter case, blanks
// around the fields ignored); nullopt when any part is not valid.
std::optional<LineSettings> parseLineSettings(std::string_view text);

// Flow control, with the numbers the control's Handshaking takes.
enum class Handshake { None = 0, XonXoff = 1, RtsCts = 2, Both = 3 };

}  // namespace serial
