// The screen's two timers: Timer2 (100 ms) repeats a held button and keeps
// the database status line; Timer4 (1 s) follows day and night, watches the
// disc being browsed, keeps the clock line and the window in front. They
// tick on the loop's timers; "On-Line" is timed on its monotonic clock.
#include <chrono>
#include <optional>
#include <string>

#include "core/dbstatus.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "core/windowfunctions.h"
#include "layout/daynight.h"
#include "library/browser/playlists.h"
#include "platform/drives/Drives.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "shell/daynight.h"

namespace library {

namespace {

// How long "On-Line" stays up before the status line is hidden.
constexpr double kOnlineSeconds = 2;

struct StatusWord {
    const char* word;
    ui::Color color;
};

std::optional<StatusWord> statusWord(int16_t status) {
    const ui::Color red(255, 0, 0), green(0, 255, 0), yellow(255, 255, 0);
    switch (status) {
        case -1:
            return StatusWord{"Disabled", red};
        case 0:
            return StatusWord{"Offline", red};
        case 1:
            return StatusWord{"CheckPoint", green};
        case 2:
            return StatusWord{"Offline", red};
        case 3:
            return StatusWord{"Rebuilding", yellow};
        case 4:
            return StatusWord{"On-Line", green};
        default:
            return std::nullopt;
    }
}

// Each statement of a tick on its own: a failing one is skipped.
template <class Body>
void statement(Body&& body) {
    core::attempt(std::forward<Body>(body));
}

}  // namespace

double playlists::monotonicSeconds() const {
    return std::chrono::duration<double>(loop_.clock().now().time_since_epoch()).count();
}

void playlists::Timer2_Timer() {
    const core::Settings& s = core::settings();
    statement([&] {
        if (heldTouch.HeldButton == controls::held::kVolumeUp) {
            VolUp();
        } else if (heldTouch.HeldButton == controls::held::kVolumeDown) {
            VolDown();
        } else if (heldTouch.HeldButton == controls::held::kPageUp ||
                   heldTouch.HeldButton == controls::held::kPageDown) {
            controls::UCListBox& list = CurrentList != 0 ? UCListBox2 : UCListBox;
            const auto act = [&] {
                heldTouch.HeldButton == controls::held::kPageUp ? list.PageUp() : list.PageDown();
            };
            if (TSButtonRepeat >= s.TSRepeatVal) {
                act();
            } else if (TSButtonRepeat == 0) {
                act();
                --TSButtonRepeat;
            } else {
                ++TSButtonRepeat;
            }
        }
    });
    if (StatusTime == 0) {
        const std::optional<StatusWord> status = statusWord(s.DBStatus);
        if (!status) {
            return;
        }
        const auto place = [&] { lbDBStatus.setLeft(lbDB.left() + lbDB.width() + 1); };
        if (s.DBStatus != core::dbstatus::kReady) {
            if (lbDBStatus.caption() != status->word) {
                statement([&] { lbDBStatus.setForeColor(status->color); });
                statement([&] { lbDBStatus.setCaption(status->word); });
                statement(place);
                statement([&] { lbDBStatus.setVisible(true); });
                statement([&] { lbDB.setVisible(true); });
            }
            return;
        }
        statement([&] { lbDBStatus.setForeColor(status->color); });
        statement([&] {
            if (lbDBStatus.caption() != status->word) {
                lbDBStatus.setCaption(status->word);
            }
        });
        statement([&] { lbDBStatus.setVisible(true); });
        statement(place);
        statement([&] { lbDB.setVisible(true); });
        statement([&] { Show(); });
        // The loop's monotonic clock: a time of day would wrap at midnight
        // and leave "On-Line" up for good.
        StatusTime = monotonicSeconds();
    } else if (monotonicSeconds() >= StatusTime + kOnlineSeconds) {
        statement([&] { lbDBStatus.setVisible(false); });
        statement([&] { lbDB.setVisible(false); });
    }
}

void playlists::Timer4_Timer() {
    core::Settings& s = core::settings();
    const runtime::Date now = runtime::Now();
    statement([&] {
        // A skin change lays this screen out, which ends a fill's IsBusy in
        // the middle of the fill: while one runs, the change waits a tick.
        if (s.IsBusy) {
            const std::optional<bool> day = layout::IsDayTime(s.Time1, s.Time2, now);
            if (day && (*day ? s.CurrentSkin : s.CurrentNTSkin) != s.ActiveSkin) {
                return;
            }
        }
        shell::checkDayAndNight(now);
    });
    // The watch refills the list: never inside a fill, replay or sort.
    if (BrowsingCD && !s.IsBusy) {
        statement([&] {
            s.CDReady = drives::system().isReady(s.CDDriveLetter);
            if (!s.CDReady) {
                // Also ends the watch: left on, every tick would fill the
                // root again under the driver's selection.
                backToMediaRoot();
            }
        });
    }
    statement([&] {
        const std::string text =
            runtime::Format(now, "Long Date") + "    " + runtime::Format(now, core::GetClockFormat());
        if (text != ClockBar.caption()) {
            ClockBar.setCaption(text);
            ClockBar.setLeft(int(s.ScreenWidth / 2.0 - ClockBar.width() / 2.0));
        }
    });
    statement([&] {
        if (s.alwaysontop && runtime::equalsIgnoreCase(name(), s.CurrentForm)) {
            core::ForceForegroundWindow(int32_t(hWnd()));
        }
    });
}

}  // namespace library
