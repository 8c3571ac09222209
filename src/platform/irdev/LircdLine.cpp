/*
 * Turns the bytes read from lircd's socket into received codes. LircdReader::feed passes each
 * chunk to its LineSplitter, which joins it to what earlier chunks left over, then skips reply
 * blocks and gives the other lines to parseLircdLine. The partial line and the reply state outlive
 * a call, so a reader must get one connection's bytes in order.
 */
#include "platform/irdev/LircdLine.h"

#include <array>

namespace irdev {
namespace {

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The loop lets empty text through; the final test is what rejects it.
bool allHex(std::string_view text) {
    for (char c : text) {
        if (!isHex(c)) {
            return false;
        }
    }
    return !text.empty();
}

// Needs text that passed allHex, of at most 8 digits, or the top digits shift out of value. "1f"
// gives 1 * 16 + 15 = 31.
uint32_t hexValue(std::string_view text) {
    uint32_t value = 0;
    for (char c : text) {
        // Setting bit 0x20 folds upper case to lower: 'B' becomes 'b', and 98 - 97 + 10 = 11.
        const uint32_t digit = c <= '9' ? uint32_t(c - '0') : uint32_t((c | 0x20) - 'a' + 10);
        value = value * 16 + digit;
    }
    return value;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<LircdCode> parseLircdLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::array<std::string_view, 4> fields;
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (isBlank(line[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < line.size() && !isBlank(line[end])) {
            ++end;
        }
        // A fifth field refuses the line and also keeps the index below inside the array.
        if (count == fields.size()) {
            return std::nullopt;
        }
        fields[count++] = line.substr(pos, end - pos);
        pos = end;
    }
    if (count != fields.size()) {
        return std::nullopt;
    }
    const auto code = fields[0];
    const auto repeat = fields[1];
    // lircd writes the code as 16 digits and the repeat count as hex.
    if (code.size() != kCodeTextMax || !allHex(code) || repeat.size() > 8 || !allHex(repeat)) {
        return std::nullopt;
    }
    for (std::string_view name : {fields[2], fields[3]}) {
        for (char c : name) {
            // The cast keeps bytes from 0x80 up, as in UTF-8 names, from comparing as negative
            // where char is signed.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                return std::nullopt;
            }
        }
    }
    return LircdCode{std::string(code), hexValue(repeat), std::string(fields[2]), std::string(fields[3])};
}

std::vector<std::string> LineSplitter::feed(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const auto newline = bytes.find('\n');
        const auto piece = bytes.substr(0, newline);
        if (!overlong_) {
            // Once a line is overlong its later pieces are dropped too, so partial_ never grows
            // past maxLine_.
            if (partial_.size() + piece.size() > maxLine_) {
                partial_.clear();
                overlong_ = true;
            } else {
                partial_.append(piece);
            }
        }
        if (newline == std::string_view::npos) {
            break;
        }
        if (!overlong_) {
            lines.push_back(std::move(partial_));
        }
        // Needed after the move as well, which leaves partial_ valid but with unspecified content.
        partial_.clear();
        overlong_ = false;
        bytes.remove_prefix(newline + 1);
    }
    return lines;
}

std::vector<LircdCode> LircdReader::feed(std::string_view bytes) {
    std::vector<LircdCode> codes;
    for (auto& line : lines_.feed(bytes)) {
        std::string_view text = line;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        // The state carries over between feeds, so a block split across reads is still skipped.
        if (text == "BEGIN") {
            inReply_ = true;
        } else if (text == "END") {
            inReply_ = false;
        } else if (!inReply_) {
            if (auto code = parseLircdLine(text)) {
                codes.push_back(std::move(*code));
            }
        }
    }
    return codes;
}

}  // namespace irdev
