#include "tagreader/AnsiText.h"

#include <cstdint>

#include "platform/runtime/Cp1252.h"

namespace tagreader {

std::string ansiToUtf8(std::string_view bytes) {
    // As the code page's converter, which keeps the unassigned bytes as C1 controls.
    return runtime::cp1252ToUtf8(bytes, runtime::Cp1252Unassigned::C1Control);
}

std::string_view beforeNul(std::string_view bytes) noexcept {
    size_t z = bytes.find('\0');
    return z == std::string_view::npos ? bytes : bytes.substr(0, z);
}

std::string_view trimSpaces(std::string_view s) noexcept {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string_view trimTrailingSpaces(std::string_view s) noexcept {
    size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

size_t charCount(std::string_view utf8) noexcept {
    size_t n = 0;
    for (char c : utf8) {
        if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

std::string leftChars(std::string_view utf8, size_t n) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<uint8_t>(utf8[i]) & 0xC0) != 0x80) {
            if (seen == n) {
                return std::string(utf8.substr(0, i));
            }
            ++seen;
        }
    }
    return std::string(utf8);
}

}  // namespace tagreader
