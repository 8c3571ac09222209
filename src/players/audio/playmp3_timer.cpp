/*
 * Does the player's periodic work on one timer: the day and night check, hook removal, delayed
 * repaints, the FM receiver, status polling and the repeat of held buttons. StatusTick counts the
 * ticks and picks which of them do housekeeping or poll the status. In FM mode tunerStep advances
 * a seek by one frequency a tick, and ScanMode and ScanTweakTimeout carry its state to the next.
 * Waiting for the receiver lets messages run, so tunerSettling_ keeps a second tick from entering
 * meanwhile.
 */
#include <chrono>
#include <string>

#include "controls/ListMath.h"
#include "core/settings.h"
#include "core/waits.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"
#include "platform/tuner/Tuner.h"
#include "platform/ui/InputHooks.h"
#include "players/audio/figures.h"
#include "players/audio/playmp3.h"
#include "players/audio/timerstep.h"
#include "shell/daynight.h"

namespace players {

namespace {

using shell::mediatype::kFmRadio;
using shell::mediatype::kPlayerProgram;

// Repeated steps pile up binary error, and presetRow compares frequencies exactly.
// 0.30000000000000004 becomes 0.3; a half goes to the even neighbour, so 0.125 gives 0.12.
double roundTo2(double value) {
    return runtime::roundHalfEven(value * 100.0) / 100.0;
}

}  // namespace

void playmp3::Timer2_Timer() {
    // A tick that arrives during the wait in tunerStep is dropped whole: it neither tunes again
    // nor counts in StatusTick.
    if (tunerSettling_) {
        return;
    }
    core::Settings& s = core::settings();

    timerStep([&] {
        if (!VisIsOnscreen) {
            shell::checkDayAndNight(runtime::Date::fromLocal(loop().clock().wallNow()));
        }
    });

    timerStep([&] {
        if (bUnHookMouse) {
            // Cleared before the hooks are removed, so one request is taken once.
            bUnHookMouse = false;
            mouseHook_.reset();
            RemoveKeyboardHook();
        }
    });

    timerStep([&] {
        // The count rises only while a repaint is asked for, and the 21st such tick does it.
        if (ReDrawAllBlits && ++ReDrawAllBlitsCount > 20) {
            ReDrawAllBlits = false;
            ReDrawAllBlitsCount = 0;
            UCListBox.ReDrawList();
            UCST.ReBlit(backgroundPath(), UCST.left(), UCST.top());
            imgCoverArt.ReBlit();
        }
    });

    if (MediaType == kFmRadio) {
        timerStep([&] { tunerStep(); });
    }

    bool leftScreen = false;
    // Tick 1 goes to housekeeping even if PollStatusNow is set; a waiting poll is looked at on a
    // later tick.
    if (poll.StatusTick == 1) {
        leftScreen = housekeepingPass();
    } else if (poll.StatusTick == 10 || poll.PollStatusNow) {
        statusPoll();
    }
    // Once the screen has been left, the tick is not counted and no held button is repeated.
    if (leftScreen) {
        return;
    }

    ++poll.StatusTick;

    timerStep([&] {
        switch (heldTouch.HeldButton) {
            case controls::held::kVolumeUp:
                VolUp();
                break;
            case controls::held::kVolumeDown:
                VolDown();
                break;
            case controls::held::kForward:
            case controls::held::kRewind: {
                const bool ahead = heldTouch.HeldButton == controls::held::kForward;
                (ahead ? heldTouch.forward : heldTouch.rewind).repeatTick(s.TSRepeatVal, [&] {
                    // A held button seeks within the track in the player program, and fine tunes
                    // in the other modes.
                    if (MediaType == kPlayerProgram) {
                        ahead ? DoFF(std::string()) : DoRW(std::string());
                    } else {
                        ahead ? FineTuneUp() : FineTuneDown();
                        // Ends a running seek and restarts the settle time, so a tap shortly
                        // afterwards fine tunes too.
                        ScanMode = scanmode::kSettle;
                        ScanTweakTimeout = timeOfDaySeconds();
                    }
                });
                break;
            }
            case controls::held::kPageUp:
            case controls::held::kPageDown: {
                // Every second tick until the repeat is due, then every tick.
                const bool page = TSButtonRepeat >= s.TSRepeatVal || TSButtonRepeat == 0;
                // From 0 the list pages and the count goes to -1; the next tick only brings it
                // back to 0, and the one after pages again. With TSRepeatVal 5, a count of 3 rises
                // to 5 without paging and then pages on each tick.
                if (TSButtonRepeat < s.TSRepeatVal) {
                    TSButtonRepeat = TSButtonRepeat == 0 ? int16_t(-1) : int16_t(TSButtonRepeat + 1);
                }
                if (page) {
                    heldTouch.HeldButton == controls::held::kPageUp ? UCListBox.PageUp()
                                                                    : UCListBox.PageDown();
                }
                break;
            }
            default:
                break;
        }
    });
}

// Opens the receiver, takes one step for ScanMode, closes it and shows the stereo state. A seek
// runs until stereo is reported, then stays in kSettle for over two seconds before going idle.
void playmp3::tunerStep() {
    core::Settings& s = core::settings();
    tuner::Tuner& radio = tuner::system();
    bool stereo = false;
    auto tune = [&] { return radio.setFrequency(controls::cint(Freq * 20)); };
    // The receiver needs its time to report stereo after tuning.
    auto settle = [&] {
        // Messages run during the wait, this timer's among them; the flag must be up before it
        // starts.
        tunerSettling_ = true;
        core::LetMessagesRun(loop(), std::chrono::milliseconds(130));
        tunerSettling_ = false;
    };
    auto stopOnStereo = [&] {
        if (stereo) {
            ScanMode = scanmode::kSettle;
            ScanTweakTimeout = timeOfDaySeconds();
        }
    };
    timerStep([&] {
        if (!radio.open()) {
            return;
        }
        switch (ScanMode) {
            case scanmode::kSeekUp:
                Freq = roundTo2(Freq + s.frequencyincr);
                // The seek wraps round the band: with limits 87.5 and 108, a step to 108.1
                // continues at 87.5.
                if (Freq > s.maxfreq) {
                    Freq = s.minfreq;
                }
                // If tuning fails, the heading stays, but Freq has moved on and the next tick
                // tries the following frequency.
                if (tune()) {
                    stereo = radio.stereo();
                    settle();
                    stopOnStereo();
                    showFrequency();
                }
                break;
            case scanmode::kSeekDown:
                Freq = roundTo2(Freq - s.frequencyincr);
                if (Freq < s.minfreq) {
                    Freq = s.maxfreq;
                }
                if (tune()) {
                    settle();
                    stereo = radio.stereo();
                    stopOnStereo();
                    showFrequency();
                }
                break;
            case scanmode::kSettle:
                // Stereo is not read until the time is up, so the stereo label is blank while
                // settling.
                if (secondsBetween(ScanTweakTimeout, timeOfDaySeconds()) > 2) {
                    ScanTweakTimeout = 0;
                    ScanMode = scanmode::kIdle;
                    stereo = radio.stereo();
                }
                break;
            case scanmode::kIdle:
                stereo = radio.stereo();
                break;
            default:
                break;
        }
    });
    // Kept out of the step above, so its early return after a failed open does not skip the close.
    timerStep([&] { radio.close(); });
    timerStep([&] { lblBitRate.setCaption(stereo ? "Stereo" : ""); });
}

// Shows a frequency reached by a seek; the list row follows if that frequency has one.
void playmp3::showFrequency() {
    ScrollTitle("FM " + FrequencyText(Freq) + " MHz");
    PushNowPlaying();
    FitArtistLabel(std::string());
    followTunedStation();
}

}  // namespace players
