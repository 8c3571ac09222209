// The player program's full-screen visualisation, and the system-wide hooks
// that keep keys and touches reaching the player while it has the focus.
#include <chrono>
#include <vector>

#include "core/busy.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "core/waits.h"
#include "core/winamp.h"
#include "core/windowfunctions.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/Windows.h"
#include "platform/ipc/Window.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"
#include "platform/ui/InputHooks.h"
#include "playerlink/protocol.h"
#include "players/audio/keyhookfilter.h"
#include "players/audio/playmp3.h"

namespace players {

namespace {

using namespace std::chrono_literals;

constexpr int32_t kWmLButtonUp = 0x202;
constexpr int32_t kWmRButtonUp = 0x205;

// The titled top-level windows now, through the shared window list.
std::vector<core::ExtAppInfo> collectWindows() {
    core::WindowList().assign(1, core::ExtAppInfo{});
    for (const extwin::Handle window : extwin::system().topLevelWindows()) {
        core::CollectWindowProc(window, 0);
    }
    return core::WindowList();
}

// The first window of the player program's process that was not there
// before, by title; 0 when none. A window of another program that came up
// meanwhile is never taken: closing it would close that program's window.
int32_t newPlayerWindow(const std::vector<core::ExtAppInfo>& after,
                        const std::vector<core::ExtAppInfo>& before, int32_t playerProcess) {
    if (playerProcess == 0) {
        return 0;
    }
    std::vector<core::ExtAppInfo> players;
    for (const core::ExtAppInfo& window : after) {
        if (window.MainWnd != 0 && window.ProcessID == playerProcess) {
            players.push_back(window);
        }
    }
    const int32_t index = core::FindNewWindow(players, before);
    return index < 0 ? 0 : players[static_cast<size_t>(index)].MainWnd;
}

}  // namespace

void playmp3::DoVis() {
    core::trap("Error occured in Playmp3.DoVis  ", [&] {
        core::BusyScope busy;
        lbLoading.setVisible(false);
        core::cWinamp* amp = winamp();
        if (VisMode == shell::vismode::kOff) {
            // Only playing files have a visualisation to show.
            if (MediaType != shell::mediatype::kPlayerProgram || amp == nullptr ||
                amp->WinAMP_GetStatus() != "1") {
                return;
            }
            enterVis(*amp);
        } else if (VisMode == shell::vismode::kRunning) {
            // Whatever plays now: a paused or stopped player must not keep
            // the visualisation over the screen.
            exitVis(amp);
        }
    });
}

void playmp3::enterVis(core::cWinamp& amp) {
    core::Settings& s = core::settings();
    FrontRoundsLeft = 0;
    Timer2.setEnabled(false);
    VisIsOnscreen = true;
    visPlayerWindow_ = amp.hWndWinAMP;
    Frame1.setVisible(true);
    Frame1.ZOrder(0);
    Frame1.Refresh();

    keyboardHook_ = ui::installKeyboardHook(
        loop(), [this](int32_t vkCode, int32_t flags) { KeyboardHookProc(vkCode, flags); });
    s.hKeyboardHook = keyboardHook_ ? 1 : 0;
    mouseHook_ = ui::installMouseHook(loop(), [this](int32_t message) { MouseHookProc(message); });

    const std::vector<core::ExtAppInfo> before = collectWindows();
    amp.WinAMP_SCM(dxamp::kToggleVisualisation);
    core::LetMessagesRun(loop(), 1000ms);
    const std::vector<core::ExtAppInfo> after = collectWindows();
    const int32_t found =
        newPlayerWindow(after, before, ipc::windowProcessId(ipc::WindowHandle(amp.hWndWinAMP)));
    if (found != 0) {
        VisHwnd = found;
    }
    VisMode = shell::vismode::kRunning;

    // The player's window comes up behind the curtain.
    for (int i = 0; i < 50; ++i) {
        core::LetMessagesRun(loop(), 40ms);
    }
    Frame1.setVisible(false);
    if (amp.hWndWinAMP != visPlayerWindow_) {
        // Started afresh while this came up: nothing of it shows.
        exitVis(&amp);
        return;
    }
}

void playmp3::exitVis(core::cWinamp* amp) {
    // A player program started afresh took its visualisation with it.
    auto restarted = [&] { return amp != nullptr && amp->hWndWinAMP != visPlayerWindow_; };
    if (VisHwnd != 0) {
        if (extwin::system().info(VisHwnd)) {
            core::CloseWindow(VisHwnd);
        }
    } else if (amp != nullptr && !restarted()) {
        // Not found at entry: the command toggles it off again.
        amp->WinAMP_SCM(dxamp::kToggleVisualisation);
    }
    VisHwnd = 0;
    bUnHookMouse = true;  // the status timer takes both hooks out
    VisMode = shell::vismode::kOff;
    core::LetMessagesRun(loop(), 1000ms);

    ZOrder(0);
    core::attempt([&] { extwin::system().activate(int32_t(hWnd())); });
    core::SetTopMostWindow(int32_t(hWnd()), false);

    Timer2.setEnabled(true);
    VisIsOnscreen = false;
    UpdateScreen();
    ReDrawAllBlits = true;
    FrontRoundsLeft = 5;
    const runtime::Date now = runtime::Now();
    Label1.setCaption(runtime::Format(now, "Long Date") + "    " +
                      runtime::Format(now, core::GetClockFormat()));
    // Input is let in before a quit that follows.
    core::ClearBusy();
    if (restarted()) {
        // Its queue went too, and the supervisor's quit, which came while
        // the visualisation was up, could only end that: leave now, as that
        // quit leaves, rather than stay on a player with nothing to play.
        doquit();
    }
}

void playmp3::ExitVisByMouse() {
    core::attempt([&] {
        mouseHook_.reset();
        if (VisMode == shell::vismode::kRunning) {
            DoVis();
        }
    });
}

void playmp3::RemoveKeyboardHook() {
    keyboardHook_.reset();
    core::settings().hKeyboardHook = 0;
}

void playmp3::KeyboardHookProc(int32_t vkCode, int32_t flags) {
    const auto failed = core::attempt([&] {
        const KeyHookVerdict verdict = FilterHookKey(HookKeyDownBit(flags), LastKeyDown);
        if (verdict.counts && core::settings().CurrentForm == core::form::kAudioPlayer) {
            // Acted on outside the hook, by tmrPhatB.
            PressedKeyCode = vkCode;
            KeyHasBeenPressed = true;
            tmrPhatB.setEnabled(true);
        }
        LastKeyDown = verdict.lastKeyDown;
    });
    if (failed) {
        // Not from inside the hook's own call.
        loop().post([this] { RemoveKeyboardHook(); });
    }
}

void playmp3::MouseHookProc(int32_t message) {
    core::attempt([&] {
        const core::Settings& s = core::settings();
        if ((message == kWmLButtonUp || message == kWmRButtonUp) &&
            s.CurrentForm == core::form::kAudioPlayer && !s.IsBusy) {
            if (VisMode == shell::vismode::kRunning) {
                DoVis();
            } else {
                bUnHookMouse = true;
            }
        }
    });
}

}  // namespace players
