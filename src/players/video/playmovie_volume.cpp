// Volume: the steps up and down, and the soft mute that fades the master
// level out and back.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "core/settings.h"
#include "core/volume.h"
#include "core/waits.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "players/video/playmovie.h"

namespace players {

namespace {

// The fade's step on a mixer of 0..65535, scaled to the mixer at hand.
constexpr double kFadeStep = 500.0;
constexpr double kUsualMaximum = 65535.0;

int32_t fadeStep(int32_t maximum) {
    return std::max<int32_t>(1, runtime::toLong(kFadeStep * maximum / kUsualMaximum));
}

// A fade never takes more steps than its way is long.
int32_t fadeSteps(int32_t distance, int32_t step) {
    return std::max<int32_t>(0, distance) / step + 2;
}

// "##0%" of the level over the maximum; a mixer without a range shows 0 %.
std::string volumeText(int32_t level, int32_t maximum) {
    const double percent = maximum > 0 ? runtime::roundHalfEven(100.0 * level / maximum) : 0.0;
    return "     Volume : " + std::to_string(int64_t(percent)) + "%";
}

}  // namespace

void playmovie::showVolume() {
    core::cVolume& v = volu();
    setVolumeCaption(volumeText(v.VolumeLevel(), v.VolumeMax()));
}

void playmovie::setVolumeCaption(const std::string& text) {
    // The label sizes itself to its text; its right edge stays where the
    // layout put it, so "100%" does not run off the bar and "Muted" does
    // not leave a gap.
    const ui::Rect before = Vol.rect();
    Vol.setCaption(text);
    Vol.setLeft(before.x + before.width - Vol.width());
}

void playmovie::VolUp() {
    if (IsMuted || MuteFading) {
        return;
    }
    core::cVolume& v = volu();
    const int32_t maximum = v.VolumeMax();
    const int32_t level = v.VolumeLevel();
    // Under 99 % of the maximum only.
    if (level < maximum - maximum * 0.01) {
        v.VolumeLevel(std::min(maximum, level + core::settings().VolumeStep));
        if (!core::settings().AdjMainVol) {
            v.WaveLevel(v.VolumeLevel());
        }
        showVolume();
    }
}

void playmovie::VolDown() {
    if (IsMuted || MuteFading) {
        return;
    }
    core::cVolume& v = volu();
    const int32_t step = core::settings().VolumeStep;
    const int32_t level = v.VolumeLevel();
    v.VolumeLevel(level > step ? level - step : 0);
    if (!core::settings().AdjMainVol) {
        v.WaveLevel(v.VolumeLevel());
    }
    showVolume();
}

void playmovie::domute() {
    if (MuteFading) {
        return;
    }
    Running running(*this);
    core::cVolume& v = volu();
    const bool adjMainOnly = core::settings().AdjMainVol;
    const int32_t maximum = v.VolumeMax();
    const int32_t step = fadeStep(maximum);
    const auto stepDelay = std::chrono::milliseconds(std::max<int16_t>(MuteStepDelay, 0));
    // One step of a fade: the level set, events let run, the text shown.
    // False once the screen has left meanwhile.
    auto fadeTo = [&](int32_t level) {
        v.VolumeLevel(level);
        loop().pumpPending();
        if (Quitting) {
            return false;
        }
        core::LetMessagesRun(loop(), stepDelay);
        if (Quitting) {
            return false;
        }
        showVolume();
        return true;
    };
    if (IsMuted) {
        MuteFading = true;
        v.VolumeMute(false);
        int32_t level = v.VolumeLevel();
        int32_t n = fadeSteps(VolumeBeforeMute - level, step);
        do {
            if (!fadeTo(std::min(maximum, level + step))) {
                return;
            }
            level = v.VolumeLevel();
        } while (--n > 0 && level < VolumeBeforeMute);
        if (!adjMainOnly) {
            v.WaveLevel(v.VolumeLevel());
        }
        showVolume();
        IsMuted = false;
        MuteFading = false;
        return;
    }
    int32_t level = v.VolumeLevel();
    if (level == 0) {
        return;
    }
    MuteFading = true;
    VolumeBeforeMute = level;
    const double quiet = 0.02 * maximum;
    int32_t n = fadeSteps(level, step);
    do {
        if (!fadeTo(std::max(0, level - step))) {
            return;
        }
        level = v.VolumeLevel();
    } while (--n > 0 && level > quiet);
    v.VolumeMute(true);
    if (!adjMainOnly) {
        v.WaveLevel(v.VolumeLevel());
    }
    IsMuted = true;
    MuteFading = false;
    setVolumeCaption("     Muted");
}

void playmovie::MouseHelper1_MouseWheel(int32_t amount) {
    Hider = 0;
    if (amount == 0) {
        return;
    }
    for (int32_t n = 0; n < core::settings().MouseIncrement; ++n) {
        amount > 0 ? VolUp() : VolDown();
    }
}

void playmovie::Form_MouseWheel(int amount) {
    MouseHelper1_MouseWheel(amount);
}

}  // namespace players
