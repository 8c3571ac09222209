#pragma once

#include <cstdint>

#include "platform/display/Gamma.h"

namespace layout {

// The screen dimmer of the start-up form: halves the display's gamma ramp
// and later writes the ramp it read back. DimStatus tells every screen
// whether the dimmed ramp is in force.
class ScreenDimmer {
public:
    bool DimStatus = false;

    // Restores the ramp when dimmed, dims it when not (SetDimNow does not
    // change that). When the ramp cannot be read nothing is dimmed and
    // DimStatus stays False, so no ramp that was never read is written back
    // later.
    void SetDimmer(bool SetDimNow = false);
    // Writes the saved ramp back when DimStatus is True; leaves DimStatus as it is.
    void UnDimIt();

    static int32_t Int2Lng(int16_t& IntVal);
    static int16_t Lng2Int(int32_t& Value);

private:
    // Reads and saves the ramp and writes the halved one; false when the
    // ramp could not be read.
    bool ApplyGammaDim();

    // The auto-dim asks every second: a display without a ramp is logged
    // once until a ramp can be read again.
    bool readFailureLogged_ = false;
    display::GammaRamp SavedRamp{};
    display::GammaRamp DimRamp{};
};

}  // namespace layout
