/*
 * Packs a time into four bytes, hours highest, then minutes, seconds and frames, and turns such a
 * code back into text without the frames.
 */
#include "platform/media/TimeCode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/runtime/Error.h"

namespace media {

int32_t packTimeCode(double seconds, double framesPerSecond) {
    // Written as a negation so that NaN becomes 0 along with negative times.
    if (!(seconds > 0)) {
        seconds = 0;
    }
    const auto whole = static_cast<int64_t>(seconds);
    const int64_t hours = std::min<int64_t>(whole / 3600, 255);
    const int64_t minutes = whole / 60 % 60;
    const int64_t secs = whole % 60;
    // 3725.5 seconds at 25 frames give 1, 2, 5 and frame 12, the half frame being dropped.
    int64_t frames =
        framesPerSecond > 0 ? static_cast<int64_t>((seconds - double(whole)) * framesPerSecond) : 0;
    frames = std::min<int64_t>(frames, 255);
    const uint32_t code =
        uint32_t(hours) << 24 | uint32_t(minutes) << 16 | uint32_t(secs) << 8 | uint32_t(frames);
    return static_cast<int32_t>(code);
}

std::string timeCodeText(int32_t timeCode) {
    // Unsigned, so that hours of 128 and more, which make the code negative, shift down correctly.
    const auto code = static_cast<uint32_t>(timeCode);
    const unsigned hours = code >> 24;
    const unsigned minutes = (code >> 16) & 0xffu;
    const unsigned seconds = (code >> 8) & 0xffu;
    if (minutes > 59 || seconds > 59) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, "DVD time code");
    }
    char text[16];
    std::snprintf(text, sizeof text, "%u:%02u:%02u", hours, minutes, seconds);
    return text;
}

}  // namespace media
