#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace settingsui {

// The built-in model as text: a point is "x,y,z"; a face is three point
// indices, counter-clockwise seen from outside, and its colour value (red
// in the low byte). Each side of the cube is two triangles.
inline constexpr std::array<std::string_view, 8> kCubePoints = {
    "1,1,-1", "1,-1,-1", "-1,-1,-1", "-1,1,-1", "1,1,1", "1,-1,1", "-1,-1,1", "-1,1,1",
};
inline constexpr std::array<std::string_view, 12> kCubeFaces = {
    "0,1,2,65407",    "2,3,0,65407",    "3,2,6,16711680", "6,7,3,16711680", "7,6,5,65407",  "5,4,7,65407",
    "4,5,1,16711680", "1,0,4,16711680", "4,0,3,858083",   "3,7,4,858083",   "1,5,6,858083", "6,2,1,858083",
};

// The numbers of one model text, split at its commas.
std::vector<double> ModelNumbers(std::string_view text);

}  // namespace settingsui
