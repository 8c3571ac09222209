// The start-up form's window subclass: the power notices and the USB-UIRT's
// message reach WindowProc while it is installed; the operating system's
// shutdown reaches the form for its whole life.
#include <cstdio>
#include <string>

#include "core/debuglog.h"
#include "core/endprogram.h"
#include "core/fatal.h"
#include "platform/event/EventLoop.h"
#include "platform/power/Power.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "shell/FormSet.h"
#include "shell/startup/astart.h"

namespace shell {

namespace {

// Window messages and power-broadcast events, as the window system numbers them.
constexpr int32_t kWmPowerBroadcast = 0x218;
constexpr int32_t kWmMouseWheel = 0x20A;
constexpr int32_t kWmUUIRTReceived = 0x1401;
constexpr int32_t kPbtApmQuerySuspend = 0;
constexpr int32_t kPbtApmSuspend = 4;
constexpr int32_t kPbtApmResumeCritical = 6;
constexpr int32_t kPbtApmResumeSuspend = 7;

// The driver's code: at most 16 characters, ending at the first NUL.
std::string UUIRTCodeText(std::string_view bytes) {
    bytes = bytes.substr(0, 16);
    return std::string(bytes.substr(0, bytes.find('\0')));
}

std::string hexText(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

void astart::HookWindow() {
    core::attempt([&] {
        if (hooked_) {
            return;
        }
        installNotices();
        hWndHooked = static_cast<int32_t>(hWnd());
        hooked_ = true;
    });
}

void astart::UnhookWindow() {
    // The shutdown notice stays: it is the form's, not the subclass's.
    hooked_ = false;
    hWndHooked = 0;
}

int32_t astart::WindowProc(int32_t hw, int32_t uMsg, int32_t wParam, int32_t lParam, std::string_view text) {
    (void)hw;
    (void)lParam;
    try {
        switch (uMsg) {
            case kWmUUIRTReceived:
                USBUIRTreceived(UUIRTCodeText(text));
                break;
            case kWmPowerBroadcast:
                switch (wParam) {
                    case kPbtApmQuerySuspend:
                        APMAlert();
                        SuspendAlerted = true;
                        return 1;  // granted, and not passed on
                    case kPbtApmSuspend:
                        if (!SuspendAlerted) {
                            APMAlert();
                        }
                        SuspendAlerted = false;
                        core::WriteDebugLog("SUSPEND REQUEST GRANTED - Entering Low Power Mode");
                        break;
                    case kPbtApmResumeCritical:
                    case kPbtApmResumeSuspend:
                        core::WriteDebugLog(std::string(wParam == kPbtApmResumeCritical
                                                            ? "PBT_APMRESUMECRITICAL Detected -  HEX:"
                                                            : "PBT_APMRESUME Detected -  HEX:") +
                                            hexText(uMsg) + " LONG:" + std::to_string(uMsg) + " - " +
                                            std::to_string(wParam));
                        APMResume();
                        break;
                    default:
                        break;
                }
                break;
            case kWmMouseWheel:
                // The start-up form takes no wheel; the screens have their own.
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        core::LogError("An error occured in astart.WindowProc ", core::asRuntimeError(e));
    }
    // What the replaced procedure answers: nothing of its own here.
    return 0;
}

void astart::PostUSBUIRTCode(std::string code) {
    later_.post([this, code = std::move(code)] {
        if (hooked_) {
            WindowProc(hWndHooked, kWmUUIRTReceived, 0, 0, code);
        }
    });
}

void astart::installNotices() {
    power::PowerService& service = power::service();
    if (noticesFrom_ == &service) {
        return;
    }
    removeNotices();
    service.setNoticeHandler([this](power::Notice notice) { powerNotice(notice); });
    noticesFrom_ = &service;
}

void astart::removeNotices() {
    if (noticesFrom_ != nullptr) {
        noticesFrom_->setNoticeHandler(nullptr);
        noticesFrom_ = nullptr;
    }
}

void astart::powerNotice(power::Notice notice) {
    switch (notice) {
        case power::Notice::Shutdown:
            administrativeShutdown();
            break;
        // The system sleeps without asking first: the suspend notice alone.
        case power::Notice::BeforeSleep:
            if (hooked_) {
                WindowProc(hWndHooked, kWmPowerBroadcast, kPbtApmSuspend, 0);
            }
            break;
        case power::Notice::AfterResume:
            if (hooked_) {
                WindowProc(hWndHooked, kWmPowerBroadcast, kPbtApmResumeSuspend, 0);
            }
            break;
    }
}

void astart::administrativeShutdown() {
    // A box waiting for its answer would hold the shutdown for as long as
    // no one is there to give it: under a box it runs at once.
    const ui::Desktop* d = ui::desktop();
    const bool underBox = d != nullptr && d->modalRunning();
    if (startingDepth_ > 0 && !underBox) {
        shutdownPending_ = true;
        shutdownRetry_.setInterval(100);
        shutdownRetry_.setEnabled(true);
        return;
    }
    shutdownRetry_.setEnabled(false);
    if (endingSession_) {
        return;
    }
    endingSession_ = true;
    // This form first, so the screen in front can still leave and save.
    if (loaded()) {
        Unload(ui::vbAppWindows);
    }
    ui::forms().unloadAll(ui::vbAppWindows);
    if (underBox) {
        // The code that showed the box must not go on with an answer no one
        // gave (a "Yes" to a delete, the rest of the start): the program
        // ends here, as a session's end ends it.
        core::End();
    }
}

void astart::startingEnded() {
    if (!shutdownPending_) {
        return;
    }
    shutdownPending_ = false;
    shutdownRetry_.setEnabled(false);
    later_.post([this] { administrativeShutdown(); });
}

}  // namespace shell
