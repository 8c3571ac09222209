#pragma once

#include <cstdint>
#include <string>

namespace media {

// The navigator's packed time code: hours, minutes, seconds and frames, one
// byte each from the top (binary, not BCD). 1:02:03 and 4 frames is
// 0x01020304.
int32_t packTimeCode(double seconds, double framesPerSecond);

// "h:mm:ss" of a packed code ("1:02:03"); the frames are left out. Bytes out
// of range (minutes or seconds above 59) are refused by throwing
// runtime::Error, as the navigator refuses a code it cannot read.
std::string timeCodeText(int32_t timeCode);

}  // namespace media
