#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "controls/ListMath.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "core/textfunctions.h"
#include "core/winamp.h"
#include "core/windowfunctions.h"
#include "platform/drives/Drives.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"
#include "platform/tuner/Tuner.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputHooks.h"
#include "players/audio/figures.h"
#include "players/audio/playmp3.h"
#include "shell/ScreenForm.h"
#include "shell/daynight.h"
#include "shell/screens/XMControlForm.h"
#include "shell/startup/astart.h"

namespace players {

namespace {

using shell::mediatype::kFmRadio;
using shell::mediatype::kPlayerProgram;
using shell::mediatype::kXmRadio;

// A failing action of the tick is logged, and the tick goes on with the next.
template <typename Action>
void step(Action&& action) {
    if (auto error = core::attempt(std::forward<Action>(action))) {
        core::WriteDebugLog("PlayMp3.Timer2.Timer has errored! -" + error->description());
    }
}

double roundTo2(double value) {
    return runtime::roundHalfEven(value * 100.0) / 100.0;
}

// The receiver needs real time to report stereo after tuning; the simulated
// one of the manual clock answers at once.
void letTunerSettle(const playmp3& player) {
    if (!player.loop().clock().isManual()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(130));
    }
}

void bringToFront(playmp3& player) {
    ui::Desktop* d = ui::desktop();
    if (d == nullptr || d->activeForm() != &player) {
        player.ZOrder(0);
    }
    // Our own forms share the one window; only a real one is asked for the focus.
    if (d != nullptr && d->windowed()) {
        core::ForceForegroundWindow(int32_t(player.hWnd()));
    }
}

}  // namespace

