/*
 * Does the player screen's recurring work in two passes. housekeepingPass turns the covers, renews
 * the clock, keeps the window in front, checks that the disc is still there and hides the volume
 * display. statusPoll shows the play time for the current mode and follows the player program when
 * it moves to another track. Both run their chores through timerStep and share the form's fields,
 * above all dTrackPos and dTracklen, which UpdateScreen resets to force a fresh reading.
 */
#include <string>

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
#include "platform/ui/Desktop.h"
#include "players/audio/figures.h"
#include "players/audio/playmp3.h"
#include "players/audio/timerstep.h"
#include "shell/ScreenForm.h"
#include "shell/screens/XMControlForm.h"

namespace players {

namespace {

using shell::mediatype::kFmRadio;
using shell::mediatype::kPlayerProgram;
using shell::mediatype::kXmRadio;

// Raises the form only when it is not already the active one, or when there is no desktop to ask.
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

// Returns true when the disc was found gone and doquit was called, so the caller can tell that the
// player may already have been left; the volume step is then skipped.
bool playmp3::housekeepingPass() {
    core::Settings& s = core::settings();

    timerStep([&] {
        // The next cover comes at counts 15, 30, 45 and 59. At 59 the count goes to 0 and is
        // raised to 1 below, so a full round takes 59 passes and its last gap is 14 passes instead
        // of 15.
        if (coverRotation.CoverCycle == 59) {
            ShowNextCover();
            coverRotation.CoverCycle = 0;
        } else if (coverRotation.CoverCycle == 45 || coverRotation.CoverCycle == 30 ||
                   coverRotation.CoverCycle == 15) {
            ShowNextCover();
        }
        ++coverRotation.CoverCycle;
    });

    timerStep([&] {
        const runtime::Date now = runtime::Date::fromLocal(loop().clock().wallNow());
        const std::string clock =
            runtime::Format(now, "Long Date") + "    " + runtime::Format(now, core::GetClockFormat());
        // The label is redrawn only when the text has changed, and is left alone while noticeUp_
        // is set.
        if (!noticeUp_ && Label1.caption() != clock) {
            Label1.setCaption(clock);
            Label1.Refresh();
        }
    });

    timerStep([&] {
        if (s.CurrentForm == core::form::kAudioPlayer && s.alwaysontop && !VisIsOnscreen) {
            bringToFront(*this);
        }
        // The count goes down on each pass, even when another form is current or the visualisation
        // is up and nothing is raised.
        if (FrontRoundsLeft > 0) {
            if (s.CurrentForm == core::form::kAudioPlayer && !VisIsOnscreen) {
                bringToFront(*this);
            }
            --FrontRoundsLeft;
        }
    });

    bool discGone = false;
    timerStep([&] {
        // Only a queue with a volume serial depends on a disc; -1 and 0 both mean there is none to
        // watch.
        if (VolumeSerial == -1 || VolumeSerial == 0 || MediaType != kPlayerProgram) {
            return;
        }
        if (s.CDDriveLetter != "NONE") {
            // Set to false first, so that a drive query that throws does not leave an old "ready"
            // behind. With the drive letter "NONE" the earlier value stands.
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

    timerStep([&] {
        // More than four seconds after VolShownAt the display goes, unless the sound is muted or
        // fading to mute. The list title then gets back the auto-size that showvol took from it.
        if (secondsBetween(VolShownAt, timeOfDaySeconds()) > 4 && !softMute.IsMuted && !softMute.MuteFading) {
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
    poll.PollStatusNow = false;
    poll.StatusTick = 0;
    // Shows elapsed or remaining time: at 50 of 200 seconds that is 50 or 150. It reads the fields
    // when called, so they must be up to date by then.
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
            timerStep([&] {
                // The position is made invalid during a pause, so the first poll after it asks the
                // player program again and the paused time is not counted as played.
                if (pause) {
                    if (!s.IsSuspending) {
                        dTrackPos = -1;
                    }
                    return;
                }
                // The player program is asked only when the position is unknown, has reached the
                // end or a resync is wanted. Other polls work it out from the clock.
                if (dTrackPos < 0 || dTrackPos >= dTracklen || poll.ResyncPosition) {
                    poll.TrackStartTimer = Timer();
                    if (!s.IsSuspending) {
                        dTrackPos = player->WinAMP_GetTrackPosition();
                    }
                    // Moves the start back by the position already played. Read at 1000 seconds
                    // with 30 played, the start is 970, and a poll at 1005 then gives 35.
                    poll.TrackStartTimer -= dTrackPos;
                    // One second less than reported, so a 200-second track counts as 199 and the
                    // position is read again from there on.
                    dTracklen = player->WinAMP_GetTrackLength() - 1;
                    if (dTracklen - dTrackPos > 0 || dTracklen > 0) {
                        showTime();
                    } else {
                        TrackTimeLabel.setCaption("TrackTime: -:--");
                    }
                } else {
                    if (!s.IsSuspending) {
                        dTrackPos = runtime::roundHalfEven(secondsBetween(poll.TrackStartTimer, Timer()));
                    }
                    showTime();
                }
            });
            timerStep([&] {
                // The player program may have moved on by itself. Its number counts from 0 like
                // the list rows, while TrackNo counts from 1, so entry 4 gives TrackNo 5. The row
                // is selected before UpdateScreen, which reads the selected row.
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
            timerStep([&] {
                if (!s.showXMTime) {
                    return;
                }
                // No receiver form: no song time to show.
                const auto* xm = shell::formNamed<shell::XMControlForm>(core::form::kXMControl);
                const int32_t p = xm != nullptr ? xm->songProgress : 0;
                const int32_t d = xm != nullptr ? xm->songDuration : 0;
                // Without any progress the remaining time is shown even when elapsed time is
                // wanted: progress 0 of 180 shows 180. With neither figure the label is emptied.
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
            timerStep([&] {
                TrackTimeLabel.setCaption("RadioTime: " + core::SetTimeFormat(RadioCount));
                // Goes up by one for each poll, so the radio time is a count of polls and not a
                // clock reading.
                ++RadioCount;
            });
            break;
        default:
            break;
    }
}

}  // namespace players
