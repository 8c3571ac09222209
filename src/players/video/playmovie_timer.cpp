// The 100 ms bar timer: activity near the bars, the bars in and out, the
// window kept in front, held touch buttons and the disc watch.
#include <cmath>
#include <utility>

#include "core/fatal.h"
#include "core/settings.h"
#include "platform/drives/Drives.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "players/video/playmovie.h"

namespace players {

namespace {

// Ticks without activity: up to 40 the bars belong in view; the count
// stops at 45.
constexpr int16_t kBarsInView = 40;
constexpr int16_t kHiderMax = 45;
// A slide's float positions against the bars' whole pixels.
constexpr double kEpsilon = 1e-6;

// A failing step of the tick is skipped; the next one runs.
template <typename Step>
void tickStep(Step&& step) {
    core::attempt(std::forward<Step>(step));
}

int whole(double value) {
    return int(std::lround(value));
}

// The most steps a slide of `distance` in steps of `step` can take.
int slideBound(double distance, double step) {
    return int(std::ceil(std::abs(distance) / step)) + 2;
}

}  // namespace

void playmovie::Timer1_Timer() {
    InUse inUse(*this);
    const core::Settings& s = core::settings();
    tickStep([&] { Timer1.setEnabled(false); });

    int32_t y = LastCursorY;
    tickStep([&] { y = CursorPosition().y; });
    tickStep([&] {
        // A cursor that rests, even over a bar, is no activity.
        const bool nearBars = y <= InfoBarRect.bottom() || y >= ButtonBarRect.top();
        if (IRHider || (y != LastCursorY && nearBars)) {
            Hider = 0;
        } else if (Hider < kHiderMax) {
            ++Hider;
        }
    });
    tickStep([&] { LastCursorY = y; });

    tickStep([&] {
        const bool bringIn = Hider <= kBarsInView && !BarsShown;
        const bool takeOut = Hider > kBarsInView && BarsShown;
        // Held forward or rewind keeps the bars, except placed without animation.
        if (PlayDVD) {
            barsDvd(bringIn, takeOut && TSButtonRepeat == 0);
        } else if (s.UseAnimation) {
            barsSliding(bringIn, takeOut && TSButtonRepeat == 0);
        } else {
            barsPlaced(bringIn, takeOut);
        }
    });
    // Left during a slide: nothing more of this screen runs.
    if (Quitting) {
        return;
    }

    tickStep([&] {
        if (s.alwaysontop && runtime::equalsIgnoreCase(name(), s.CurrentForm)) {
            Form_Activate();
        }
    });
    tickStep([&] { heldButtonStep(); });
    tickStep([&] { discWatchStep(); });
    tickStep([&] {
        if (s.SwappedFrom != 2 && !Quitting) {
            Timer1.setEnabled(true);
        }
    });
}

void playmovie::barsOut() {
    frmInfoBar.setTop(-frmInfoBar.height());
    BarsShown = false;
    frmButtonBar.setTop(frmButtonBar.height() + core::settings().ScreenHeight);
    frmButtonBar.setVisible(false);
}

void playmovie::barsDvd(bool bringIn, bool takeOut) {
    if (bringIn) {
        frmInfoBar.setTop(0);
        IRHider = false;
        BarsShown = true;
        if (core::settings().bTSModeEnabled) {
            frmButtonBar.setTop(ButtonBarTop);
            frmButtonBar.setVisible(true);
        }
    } else if (takeOut) {
        barsOut();
    }
}

void playmovie::barsPlaced(bool bringIn, bool takeOut) {
    if (core::settings().bTSModeEnabled) {
        frmButtonBar.setVisible(true);
    }
    if (bringIn) {
        frmButtonBar.setTop(ButtonBarTop);
        frmInfoBar.setTop(InfoBarTop);
        IRHider = false;
        BarsShown = true;
    } else if (takeOut) {
        barsOut();
    }
}

void playmovie::barsSliding(bool bringIn, bool takeOut) {
    const bool touch = core::settings().bTSModeEnabled;
    double info = frmInfoBar.top();
    double button = frmButtonBar.top();
    if (bringIn) {
        if (touch) {
            frmButtonBar.setVisible(true);
        }
        // In tenths of a bar; the button bar ends the slide, or the info bar
        // where there is no button bar to slide.
        const double infoStep = frmInfoBar.height() / 10.0;
        const double buttonStep = frmButtonBar.height() / 10.0;
        const bool byButton = touch && buttonStep > 0;
        const double step = byButton ? buttonStep : infoStep;
        const double distance = byButton ? button - ButtonBarTop : InfoBarTop - info;
        if (step > 0) {
            for (int n = slideBound(distance, step); n > 0; --n) {
                loop().pumpPending();
                if (Quitting) {
                    return;
                }
                if (info < InfoBarTop - kEpsilon) {
                    info += infoStep;
                }
                if (button > ButtonBarTop + kEpsilon) {
                    button -= buttonStep;
                }
                frmInfoBar.setTop(whole(info));
                frmButtonBar.setTop(whole(button));
                if (byButton ? button <= ButtonBarTop + kEpsilon : info >= InfoBarTop - kEpsilon) {
                    break;
                }
            }
        } else {
            frmInfoBar.setTop(InfoBarTop);
            frmButtonBar.setTop(ButtonBarTop);
        }
        IRHider = false;
        BarsShown = true;
    } else if (takeOut) {
        // In hundredths of a bar, until the info bar is out of sight.
        const double infoStep = frmInfoBar.height() / 100.0;
        const double buttonStep = frmButtonBar.height() / 100.0;
        const double end = InfoBarTop - frmInfoBar.height();
        if (infoStep > 0) {
            for (int n = slideBound(info - end, infoStep); n > 0; --n) {
                loop().pumpPending();
                if (Quitting) {
                    return;
                }
                info -= infoStep;
                button += buttonStep;
                frmInfoBar.setTop(whole(info));
                frmButtonBar.setTop(whole(button));
                if (info < end - kEpsilon) {
                    break;
                }
            }
        }
        barsOut();
    }
}

void playmovie::heldButtonStep() {
    const core::Settings& s = core::settings();
    switch (HeldButton) {
        case controls::held::kVolumeUp:
            VolUp();
            break;
        case controls::held::kVolumeDown:
            VolDown();
            break;
        case controls::held::kForward:
        case controls::held::kRewind: {
            // Forward and rewind repeat once held for TSRepeatVal ticks.
            const bool ahead = HeldButton == controls::held::kForward;
            (ahead ? forwardTouch : rewindTouch).repeatTick(s.TSRepeatVal, [&] {
                ahead ? FF_Click(1) : RW_Click(1);
                if (PlayDVD) {
                    --TSButtonRepeat;
                }
            });
            break;
        }
        default:
            break;
    }
}

void playmovie::discWatchStep() {
    core::Settings& s = core::settings();
    if ((VolumeSerial == -1 || VolumeSerial == 0) && !PlayDVD) {
        return;
    }
    // Without a drive to ask the step fails, as asking for it does.
    if (s.CDDriveLetter.empty() || s.CDDriveLetter == "NONE") {
        return;
    }
    s.CDReady = drives::system().isReady(s.CDDriveLetter);
    if (!s.CDReady) {
        // A disc taken out ends playback, without a message.
        doquit();
    }
}

}  // namespace players
