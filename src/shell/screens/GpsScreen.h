#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/formnames.h"
#include "platform/process/Process.h"
#include "shell/ScreenForm.h"

namespace shell {

// The navigation screen, form "frmGPS"; its ReShow takes a mode (0 from
// the menu and the library, 1 from the audio player).
class GpsScreen : public ScreenForm {
public:
    GpsScreen() : ScreenForm(core::form::kGps) {}
    virtual void ReShow(int32_t Mode) = 0;
    void ReShow() override { ReShow(0); }
    virtual void ReDrawStatus() {}
    // Repeats the audio player's now-playing text in the screen's own line.
    virtual void SetfrmGPSText() {}
    // The remote's words the screen takes beyond the common verbs.
    virtual void DoFF(const std::string& sRemoteType = {}) { (void)sRemoteType; }
    virtual void DoRW(const std::string& sRemoteType = {}) { (void)sRemoteType; }
    virtual bool FindRouteNow() { return false; }
    virtual void PopulateGPSList() {}
    virtual void DoPause() {}
    virtual void domute() {}
    // The external navigation program it started; 0 when none.
    int32_t gps_PID = 0;
    // That program's window, adopted into the screen; 0 when none, which
    // makes the next ReShow start the program. The settings screens set it
    // to 0 when they load the screen again: unloading asked the program to
    // close.
    int32_t GPSHwnd = 0;
    // That program as it was when started (its id is reused once it ends,
    // this is not): the shutdown closes or ends it only while gps_PID still
    // names this process.
    std::optional<process::Identity> gpsProgram;
};

}  // namespace shell
