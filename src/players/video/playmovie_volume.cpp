// Volume: the steps up and down, and the soft mute that fades the master
// level out and back.
#include <algorithm>
#include <chrono>
#include <string>

#include "core/settings.h"
#include "core/volume.h"
#include "core/volumecaption.h"
#include "core/volumefade.h"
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

std::string volumeText(int32_t level, int32_t maximum) {
    return core::VolumeCaption("     Volume : ", level, maximum);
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
    InUse inUse(*this);
    core::cVolume& v = volu();
    const bool adjMainOnly = core::settings().AdjMainVol;
    const int32_t maximum = v.VolumeMax();
    core::VolumeFade fade;
    fade.step = fadeStep(maximum);
    fade.maximum = maximum;
    fade.wait = std::chrono::milliseconds(std::max<int16_t>(MuteStepDelay, 0));
    // The screen may have left while events ran.
    fade.goOn = [this] { return !Quitting; };
    fade.stepped = [this](int32_t) { showVolume(); };
    if (IsMuted) {
        MuteFading = true;
        v.VolumeMute(false);
        fade.down = false;
        fade.until = VolumeBeforeMute;
        if (!core::FadeMasterLevel(loop(), v, fade)) {
            return;
        }
        if (!adjMainOnly) {
            v.WaveLevel(v.VolumeLevel());
        }
        showVolume();
        IsMuted = false;
        MuteFading = false;
        return;
    }
    if (v.VolumeLevel() == 0) {
        return;
    }
    MuteFading = true;
    VolumeBeforeMute = v.VolumeLevel();
    fade.down = true;
    fade.until = 0.02 * maximum;
    if (!core::FadeMasterLevel(loop(), v, fade)) {
        return;
    }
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
