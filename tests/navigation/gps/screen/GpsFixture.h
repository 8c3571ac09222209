#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "navigation/gps/screen/frmGPS.h"
#include "platform/nav/SimNavigator.h"

namespace testsupport::gps {

// A drive's worth of receiver output: a fix at 22.4 knots heading 84.4.
inline const char* kDrive = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W\r\n";

// The GPS screen on a headless display with the default skin, the
// simulated navigation component and window table, loaded as the
// start-up loads it, with the screen the driver came from in front.
struct GpsFixture {
    explicit GpsFixture(int16_t module = 1, ui::Size screen = {800, 480}) : f(screen) {
        core::Settings& s = core::settings();
        layout::LoadSkin();
        s.GPSModule = module;
        s.bTSModeEnabled = true;
        s.CurrentForm = core::form::kAudioPlayer;
        s.MouseFunction = 0;
        s.MouseIncrement = 1;
        sim.script.window = true;
        sim.script.nmea = kDrive;
        f.machine.windows.add(static_cast<extwin::Handle>(gps.hWnd()), "frmGPS");
    }
    ~GpsFixture() { core::settings().GPSModule = 0; }

    void load() { gps.Load(); }
    bool called(const std::string& call) const {
        return std::find(sim.calls.begin(), sim.calls.end(), call) != sim.calls.end();
    }
    // A touch in the middle of the skin's button of that name (800 x 480 skin units).
    void touch(const std::string& button) {
        for (const auto& b : gps.skin.GPSButtons) {
            if (b.name == button) {
                touchAt((b.x + b.width) / 2.0f * gps.skin.GPSScaleX,
                        (b.y + b.height) / 2.0f * gps.skin.GPSScaleY);
                return;
            }
        }
        ADD_FAILURE() << "no button " << button;
    }
    void touchAt(float x, float y) {
        gps.Form_MouseDown(1, 0, x, y);
        gps.Form_MouseUp(1, 0, x, y);
    }
    std::string log() const {
        return std::filesystem::exists(f.folder.path() / "debug.log") ? f.folder.read("debug.log") : "";
    }

    MenuFixture f;
    nav::SimNavigation sim;
    nav::ScopedSystem navInstalled{sim};
    navigation::frmGPS gps{f.loop};
};

}  // namespace testsupport::gps
