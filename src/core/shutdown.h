#pragma once

#include <cstdint>
#include <functional>

namespace ui {
class Form;
}

namespace core {

// The power action in ShutDownMode ([PowerOptions] ShutDownMode, written as
// the number); any other value is no action at all.
namespace shutdownmode {
inline constexpr int32_t kCompleteShutDown = 0;
inline constexpr int32_t kHibernate = 1;
inline constexpr int32_t kStandby = 2;
}  // namespace shutdownmode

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

// The power key of every screen: DoShutDown, then, after a complete
// shutdown, `endProgram`; true when it ran. Hibernate and standby come back
// to the screen as it was.
bool PowerKey(const std::function<void()>& endProgram);
// As above, the program ending as most screens end it: the start-up form
// "astart" unloaded, then `screen`.
bool PowerKey(ui::Form& screen);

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
