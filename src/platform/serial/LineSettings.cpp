/*
 * Splits a settings text at its commas into exactly four trimmed fields, then checks each one
 * before copying it into the result. A single failed check rejects the whole text, so a caller
 * never gets a half-filled value.
 */
#include "platform/serial/LineSettings.h"

#include <array>
#include <charconv>
#include <string>

namespace serial {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// The end check refuses anything after the digits, so "8x" gives nullopt, as do an empty field and
// a number too large for int.
std::optional<int> whole(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<LineSettings> parseLineSettings(std::string_view text) {
    std::array<std::string_view, 4> f;
    size_t n = 0;
    while (true) {
        size_t comma = text.find(',');
        // Checked before the store: a fourth comma asks for a fifth field and ends here instead of
        // writing past the array.
        if (n == f.size()) {
            return std::nullopt;
        }
        f[n++] = trim(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    if (n != 4) {
        return std::nullopt;
    }
    LineSettings s;
    auto baud = whole(f[0]);
    auto data = whole(f[2]);
    if (!baud || *baud < 50 || *baud > 4000000 || !data || *data < 4 || *data > 8 || f[1].size() != 1) {
        return std::nullopt;
    }
    s.baud = *baud;
    s.dataBits = *data;
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'N' (0x4E) becomes 'n'
    // (0x6E).
    const char p = static_cast<char>(f[1][0] | 0x20);
    if (std::string_view("neoms").find(p) == std::string_view::npos) {
        return std::nullopt;
    }
    s.parity = p;
    if (f[3] == "1") {
        s.stopBits = 10;
    } else if (f[3] == "1.5") {
        s.stopBits = 15;
    } else if (f[3] == "2") {
        s.stopBits = 20;
    } else {
        return std::nullopt;
    }
    return s;
}

}  // namespace serial
