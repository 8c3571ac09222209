// The external navigation program: started at the first show, its window
// adopted into the screen, handed back when the screen is left.

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/fileinfo.h"
#include "core/programstart.h"
#include "core/settings.h"
#include "core/waits.h"
#include "navigation/gps/GPSSkinLayout.h"
#include "navigation/gps/screen/frmGPS.h"
#include "navigation/windows/WindowSearch.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/Windows.h"
#include "platform/process/Process.h"
#include "platform/ui/Input.h"

namespace navigation {
namespace {

using std::chrono::milliseconds;
// Runs a separate navigation program and shows its window inside the GPS screen. showExternal
// starts the program while GPSHwnd is 0; later it takes back a window that lSavedParent marks as
// handed back. startExternal stores the process and window, gets one kind of program past its
// start dialogs, waits for the main window and gives that to adoptExternal, which fits it into the
// skin's navigation area. The waits let messages run, so other handlers of the screen can run
// before a start has finished.
constexpr milliseconds kDialogBound{10000};
// lSavedParent of a window taken from the desktop (any positive value
// means adopted; -1 handed back).
constexpr int32_t kFromDesktop = 1;

bool windowExists(int32_t hWnd) {
    return hWnd != 0 && extwin::system().info(hWnd).has_value();
}

std::string upper(std::string s) {
    for (char& c : s) {
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// The program's untitled dialog of the common dialog class; 0 when none.
int32_t findProgramDialog(int32_t pid) {
    for (extwin::Handle h : extwin::system().stackTopFirst()) {
        auto info = extwin::system().info(h);
        if (info && info->processId == pid && info->className == "#32770" && info->title.empty()) {
            return h;
        }
    }
    return 0;
}

// The dialog's "OK" button; 0 when it has none.
int32_t findOkButton(int32_t dialog) {
    for (const extwin::ChildWindow& c : extwin::system().children(dialog)) {
        if (c.className == "Button" && c.name == "OK") {
            return c.handle;
        }
    }
    return 0;
}

bool hasChild(int32_t dialog, int32_t child) {
    for (const extwin::ChildWindow& c : extwin::system().children(dialog)) {
        if (c.handle == child) {
            return true;
        }
    }
    return false;
}

bool classExists(int32_t pid, const std::string& className) {
    for (extwin::Handle h : extwin::system().topLevelWindows()) {
        auto info = extwin::system().info(h);
        if (info && info->processId == pid && info->className == className) {
            return true;
        }
    }
    return false;
}

}  // namespace

void frmGPS::showExternal() {
    if (GPSHwnd == 0) {
        startExternal();
        return;
    }
    if (windowExists(GPSHwnd)) {
        // Only a window that was handed back needs adopting again; one still adopted is just shown
        // with the screen. If the window has gone, nothing happens here and Timer1_Timer deals
        // with it on its tick.
        if (lSavedParent == -1) {
            extwin::system().map(GPSHwnd);
            adoptExternal();
        }
        Show();
    }
}

void frmGPS::adoptExternal() {
    if (GPSHwnd == 0) {
        return;
    }
    const GPSSkinElement& area = GPSMODE == 1 ? skin.NavAreaMusic : skin.NavAreaStandard;
    const GPSRect r = ScaledArea(area, skin.GPSScaleX, skin.GPSScaleY);
    if (extwin::system().adopt(GPSHwnd, static_cast<extwin::Handle>(hWnd()),
                               {r.left, r.top, r.width, r.height})) {
        // Set only when the adoption worked: navigatorWindow and handBackExternal both take a
        // positive value to mean that the window is held by this screen.
        lSavedParent = kFromDesktop;
    }
    extwin::system().map(GPSHwnd);
    if (core::settings().hideGPSTitleBar) {
        StripWindowFrame(GPSHwnd);
    }
    // Forgets the last remembered state, so that fitNavigatorWindow cannot return early and hides
    // the window just mapped if something is open over the map.
    fitted_ = {};
    fitNavigatorWindow();
}

void frmGPS::startExternal() {
    const core::Settings& s = core::settings();
    int32_t pid = 0;
    int32_t window = 0;
    // The path as chosen is one word, blanks and all; its arguments are split.
    if (!core::OpenProgram(loop_, s.EXTGPSexeName, s.ExtGPSexeParams, 1, pid, window)) {
        return;
    }
    gps_PID = pid;
    gpsProgram = process::identityOf(pid);
    GPSHwnd = window;
    // Cleared before the read, so that a failed read cannot leave the kind from an earlier start
    // in place.
    programKind.clear();
    core::attempt([&] { programKind = upper(core::ReadInternalName(s.EXTGPSexeName).toString()); });
    if (programKind == "IGUIDANCE") {
        pressIGuidanceDialogs();
    } else if (programKind == "DESTINATOR3") {
        core::WaitForProcessWindow(loop_, gps_PID, "Dest3Client",
                                   [] { return FindWindowByTitle("Dest3Client"); });
    }
    // Replaces the handle OpenProgram gave. If the result is 0, adoptExternal returns at once and
    // the key below is not sent.
    GPSHwnd = core::WaitForMainWindow(loop_, gps_PID);
    adoptExternal();
    if (programKind == "STREETS" && GPSHwnd != 0) {
        extwin::system().sendKey(GPSHwnd, ui::vk::KeyA, extwin::kControl);
    }
}

// Looks every 100 ms for a start dialog and clicks its OK button, returning as soon as a look
// finds no dialog. The 10 seconds count from entry and cover the looking and the clicking.
void frmGPS::pressIGuidanceDialogs() {
    const milliseconds step{100};
    event::EventLoop& loop = loop_;
    const auto began = loop.clock().now();
    auto overdue = [&] { return loop.clock().now() - began > kDialogBound; };
    for (;;) {
        core::LetMessagesRun(loop, step);
        const int32_t dialog = findProgramDialog(gps_PID);
        if (dialog == 0) {
            return;
        }
        if (overdue()) {
            core::WriteDebugLog("The navigation program's start dialog did not go away");
            return;
        }
        const int32_t ok = findOkButton(dialog);
        if (ok == 0) {
            continue;
        }
        // The click is repeated every 100 ms until the button is no longer among the dialog's
        // children, since one click may come before the dialog reacts to it.
        while (hasChild(dialog, ok) && !overdue()) {
            extwin::system().click(ok, extwin::Button::Left);
            core::LetMessagesRun(loop, step);
        }
        core::WaitWhile(
            loop, [&] { return !classExists(gps_PID, "IntellinavWCls"); }, step, kDialogBound);
    }
}

}  // namespace navigation
