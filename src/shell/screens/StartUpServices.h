#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Installed.h"

namespace core {
class cWinamp;
}
namespace library {
class clsDB;
}

namespace shell {

// What the screens ask of the start-up form, which owns the audio player's
// controller, the remote receivers, the dimmer and the database client for
// the whole run. The form set installs its start-up form; a test installs
// its own. Each service left out here does nothing.
class StartUpServices {
public:
    virtual ~StartUpServices() = default;

    // The audio player's controller; nullptr before the start-up made it.
    virtual core::cWinamp* winamp() { return nullptr; }
    // The database client; nullptr while there is none.
    virtual library::clsDB* database() { return nullptr; }

    // Opens the navigation screen (0 from the menu and the library, 1 from
    // the audio player).
    virtual void LoadGPS(int32_t Mode) { (void)Mode; }
    virtual bool GetDestinatorInstalled() { return false; }
    // Unloads the start-up form, which closes the receivers and saves the
    // learnt time; the program then ends.
    virtual void UnloadStartUp() {}
    // Drops what the remote receivers hold but have not yet handed on.
    virtual void ClearBuff() {}

    virtual bool DimStatus() const { return false; }
    virtual void SetDimmer(bool SetDimNow) { (void)SetDimNow; }
    virtual void UnDimIt() {}

    // The second half of the start-up, which the first run leaves to the
    // settings screen.
    virtual void FinishExecution() {}
    // The boot steps the settings screen's reload counts afresh.
    virtual void ResetBootCount() {}
    virtual void AddBootItem(const std::string& sMsg) { (void)sMsg; }
    // (Re)opens the accessory port from the settings.
    virtual void initAccSense() {}
    // Takes the sleep notices and the receive message off the program's
    // window, before the program ends.
    virtual void UnhookWindow() {}
    // Lets go of the X10 receiver and the database client.
    virtual void UnRefClass() {}
};

// The installed services; nullptr while there are none.
inline StartUpServices* startUpServices() noexcept {
    return runtime::Installed<StartUpServices>::get();
}

// The audio player's controller; nullptr while there is none.
inline core::cWinamp* winampController() {
    StartUpServices* services = startUpServices();
    return services != nullptr ? services->winamp() : nullptr;
}

}  // namespace shell
