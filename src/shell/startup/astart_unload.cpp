// The start-up form's unload: the screen in front leaves when the system
// shuts down; then the supervisor stops, the remote state is saved, the
// serial ports and receivers close and the navigation program goes.
#include <chrono>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/programstart.h"
#include "core/settings.h"
#include "core/waits.h"
#include "core/winamp.h"
#include "core/windowfunctions.h"
#include "platform/process/Process.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Desktop.h"
#include "shell/FormSet.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/GpsScreen.h"
#include "shell/startup/astart.h"

namespace shell {

namespace {

using namespace std::chrono_literals;

// How long the shutdown waits for the navigation program's main window,
// and how long that program has to end once asked.
constexpr auto kMainWindowBound = 3s;
constexpr auto kNavigationGrace = 1s;

// [remote] learn: the learnt time in whole milliseconds.
std::string learnText(double IRLearn) {
    if (!(IRLearn > 0)) {
        return "0";
    }
    const double ms = runtime::roundHalfEven(IRLearn * 1000.0);
    return std::to_string(static_cast<long long>(ms));
}

// A step of the unload that fails is logged and the next one runs: the
// program ends either way, and what is still open must be closed.
template <typename Body>
void unloadStep(Body&& body) {
    if (auto e = core::attempt(std::forward<Body>(body))) {
        core::LogError("An error occured in astart.Form_Unload ", *e);
    }
}

void leave(const std::string& screen) {
    if (auto* form = formNamed<ScreenForm>(screen)) {
        form->doquit();
    }
}

}  // namespace

void astart::Form_QueryUnload(int& /*cancel*/, int unloadMode) {
    const core::Settings& s = core::settings();
    // A second instance refused at the start leaves the first one's files be.
    if (!soleInstance_) {
        return;
    }
    if (unloadMode != ui::vbAppWindows) {
        core::WriteDebugLog("Drivolantix terminated cleanly by user");
        return;
    }
    core::WriteDebugLog("shutdown initiated by administrative request - os shutdown");
    // The screen's own failure must not keep the program from ending.
    const std::string front = s.CurrentForm;
    if (auto e = core::attempt([&] {
            if (front == core::form::kLibrary || front == core::form::kVideoPlayer ||
                front == core::form::kExtAppTools) {
                leave(front);
            } else if (front == core::form::kAudioPlayer) {
                if (auto* player = formNamed<AudioPlayerScreen>(core::form::kAudioPlayer)) {
                    player->SaveAudioData(0);
                    if (player->VisIsOnscreen) {
                        player->doquit();
                        core::LetMessagesRun(forms_.loop(), 500ms);
                    }
                    // Looked up again: messages ran.
                    leave(core::form::kAudioPlayer);
                }
            }
        })) {
        core::LogError("An error occured in astart.Form_QueryUnload ", *e);
    }
}

void astart::Form_Unload(int& /*cancel*/) {
    const core::Settings& s = core::settings();
    Timer1.setEnabled(false);
    UnhookWindow();
    removeNotices();
    if (!soleInstance_) {
        return;
    }
    unloadStep([&] {
        if (!SettingsRejected) {
            core::WriteINI(core::settingsFile(), "remote", "learn", learnText(IRLearn));
        }
    });
    unloadStep([&] {
        if (MSComm1.PortOpen()) {
            MSComm1.PortOpen(false);
        }
    });
    unloadStep([&] { closeUSBUIRT(); });
    unloadStep([&] {
        if (comAccSense.PortOpen()) {
            comAccSense.PortOpen(false);
        }
    });
    unloadStep([&] { endNavigationProgram(); });
    unloadStep([&] {
        if (s.hidemouse) {
            if (ui::Desktop* d = ui::desktop()) {
                d->setCursorVisible(true);
            }
        }
    });
}

void astart::closeUSBUIRT() {
    receivers_.closeUSBUIRT();
}

void astart::endNavigationProgram() {
    auto* gps = formNamed<GpsScreen>(core::form::kGps);
    if (gps == nullptr || gps->gps_PID == 0) {
        return;
    }
    const int32_t pid = gps->gps_PID;
    // Only while the id still names the program the screen started: once
    // it has ended, the id may belong to anything.
    const std::optional<process::Identity> who = process::identityOf(pid);
    if (!who || !gps->gpsProgram || *who != *gps->gpsProgram) {
        return;
    }
    if (!core::ProcessHasWindow(pid)) {
        return;
    }
    const int32_t mainWindow = core::WaitForMainWindow(forms_.loop(), pid, kMainWindowBound);
    if (mainWindow > 0 && !core::CloseWindow(mainWindow)) {
        core::WriteDebugLog("attempting to kill gps app PID " + std::to_string(pid));
        process::terminate(*who, kNavigationGrace);
    }
}

void astart::saveForPowerOff() {
    const core::Settings& s = core::settings();
    // The audio player in front, or its files still going under another
    // screen (the navigation with music); once it has left, it has saved.
    auto* player = formNamed<AudioPlayerScreen>(core::form::kAudioPlayer);
    const bool filesGoing = player != nullptr && player->MediaType == mediatype::kPlayerProgram &&
                            clsWinamp && clsWinamp->WinAMP_GetStatus() != "0";
    if (player != nullptr && player->loaded() && (s.CurrentForm == core::form::kAudioPlayer || filesGoing)) {
        player->SaveAudioData(0);
    }
    if (s.CurrentForm == core::form::kVideoPlayer) {
        leave(core::form::kVideoPlayer);  // its leaving saves its resume state
    }
}

}  // namespace shell
