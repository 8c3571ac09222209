#pragma once

#include <functional>

namespace core {

// What a complete shutdown and the main menu's quit ask of the XM control
// form: whether the receiver is powered, and powering it down. The XM
// control form sets it for its life; without it there is no receiver to
// power down.
struct XMPowerControl {
    std::function<bool()> powerOn;
    std::function<void()> PowerDown;
};
void setXMPowerControl(XMPowerControl control);
const XMPowerControl& xmPowerControl();

// What must be kept before the machine goes off (the players' resume
// state); the start-up form sets it for its life. Empty: nothing.
void setBeforePowerOff(std::function<void()> save);

// The power action that ShutDownMode chooses: 0 complete shutdown, 1
// hibernate, 2 standby; any other value nothing.
void DoShutDown();

// Logs "Complete Shutdown initiated", has the resume state saved (a
// failure there is logged and stops nothing), powers the XM receiver down
// (when XM is enabled and it is powered), unloads every form but the
// start-up form "astart", then powers the machine off, forced.
void CompleteShutDown();

// The one platform here stands for the NT family.
bool RunningOnNT();

// The power service decides who may power the machine off; nothing to
// enable in the process itself.
void EnableShutdownPrivilege();

void ShutDownNT(bool& forced);
// As ShutDownNT; its errors go to the fatal report.
void ShutDown9X(bool& forced);

}  // namespace core
