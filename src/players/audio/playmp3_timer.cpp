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

double roundTo2(double value) {
    return runtime::roundHalfEven(value * 100.0) / 100.0;
}

}  // namespace

void playmp3::Timer2_Timer() {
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
            bUnHookMouse = false;
            mouseHook_.reset();
            RemoveKeyboardHook();
        }
    });

    timerStep([&] {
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
    if (StatusTick == 1) {
        leftScreen = housekeepingPass();
    } else if (StatusTick == 10 || PollStatusNow) {
        statusPoll();
    }
    if (leftScreen) {
        return;
    }

    ++StatusTick;

    timerStep([&] {
        switch (HeldButton) {
            case 1:
                VolUp();
                break;
            case 2:
                VolDown();
                break;
            case 3:
            case 4:
                if (TSButtonRepeat >= s.TSRepeatVal) {
                    if (MediaType == kPlayerProgram) {
                        HeldButton == 3 ? DoFF(std::string()) : DoRW(std::string());
                    } else {
                        HeldButton == 3 ? FineTuneUp() : FineTuneDown();
                        // The release of a button that repeated is no tap.
                        HeldRepeated = true;
                        ScanMode = 3;
                        ScanTweakTimeout = timeOfDaySeconds();
                    }
                } else {
                    ++TSButtonRepeat;
                }
                break;
            case 5:
            case 6: {
                // Every second tick until the repeat is due, then every tick.
                const bool page = TSButtonRepeat >= s.TSRepeatVal || TSButtonRepeat == 0;
                if (TSButtonRepeat < s.TSRepeatVal) {
                    TSButtonRepeat = TSButtonRepeat == 0 ? int16_t(-1) : int16_t(TSButtonRepeat + 1);
                }
                if (page) {
                    HeldButton == 5 ? UCListBox.PageUp() : UCListBox.PageDown();
                }
                break;
            }
            default:
                break;
        }
    });
}

void playmp3::tunerStep() {
    core::Settings& s = core::settings();
    tuner::Tuner& radio = tuner::system();
    bool stereo = false;
    auto tune = [&] { return radio.setFrequency(controls::cint(Freq * 20)); };
    // The receiver needs its time to report stereo after tuning.
    auto settle = [&] {
        tunerSettling_ = true;
        core::LetMessagesRun(loop(), std::chrono::milliseconds(130));
        tunerSettling_ = false;
    };
    auto stopOnStereo = [&] {
        if (stereo) {
            ScanMode = 3;
            ScanTweakTimeout = timeOfDaySeconds();
        }
    };
    timerStep([&] {
        if (!radio.open()) {
            return;
        }
        switch (ScanMode) {
            case 1:
                Freq = roundTo2(Freq + s.frequencyincr);
                if (Freq > s.maxfreq) {
                    Freq = s.minfreq;
                }
                if (tune()) {
                    stereo = radio.stereo();
                    settle();
                    stopOnStereo();
                    showFrequency();
                }
                break;
            case 2:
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
            case 3:
                if (secondsBetween(ScanTweakTimeout, timeOfDaySeconds()) > 2) {
                    ScanTweakTimeout = 0;
                    ScanMode = 0;
                    stereo = radio.stereo();
                }
                break;
            case 0:
                stereo = radio.stereo();
                break;
            default:
                break;
        }
    });
    timerStep([&] { radio.close(); });
    timerStep([&] { lblBitRate.setCaption(stereo ? "Stereo" : ""); });
}

void playmp3::showFrequency() {
    ScrollTitle("FM " + FrequencyText(Freq) + " MHz");
    PushNowPlaying();
    FitArtistLabel(std::string());
    followTunedStation();
}

}  // namespace players
