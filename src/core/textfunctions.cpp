/*
 * Turns times and key codes into display text and cuts strings at a separator. The functions keep
 * no state and do not call each other; input without a sensible result gets a fixed answer instead
 * of an error.
 */
#include "core/textfunctions.h"

#include <cmath>

#include "platform/runtime/Convert.h"

namespace core {

std::string SetTimeFormat(double seconds) {
    // Checked before the cast below, because converting a NaN or an out-of-range double to an
    // integer is undefined.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 2147483647.0) {
        return "0:00";
    }
    // Rounding comes before the split into minutes so that it can carry: 59.6 becomes 60 and gives
    // "1:00", not "0:60". Halves go to the even number, so 2.5 gives "0:02" and 3.5 gives "0:04".
    const long long total = static_cast<long long>(runtime::roundHalfEven(seconds));
    const long long secs = total % 60;
    return std::to_string(total / 60) + ":" + (secs < 10 ? "0" : "") + std::to_string(secs);
}

std::string KeyCodeToName(int16_t code) {
    // For letters and digits the key code equals the ASCII code, so 65 is simply "A".
    if ((code >= 65 && code <= 90) || (code >= 48 && code <= 57)) {
        return std::string(1, static_cast<char>(code));
    }
    if (code >= 112 && code <= 123) {
        // 112 gives "F1" and 123 gives "F12".
        return "F" + std::to_string(code - 111);
    }
    switch (code) {
        case 13:
            return "Enter";
        case 9:
            return "Tab";
        case 27:
            return "Esc";
        case 192:
            return "~";
        case 187:
            return "=";
        case 189:
            return "-";
        case 219:
            return "[";
        case 220:
            return "\\";
        case 221:
            return "]";
        case 186:
            return ";";
        case 222:
            return "'";
        case 188:
            return ",";
        case 190:
            return ".";
        case 191:
            return "/";
        case 16:
            return "Shift";
        case 20:
            return "Caps Lock";
        case 144:
            return "Num Lock";
        case 145:
            return "Scr Lock";
        case 17:
            return "Ctrl";
        case 18:
            return "Alt";
        case 32:
            return "Space";
        case 45:
            return "Ins";
        case 46:
            return "Del";
        case 33:
            return "Pg Up";
        case 34:
            return "Pg Dn";
        case 8:
            return "Back";
        case 36:
            return "Home";
        case 35:
            return "End";
        case 37:
            return "Left Arrow";
        case 38:
            return "Up Arrow";
        case 39:
            return "Right Arrow";
        case 40:
            return "Down Arrow";
        case 106:
            // The number pad's keys have codes of their own and are marked, so 109 does not read
            // like 189, the other "-".
            return "* [Num Pad]";
        case 107:
            return "+ [Num Pad]";
        case 111:
            return "/ [Num Pad]";
        case 109:
            return "- [Num Pad]";
        default:
            return "No Key";
    }
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // The last part has no separator after it and takes the rest of the text. "a,,b," gives
        // "a", "", "b" and "": a separator at the end leaves one more empty part.
        parts.push_back(text.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

bool ArrayHasItems(const std::vector<std::string>& items) {
    return !items.empty();
}

}  // namespace core
