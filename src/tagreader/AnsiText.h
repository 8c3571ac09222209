#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tagreader {

// Tag bytes as text: one character per byte in the Windows-1252 code page,
// written as UTF-8. UTF-8 or UTF-16 bytes are not decoded (a UTF-8 "é"
// becomes the two characters "Ã©").
std::string ansiToUtf8(std::string_view bytes);

// The bytes before the first NUL (all of them when there is none).
std::string_view beforeNul(std::string_view bytes) noexcept;

// Blanks (spaces only) removed at both ends / at the end.
std::string_view trimSpaces(std::string_view s) noexcept;
std::string_view trimTrailingSpaces(std::string_view s) noexcept;

// Characters of a UTF-8 text, and its first `n` characters.
size_t charCount(std::string_view utf8) noexcept;
std::string leftChars(std::string_view utf8, size_t n);

}  // namespace tagreader
