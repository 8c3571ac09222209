#pragma once

#include <cstdint>

// What a main menu icon does: the number a skin gives as the icon's
// function, and the main menu's `choose`.
namespace shell::menufunction {

inline constexpr int32_t kAudioPlayer = 1;
inline constexpr int32_t kLibrary = 2;
inline constexpr int32_t kVideoPlayer = 3;
inline constexpr int32_t kExternalPrograms = 4;
inline constexpr int32_t kRadio = 5;
inline constexpr int32_t kNavigation = 6;
inline constexpr int32_t kPower = 7;

}  // namespace shell::menufunction
