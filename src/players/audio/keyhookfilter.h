#pragma once

#include <cstdint>

namespace players {

// The keyboard hook sees a held key as a run of presses and its release as
// one event more. It passes on a release, and a press only when the event
// before it was a press too, so a tap acts once (on its release) and a held
// key repeats from its second press on.
//
// `down` is the key's down bit as a signed 16-bit value widened to 32 bits:
// 0 when the key is up, negative when it is down.
struct KeyHookVerdict {
    bool counts = false;
    int32_t lastKeyDown = 0;  // what the next event is judged against
};

constexpr KeyHookVerdict FilterHookKey(int32_t down, int32_t lastKeyDown) {
    return {!(down < 0 && lastKeyDown >= 0), down};
}

// The down bit of a hook event by its flags word (0x80: a release).
constexpr int32_t HookKeyDownBit(int32_t flags) {
    return (flags & 0x80) != 0 ? 0 : int32_t(int16_t(0x8000));
}

}  // namespace players
