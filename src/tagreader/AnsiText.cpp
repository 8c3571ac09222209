/*
 * Turns raw tag bytes into UTF-8 text and cuts or measures text. Bytes of unknown encoding go
 * through a strict UTF-8 check and fall back on Windows-1252, while UTF-16 is decoded unit by unit
 * and refused as a whole at the first error. The functions that stop at a NUL or trim blanks
 * return views into the caller's bytes, which must outlive the result.
 */
#include "tagreader/AnsiText.h"

#include <cstdint>

#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Utf8.h"

namespace tagreader {

std::string ansiToUtf8(std::string_view bytes) {
    for (char c : bytes) {
        if (static_cast<uint8_t>(c) >= 0x80) {
            // As the code page's converter, which keeps the unassigned bytes as C1 controls.
            return runtime::cp1252ToUtf8(bytes, runtime::Cp1252Unassigned::C1Control);
        }
    }
    return std::string(bytes);  // ASCII reads the same in both
}

bool isValidUtf8(std::string_view bytes) noexcept {
    size_t i = 0;
    const size_t n = bytes.size();
    auto at = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
    while (i < n) {
        const uint8_t b = at(i);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        // The second byte's range rules out overlong forms, surrogates and
        // values above U+10FFFF.
        uint8_t lo = 0x80, hi = 0xBF;
        // C0 and C1 are left out because they could only start overlong forms of ASCII. They,
        // stray continuation bytes and F5 upwards end in the last branch.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            lo = b == 0xE0 ? 0xA0 : 0x80;
            hi = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            lo = b == 0xF0 ? 0x90 : 0x80;
            hi = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // The length is tested first so that at(i + 1) cannot read past the end: with one byte
        // left n - i is 1, and a two-byte form, extra 1, is refused.
        if (n - i <= extra || at(i + 1) < lo || at(i + 1) > hi) {
            return false;
        }
        for (size_t k = 2; k <= extra; ++k) {
            if ((at(i + k) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

std::string utf8OrAnsi(std::string_view bytes) {
    return isValidUtf8(bytes) ? std::string(bytes) : ansiToUtf8(bytes);
}

std::optional<std::string> utf16ToUtf8(std::string_view bytes, ByteOrder order) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    auto unit = [&](size_t i) -> char16_t {
        const auto a = static_cast<uint8_t>(bytes[i]);
        const auto b = static_cast<uint8_t>(bytes[i + 1]);
        return static_cast<char16_t>(order == ByteOrder::Big ? (a << 8) | b : (b << 8) | a);
    };
    std::string out;
    // A first guess, not a limit: ASCII needs half of this, but a unit from U+0800 up takes three
    // bytes for its two.
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u >= 0xDC00 && u <= 0xDFFF) {
            return std::nullopt;  // a low surrogate with no high one before it
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 2 >= bytes.size()) {
                return std::nullopt;
            }
            const char16_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step after this
            // skips the low half, which would otherwise be refused as unpaired.
            runtime::appendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{low} - 0xDC00));
            i += 2;
            continue;
        }
        runtime::appendUtf8(out, u);
    }
    return out;
}

std::string_view beforeWideNul(std::string_view bytes) noexcept {
    // Steps by whole units: in 41 00 00 01 the two zeros belong to different units and end
    // nothing.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == '\0' && bytes[i + 1] == '\0') {
            return bytes.substr(0, i);
        }
    }
    return bytes;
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
    // The second search cannot fail, since a non-blank was found at b. For "  ab " b is 2, the
    // last non-blank is 3 and the length 2.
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
        // Cuts only at a byte that starts a character, so no valid sequence is split: for 61 C3 A9
        // 62 and n = 2 the cut falls before the 62, after three bytes.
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