void playmp3::Timer2_Timer() {
    core::Settings& s = core::settings();

    step([&] {
        if (!VisIsOnscreen) {
            shell::checkDayAndNight(runtime::Date::fromLocal(loop().clock().wallNow()));
        }
    });

    step([&] {
        if (bUnHookMouse) {
            bUnHookMouse = false;
            mouseHook_.reset();
            RemoveKeyboardHook();
        }
    });

    step([&] {
        if (ReDrawAllBlits && ++ReDrawAllBlitsCount > 20) {
            ReDrawAllBlits = false;
            ReDrawAllBlitsCount = 0;
            UCListBox.ReDrawList();
            UCST.ReBlit(backgroundPath(), UCST.left(), UCST.top());
            imgCoverArt.ReBlit();
        }
    });

    if (MediaType == kFmRadio) {
        step([&] { tunerStep(); });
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

    step([&] {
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
    auto stopOnStereo = [&] {
        if (stereo) {
            ScanMode = 3;
            ScanTweakTimeout = timeOfDaySeconds();
        }
    };
    step([&] {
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
                    letTunerSettle(*this);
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
                    letTunerSettle(*this);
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
    step([&] { radio.close(); });
    step([&] { lblBitRate.setCaption(stereo ? "Stereo" : ""); });
}

void playmp3::showFrequency() {
    ScrollTitle("FM " + FrequencyText(Freq) + " MHz");
    PushNowPlaying();
    FitArtistLabel(std::string());
}

bool playmp3::housekeepingPass() {
    core::Settings& s = core::settings();

    step([&] {
        if (CoverCycle == 59) {
            ShowNextCover();
            CoverCycle = 0;
        } else if (CoverCycle == 45 || CoverCycle == 30 || CoverCycle == 15) {
            ShowNextCover();
        }
        ++CoverCycle;
    });

    step([&] {
        const runtime::Date now = runtime::Date::fromLocal(loop().clock().wallNow());
        const std::string clock =
            runtime::Format(now, "Long Date") + "    " + runtime::Format(now, core::GetClockFormat());
        if (Label1.caption() != clock) {
            Label1.setCaption(clock);
            Label1.Refresh();
        }
    });

    step([&] {
        if (s.CurrentForm == core::form::kAudioPlayer && s.alwaysontop && !VisIsOnscreen) {
            bringToFront(*this);
        }
        if (FrontRoundsLeft > 0) {
            if (s.CurrentForm == core::form::kAudioPlayer && !VisIsOnscreen) {
                bringToFront(*this);
            }
            --FrontRoundsLeft;
        }
    });

    bool discGone = false;
    step([&] {
        if (VolumeSerial == -1 || VolumeSerial == 0 || MediaType != kPlayerProgram) {
            return;
        }
        if (s.CDDriveLetter != "NONE") {
            s.CDReady = false;
            s.CDReady = drives::system().isReady(s.CDDriveLetter);
        }
        if (!s.CDReady) {
            discGone = true;
            doquit();
        }
    });
    if (discGone) {
        return true;
    }

    step([&] {
        if (secondsBetween(VolShownAt, timeOfDaySeconds()) > 4 && !IsMuted && !MuteFading) {
            Vol.setVisible(false);
            if (!lbPlayListTitle.autoSize()) {
                lbPlayListTitle.setAutoSize(true);
            }
        }
    });
    return false;
}

void playmp3::statusPoll() {
    core::Settings& s = core::settings();
    PollStatusNow = false;
    StatusTick = 0;
    auto showTime = [&] {
        TrackTimeLabel.setCaption("TrackTime: " +
                                  core::SetTimeFormat(s.ShowElapsedTime ? dTrackPos : dTracklen - dTrackPos));
    };
    switch (MediaType) {
        case kPlayerProgram: {
            core::cWinamp* player = winamp();
            if (player == nullptr) {
                return;
            }
            step([&] {
                if (pause) {
                    if (!s.IsSuspending) {
                        dTrackPos = -1;
                    }
                    return;
                }
                if (dTrackPos < 0 || dTrackPos >= dTracklen || ResyncPosition) {
                    TrackStartTimer = Timer();
                    if (!s.IsSuspending) {
                        dTrackPos = player->WinAMP_GetTrackPosition();
                    }
                    TrackStartTimer -= dTrackPos;
                    dTracklen = player->WinAMP_GetTrackLength() - 1;
                    if (dTracklen - dTrackPos > 0 || dTracklen > 0) {
                        showTime();
                    } else {
                        TrackTimeLabel.setCaption("TrackTime: -:--");
                    }
                } else {
                    if (!s.IsSuspending) {
                        dTrackPos = runtime::roundHalfEven(secondsBetween(TrackStartTimer, Timer()));
                    }
                    showTime();
                }
            });
            step([&] {
                const int32_t n = player->WinAMP_gettracknum();
                if (n != ilistSel) {
                    ilistSel = int16_t(n);
                    PlayingRow = n;
                    TrackNo = int16_t(n + 1);
                    UCListBox.SelectItem(n);
                    UCListBox.CurrentSong = n;
                    UCListBox.ReDrawList();
                    UpdateScreen();
                }
            });
            break;
        }
        case kXmRadio:
            step([&] {
                if (!s.showXMTime) {
                    return;
                }
                // No receiver form: no song time to show.
                const auto* xm = shell::formNamed<shell::XMControlForm>(core::form::kXMControl);
                const int32_t p = xm != nullptr ? xm->songProgress : 0;
                const int32_t d = xm != nullptr ? xm->songDuration : 0;
                if (p != 0 && s.ShowElapsedTime) {
                    TrackTimeLabel.setCaption("TrackTime: " + core::SetTimeFormat(p));
                } else if (d - p > 0) {
                    TrackTimeLabel.setCaption("TrackTime: " + core::SetTimeFormat(d - p));
                } else {
                    TrackTimeLabel.setCaption("");
                }
            });
            break;
        case kFmRadio:
            step([&] {
                TrackTimeLabel.setCaption("RadioTime: " + core::SetTimeFormat(RadioCount));
                ++RadioCount;
            });
            break;
        default:
            break;
    }
}

}  // namespace players
