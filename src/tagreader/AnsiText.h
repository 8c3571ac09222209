#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tagreader {

// Tag bytes as text: one character per byte in the Windows-1252 code page,
// written as UTF-8. Texts of an unknown encoding are read this way, and so
// are texts whose bytes are not valid in the encoding their tag declares.
std::string ansiToUtf8(std::string_view bytes);

// The bytes as they are when they are valid UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), otherwise as ansiToUtf8 reads them.
bool isValidUtf8(std::string_view bytes) noexcept;
std::string utf8OrAnsi(std::string_view bytes);

// UTF-16 code units of two bytes each, in the given order, as UTF-8; nullopt
// for an odd byte count or a surrogate without its partner.
enum class ByteOrder { Little, Big };
std::optional<std::string> utf16ToUtf8(std::string_view bytes, ByteOrder order);

// The bytes before the first 00 00 pair on a 2-byte boundary (all of them
// when there is none): a UTF-16 text up to its terminator.
std::string_view beforeWideNul(std::string_view bytes) noexcept;

// The bytes before the first NUL (all of them when there is none).
std::string_view beforeNul(std::string_view bytes) noexcept;

// Blanks (spaces only) removed at both ends / at the end.
std::string_view trimSpaces(std::string_view s) noexcept;
std::string_view trimTrailingSpaces(std::string_view s) noexcept;

// Characters of a UTF-8 text, and its first `n` characters.
size_t charCount(std::string_view utf8) noexcept;
std::string leftChars(std::string_view utf8, size_t n);

}  // namespace tagreader
