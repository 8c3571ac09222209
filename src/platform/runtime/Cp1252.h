#pragma once

#include <string>
#include <string_view>

namespace runtime {

// What the five bytes that Windows-1252 leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become.
enum class Cp1252Unassigned {
    C1Control,    // the C1 control of the same number, as the code page's converter gives
    Replacement,  // U+FFFD
};

// Windows-1252 bytes as UTF-8, one character per byte.
std::string cp1252ToUtf8(std::string_view bytes, Cp1252Unassigned unassigned);

}  // namespace runtime
