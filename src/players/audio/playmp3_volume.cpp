/*
 * Moves the player's volume in steps, fades it out and back for the soft mute, and mutes single
 * mixer lines. Button taps and wheel turns end in VolUp or VolDown, which read the mixer, write
 * the new level, read it back and show it as a caption. Both leave the level alone while softMute
 * says that the sound is muted or fading, since domute owns it then. MuteLine has to save a line's
 * state before RestoreMuteState can give it back.
 */
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/fatal.h"
#include "core/settings.h"
#include "core/volume.h"
#include "core/volumecaption.h"
#include "core/volumefade.h"
#include "players/audio/playmp3.h"

namespace players {

namespace {

constexpr std::string_view kVolumeLabel = "      Volume : ";

// One step of the mixer; a step of 0 (a maximum of 25 or less) would stall
// the soft mute for ever.
int32_t volumeStep() {
    return std::max<int32_t>(1, core::settings().VolumeStep);
}

}  // namespace

std::string VolumeCaption(int32_t level, int32_t maximum) {
    return core::VolumeCaption(kVolumeLabel, level, maximum);
}

void playmp3::wireVolume() {
    // A tap between two ticks of the status timer still takes a step.
    heldTouch.volUp.onTap = [this] { VolUp(); };
    heldTouch.volDown.onTap = [this] { VolDown(); };
    TSVolUpBtn.MouseDown = [this](int&, int&, float&, float&) { TSVolUpBtn_MouseDown(); };
    TSVolUpBtn.MouseUp = [this](int&, int&, float&, float&) { TSVolUpBtn_MouseUp(); };
    TSVolDownBtn.MouseDown = [this](int&, int&, float&, float&) { TSVolDownBtn_MouseDown(); };
    TSVolDownBtn.MouseUp = [this](int&, int&, float&, float&) { TSVolDownBtn_MouseUp(); };
}

void playmp3::VolUp() {
    core::trap("Error occured in Playmp3.volup  ", [&] {
        // Reported ahead of the mute check, so a press that changes nothing still counts as a step
        // taken.
        heldTouch.volUp.stepped();
        // A step taken here would work against a running fade, or move a level that the unmute is
        // about to raise again.
        if (softMute.IsMuted || softMute.MuteFading) {
            lbLoading.setVisible(false);
            return;
        }
        core::cVolume& v = volu();
        const int32_t maximum = v.VolumeMax();
        const int32_t level = v.VolumeLevel();
        // The last hundredth of the range counts as full. With a maximum of 65535 the limit is
        // 64879.65: a level of 64879 still takes a step, while 64880 takes none and doesn't bring
        // up the volume display.
        if (maximum - maximum * 0.01 > level) {
            VolShownAt = timeOfDaySeconds();
            showvol();
            v.VolumeLevel(std::min(maximum, level + volumeStep()));
            // Read back, so that the wave level and the caption follow what the mixer reports and
            // not what was asked for.
            const int32_t now = v.VolumeLevel();
            // Unless only the main volume is to be adjusted, the wave level is set equal to the
            // master.
            if (!core::settings().AdjMainVol) {
                v.WaveLevel(now);
            }
            Vol.setCaption(VolumeCaption(now, maximum));
        }
        lbLoading.setVisible(false);
    });
}

void playmp3::VolDown() {
    core::trap("Error occured in Playmp3.voldown  ", [&] {
        heldTouch.volDown.stepped();
        if (softMute.IsMuted || softMute.MuteFading) {
            lbLoading.setVisible(false);
            return;
        }
        core::cVolume& v = volu();
        VolShownAt = timeOfDaySeconds();
        showvol();
        const int32_t step = volumeStep();
        const int32_t level = v.VolumeLevel();
        // A level no larger than the step goes straight to 0 and never below it: level 500 with
        // step 655 gives 0, level 2000 gives 1345.
        v.VolumeLevel(level > step ? level - step : 0);
        const int32_t now = v.VolumeLevel();
        if (!core::settings().AdjMainVol) {
            v.WaveLevel(now);
        }
        Vol.setCaption(VolumeCaption(now, v.VolumeMax()));
        lbLoading.setVisible(false);
    });
}

// Toggles the soft mute: a fade down and then the mixer's mute switch, or the switch off and then
// a fade up. The event loop is handed to the fade, so a second call can come in while one is
// running; MuteFading turns it away.
void playmp3::domute() {
    core::trap("Error occured in Playmp3.domute  ", [&] {
        if (softMute.MuteFading) {
            lbLoading.setVisible(false);
            return;
        }
        core::cVolume& v = volu();
        const bool adjMainOnly = core::settings().AdjMainVol;
        const int32_t maximum = v.VolumeMax();
        // A doquit meanwhile ends the fade where it is.
        const uint32_t quitsBefore = quitsDone_;
        core::VolumeFade fade;
        fade.step = volumeStep();
        fade.maximum = maximum;
        // A negative delay from the settings counts as no wait.
        fade.wait = std::chrono::milliseconds(std::max<int16_t>(softMute.MuteStepDelay, 0));
        // Compares with the count taken at the start, so one more quit is enough to stop the fade.
        // The lambdas refer to locals of this call, which outlive the fade because it runs to its
        // end here.
        fade.goOn = [&] { return quitsDone_ == quitsBefore; };
        fade.stepped = [&](int32_t level) { Vol.setCaption(VolumeCaption(level, maximum)); };
        if (!softMute.IsMuted) {
            const int32_t level = v.VolumeLevel();
            // Already silent: there is nothing to fade, and saving 0 would leave the later unmute
            // with no level to climb to.
            if (level == 0) {
                lbLoading.setVisible(false);
                return;
            }
            softMute.MuteFading = true;
            // Saved before the fade lowers the level; this is the target of the fade up.
            softMute.VolumeBeforeMute = level;
            showvol();
            fade.down = true;
            // The fade aims at one hundredth of the range, 655.35 for a maximum of 65535; the mute
            // switch below does the rest.
            fade.until = maximum * 0.01;
            const std::optional<int32_t> reached = core::FadeMasterLevel(loop(), v, fade);
            softMute.MuteFading = false;
            // Without a reached level the switch stays off and IsMuted stays false, so the next
            // call fades down again instead of up.
            if (reached) {
                if (!adjMainOnly) {
                    v.WaveLevel(*reached);
                }
                v.VolumeMute(true);
                softMute.IsMuted = true;
                Vol.setCaption(std::string(kVolumeLabel) + "Muted");
            }
        } else {
            softMute.MuteFading = true;
            // Switched on again before the fade, or the rise would not be heard.
            v.VolumeMute(false);
            fade.down = false;
            fade.until = softMute.VolumeBeforeMute;
            const std::optional<int32_t> reached = core::FadeMasterLevel(loop(), v, fade);
            if (reached) {
                Vol.setCaption(VolumeCaption(*reached, maximum));
                if (!adjMainOnly) {
                    v.WaveLevel(*reached);
                }
                VolShownAt = timeOfDaySeconds();
            }
            // The master sounds again, whether or not the fade ended by itself.
            softMute.IsMuted = false;
            softMute.MuteFading = false;
        }
        lbLoading.setVisible(false);
    });
}

void playmp3::MuteLine(int16_t iLine, bool bSetMuteState) {
    core::cVolume& v = volu();
    switch (iLine) {
        case 1:
            if (bSetMuteState) {
                softMute.SavedLineMute[1] = v.LineMute();
            }
            v.LineMute(true);
            break;
        case 2:
            if (bSetMuteState) {
                softMute.SavedLineMute[2] = v.CompactDiscMute();
            }
            v.CompactDiscMute(true);
            break;
        case 3:
            if (bSetMuteState) {
                softMute.SavedLineMute[3] = v.MikrofonMute();
            }
            v.MikrofonMute(true);
            break;
        case 4:
            v.VolumeMute(true);
            break;
        default:
            break;
    }
}

// Opens the line whatever its state was before; SavedLineMute is neither read nor changed.
void playmp3::UnMuteLine(int16_t iLine) {
    core::cVolume& v = volu();
    switch (iLine) {
        case 1:
            v.LineMute(false);
            break;
        case 2:
            v.CompactDiscMute(false);
            break;
        case 3:
            v.MikrofonMute(false);
            break;
        default:
            break;
    }
}

// Puts back what SavedLineMute holds, so a line that was already muted before MuteLine saved it
// stays muted.
void playmp3::RestoreMuteState(int16_t iLine) {
    core::cVolume& v = volu();
    switch (iLine) {
        case 1:
            v.LineMute(softMute.SavedLineMute[1]);
            break;
        case 2:
            v.CompactDiscMute(softMute.SavedLineMute[2]);
            break;
        case 3:
            v.MikrofonMute(softMute.SavedLineMute[3]);
            break;
        default:
            break;
    }
}

void playmp3::MouseHelper1_MouseWheel(int32_t amount) {
    const core::Settings& s = core::settings();
    if (amount == 0) {
        return;
    }
    // Only the sign of the turn counts; its size doesn't change the number of steps.
    const bool up = amount > 0;
    if (s.MouseFunction == 0) {
        if (MediaType == shell::mediatype::kPlayerProgram || MediaType == shell::mediatype::kXmRadio) {
            up ? MoveUp() : MoveDown();
        } else {
            up ? FineTuneUp() : FineTuneDown();
        }
    } else if (s.MouseFunction == 1) {
        // Each step goes through the mute check and the limits of its own. With an increment of 3
        // and a step of 655, one turn moves the level by 1965; an increment of 0 moves nothing.
        for (int32_t n = 0; n < s.MouseIncrement; ++n) {
            up ? VolUp() : VolDown();
        }
    }
}

// --- The held volume buttons: the status timer repeats them while held ---

void playmp3::TSVolUpBtn_MouseDown() {
    core::trap("Error occured in Playmp3.TSVolUpBtn_MouseDown  ", [&] { heldTouch.volUp.press(); });
}

void playmp3::TSVolUpBtn_MouseUp() {
    core::trap("Error occured in Playmp3.TSVolUpBtn_MouseUp  ", [&] { heldTouch.volUp.release(); });
}

void playmp3::TSVolDownBtn_MouseDown() {
    core::trap("Error occured in Playmp3.TSVolDownBtn_MouseDown  ", [&] { heldTouch.volDown.press(); });
}

void playmp3::TSVolDownBtn_MouseUp() {
    core::trap("Error occured in Playmp3.TSVolDownBtn_MouseUp  ", [&] { heldTouch.volDown.release(); });
}

}  // namespace players
