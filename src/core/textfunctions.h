#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

// Seconds as "m:ss": whole minutes (no hours), ":", the seconds with a
// leading "0" below 10 (75 gives "1:15", 3725 gives "62:05"); the seconds
// are rounded to whole ones first. Anything that is not a time (negative,
// not finite, too large) gives "0:00".
std::string SetTimeFormat(double seconds);

// The display name of a key code ("F1", "Enter", "Left Arrow"); "No Key"
// for codes without one.
std::string KeyCodeToName(int16_t keyCode);

// The parts between the separators, empty ones included, as the runtime's
// Split gives them; none for an empty text.
std::vector<std::string> Split(const std::string& text, char separator);

// Whether the array has an element 0.
bool ArrayHasItems(const std::vector<std::string>& items);

}  // namespace core
