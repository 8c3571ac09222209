/*
 * Carries out the power action chosen in the settings and takes the program down in order before
 * the machine goes off. The power key calls DoShutDown, which either hands hibernate or standby to
 * the power service or runs CompleteShutDown. Other parts register two hooks beforehand, one that
 * saves state and one for the XM receiver, and CompleteShutDown calls them while the forms are
 * still loaded.
 */
#include "core/shutdown.h"

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "platform/power/Power.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"

namespace core {

namespace {
// A static inside a function is built on first use, so a hook can be set or read at any time
// without depending on the initialisation order of globals.
XMPowerControl& xmControl() {
    static XMPowerControl control;
    return control;
}
std::function<void()>& beforePowerOff() {
    static std::function<void()> save;
    return save;
}
}  // namespace

void setBeforePowerOff(std::function<void()> save) {
    beforePowerOff() = std::move(save);
}

void setXMPowerControl(XMPowerControl control) {
    xmControl() = std::move(control);
}

const XMPowerControl& xmPowerControl() {
    return xmControl();
}

void DoShutDown() {
    switch (settings().ShutDownMode) {
        case shutdownmode::kCompleteShutDown:
            CompleteShutDown();
            break;
        case shutdownmode::kHibernate:
            power::service().hibernate(true);
            break;
        case shutdownmode::kStandby:
            EnableShutdownPrivilege();
            power::service().suspend(true);
            break;
        default:
            break;
    }
}

bool PowerKey(const std::function<void()>& endProgram) {
    DoShutDown();
    // The mode is read again because DoShutDown returns nothing. A mode of 7, say, did nothing
    // there and gives false here.
    if (settings().ShutDownMode != shutdownmode::kCompleteShutDown) {
        return false;
    }
    endProgram();
    return true;
}

bool PowerKey(ui::Form& screen) {
    return PowerKey([&screen] {
        // The start-up form may not be registered; then only `screen` is unloaded.
        // CompleteShutDown has passed over the start-up form, so it is unloaded here.
        if (ui::Form* start = ui::forms().find(core::form::kStartUp)) {
            start->Unload();
        }
        screen.Unload();
    });
}

void CompleteShutDown() {
    WriteDebugLog("Complete Shutdown initiated");
    // Kept first: whatever fails later, the machine still goes off.
    if (const auto& save = beforePowerOff()) {
        if (auto e = attempt(save)) {
            LogError("An error occured in modShutDown.CompleteShutDown ", *e);
        }
    }
    auto& xm = xmControl();
    // powerOn is tested before it is called, as calling an empty std::function throws.
    if (settings().XMEnabled && xm.powerOn && xm.powerOn()) {
        if (xm.PowerDown) {
            xm.PowerDown();
        }
    }
    // Forms have no visible state of their own yet; unloading is what
    // matters here (each runs its own unload handling).
    for (ui::Form* form : ui::forms().loadedForms()) {
        if (!runtime::equalsIgnoreCase(form->name(), core::form::kStartUp)) {
            form->Unload(ui::vbFormCode);
        }
    }
    EnableShutdownPrivilege();
    bool forced = true;
    if (RunningOnNT()) {
        ShutDownNT(forced);
    } else {
        ShutDown9X(forced);
    }
}

bool RunningOnNT() {
    return true;
}

void EnableShutdownPrivilege() {}

void ShutDownNT(bool& forced) {
    if (RunningOnNT()) {
        EnableShutdownPrivilege();
    }
    power::service().powerOff(forced);
}

void ShutDown9X(bool& forced) {
    trap("An error occured in modFunctions.ShutDown9X  ", [&] { power::service().powerOff(forced); });
}

}  // namespace core
