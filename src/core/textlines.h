#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/TextLines.h"

namespace core {

// The lines of a text file one at a time, without their CR LF (or bare LF).
using runtime::TextLines;

// The parts between the separators, empty ones included; one empty part
// for an empty text. At most `maxParts` parts: the last one then keeps the
// rest of the text, separators and all, so a record's reader pays for the
// fields it has and not for every separator of a hostile line.
inline std::vector<std::string_view> splitFields(std::string_view text, char separator,
                                                 size_t maxParts = std::string_view::npos) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t at = fields.size() + 1 < maxParts ? text.find(separator) : std::string_view::npos;
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return fields;
        }
        text.remove_prefix(at + 1);
    }
}

// The text with `line` added as its last line, ended in CR LF; a last line
// without its end is ended first.
inline std::string withLineAppended(std::string text, std::string_view line) {
    if (!text.empty() && text.back() != '\n') {
        text += "\r\n";
    }
    return text.append(line).append("\r\n");
}

}  // namespace core
