#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tagreader {

struct TagInfo;

// The ID3v1 genre names by number (0 to 114); numbers above have none.
constexpr int16_t LastGenre = 114;
const std::array<std::string_view, LastGenre + 1>& GenreNames();

// The number of the first genre name equal to `name` when both are lower
// cased (no trimming), or 255.
uint8_t GenreStringToNum(std::string_view name);

// The rule every reader applies to finish GenreID and Genre: a number
// stands; else a name gives its number (255 when unknown); else 255 and
// "(Unknown Genre)".
void CompleteGenre(TagInfo& tag);

}  // namespace tagreader
