// The USB-UIRT receiver's start, its device report and the driver's callback.
#include <cstring>
#include <string>

#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "platform/irdev/UirtDriver.h"
#include "platform/ui/MessageBox.h"
#include "remote/RemoteFields.h"
#include "remote/RemoteHost.h"
#include "remote/receive/Receivers.h"
#include "remote/receive/UirtReport.h"
#include "shell/ScreenForm.h"
#include "shell/screens/RemotePageScreen.h"

namespace remote {

namespace {

// The messages in startUsbUirt name this number as 2.6.1: a driver that answers 2609 is reported,
// 2610 passes.
constexpr uint32_t kLeastDriverVersion = 2610;
constexpr const char* kErrorTitle = "ERROR";

// Takes the code lastError() gives after a failed open. A code without a case of its own gets the
// default text.
std::string openFailureText(uint32_t lastError) {
    switch (lastError) {
        case irdev::kUirtErrDriverMissing:
            return "Unable to find USB-UIRT Driver. Please make sure driver is Installed!";
        case irdev::kUirtErrNoDeviceConnection:
            return "Unable to connect to USB-UIRT device!  Please ensure device is connected to the "
                   "computer!";
        case irdev::kUirtErrNoCommunication:
            return "Unable to communicate with USB-UIRT device!  Please check connections and try again.  If "
                   "you "
                   "still have problems, try unplugging and reconnecting your USB-UIRT.  If problem "
                   "persists, "
                   "contact Technical Support!";
        case irdev::kUirtErrFirmwareIncompatible:
            return "Your USB-UIRT's firmware is not compatible with this API DLL. Please verify you are "
                   "running the "
                   "latest API DLL and that you're using the latest version of USB-UIRT firmware!  If "
                   "problem "
                   "persists, contact Technical Support!";
        default:
            return "Unable to initialize USB-UIRT (unknown error)!";
    }
}

// Null means that the page cannot be written to now: another form is current, or no page object
// was found.
shell::RemotePageScreen* remotePageInFront() {
    if (core::settings().CurrentForm != core::form::kSettingsRemote) {
        return nullptr;
    }
    return shell::formNamed<shell::RemotePageScreen>(core::form::kSettingsRemote);
}

// The driver's thread: the code is copied (at most 16 bytes) and posted.
void UIRTReceiveCallback(const char* code, void* user) {
    // The pointer is the &host_ that startUsbUirt registered, so the host has to outlive the
    // registration.
    auto* host = static_cast<RemoteHost*>(user);
    // strnlen stops at the terminator or after 16 bytes, so a code that fills all 16 without one
    // is not read past its end.
    host->PostUSBUIRTCode(std::string(code, strnlen(code, 16)));
}

}  // namespace

// While the remote page is current the text goes to its list and no box opens; on another form a
// box shows it.
void Receivers::report(const std::string& text) {
    if (core::settings().CurrentForm == core::form::kSettingsRemote) {
        if (auto* page = shell::formNamed<shell::RemotePageScreen>(core::form::kSettingsRemote)) {
            page->AddIROutput(text);
        }
        return;
    }
    ui::MsgBox(text, ui::vbOKOnly, kErrorTitle);
}

// True means that a handle is open and the callback is registered. Version trouble is only
// reported and the start goes on; a failed open or registration ends it with false.
bool Receivers::startUsbUirt() {
    startTiming();
    irdev::UirtDriver& drv = driver();
    uint32_t apiVersion = 0;
    if (!drv.UUIRTGetDrvInfo(apiVersion)) {
        report("Unable to retrieve uuirtdrv version!");
    }
    if (apiVersion != irdev::kUirtApiVersion) {
        report("Invalid uuirtdrv version!");
    }
    // From here a failing step is skipped.
    core::attempt([&] {
        uint32_t version = 0;
        // A failed query counts as too old a driver; the version is compared only after a query
        // that succeeded.
        if (!drv.UUIRTGetDrvVersion(version) || version < kLeastDriverVersion) {
            if (remotePageInFront() != nullptr) {
                report(
                    "This application requires USB-UIRT API driver DLL (UUIRTDRV.DLL) version 2.6.1 or "
                    "later.");
            } else {
                report(
                    "This application requires USB-UIRT API driver DLL (UUIRTDRV.DLL) version 2.6.1 or "
                    "later. "
                    "Please verify you are running the latest API DLL and that you're using the latest "
                    "version "
                    "of USB-UIRT firmware!  If problem persists, contact Technical Support!");
            }
        }
    });
    // Only a handle the driver gave is closed: -1 is a failed open.
    core::attempt([&] {
        // 0 stands for no handle held. The handle of an earlier start is closed here, before
        // UUIRTOpen overwrites the field.
        if (f_.hUSBUIRT != 0) {
            if (f_.hUSBUIRT != irdev::kUirtInvalidHandle) {
                drv.UUIRTClose(f_.hUSBUIRT);
            }
            f_.hUSBUIRT = 0;
        }
    });
    // A return inside the lambda leaves only the lambda, so the result is carried out in this
    // flag.
    bool opened = false;
    core::attempt([&] {
        f_.hUSBUIRT = drv.UUIRTOpen();
        if (f_.hUSBUIRT == irdev::kUirtInvalidHandle) {
            // The error is read right after the failed open, before another driver call is made.
            // This text goes to a box even with the remote page in front.
            ui::MsgBox(openFailureText(drv.lastError()), ui::vbOKOnly, kErrorTitle);
            return;
        }
        opened = true;
    });
    if (!opened) {
        return false;
    }
    bool registered = false;
    core::attempt(
        [&] { registered = drv.UUIRTSetReceiveCallback(f_.hUSBUIRT, UIRTReceiveCallback, &host_); });
    if (!registered) {
        return false;
    }
    // Runs last, with the handle open; a failure in the report does not change the result.
    core::attempt([&] { usbUirtReport(); });
    return true;
}

void Receivers::usbUirtReport() {
    shell::RemotePageScreen* page = remotePageInFront();
    if (page == nullptr || f_.hUSBUIRT == 0) {
        return;
    }
    for (const std::string& line : UirtReportLines(driver(), f_.hUSBUIRT)) {
        page->AddIROutput(line);
    }
}

}  // namespace remote
