/*
 * Walks the master level toward a target in steps, each starting from the level the mixer read
 * back rather than the one requested, with the event loop running in between.
 */
#include "core/volumefade.h"

#include <algorithm>
#include <cmath>

#include "core/volume.h"
#include "core/waits.h"
#include "platform/event/EventLoop.h"

namespace core {

std::optional<int32_t> FadeMasterLevel(event::EventLoop& loop, cVolume& volume, const VolumeFade& fade) {
    const int32_t step = std::max<int32_t>(1, fade.step);
    int32_t level = volume.VolumeLevel();
    // Down the way runs to 0, up to the level asked for.
    const int32_t way = fade.down ? level : static_cast<int32_t>(std::ceil(fade.until)) - level;
    // A way of 10 in steps of 3 gives 10 / 3 + 2 = 5 passes, one more than the 4 it needs; a way
    // of 0 or less still gives 2.
    for (int32_t n = std::max<int32_t>(0, way) / step + 2; n > 0; --n) {
        volume.VolumeLevel(fade.down ? std::max(0, level - step) : std::min(fade.maximum, level + step));
        loop.pumpPending();
        if (!fade.goOn()) {
            return std::nullopt;
        }
        LetMessagesRun(loop, fade.wait);
        if (!fade.goOn()) {
            return std::nullopt;
        }
        level = volume.VolumeLevel();
        fade.stepped(level);
        if (fade.down ? level <= fade.until : level >= fade.until) {
            break;
        }
    }
    return level;
}

}  // namespace core
