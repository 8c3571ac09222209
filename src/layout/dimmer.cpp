/*
 * Toggles the display between its own gamma ramp and a halved copy. SetDimmer picks the direction
 * from DimStatus; SavedRamp is filled on dimming and written back on undimming.
 */
#include "layout/dimmer.h"

#include "core/debuglog.h"
#include "platform/runtime/Convert.h"

namespace layout {

// Going through uint16_t stops sign extension: a ramp value of 65535 arrives as -1 and must come
// out as 65535.
int32_t ScreenDimmer::Int2Lng(int16_t& IntVal) {
    return static_cast<int32_t>(static_cast<uint16_t>(IntVal));
}

int16_t ScreenDimmer::Lng2Int(int32_t& Value) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(Value) & 0xFFFFu));
}

void ScreenDimmer::SetDimmer(bool) {
    if (DimStatus) {
        // UnDimIt tests DimStatus, so the flag may be cleared only afterwards.
        UnDimIt();
        DimStatus = false;
    } else if (ApplyGammaDim()) {
        DimStatus = true;
    }
}

bool ScreenDimmer::ApplyGammaDim() {
    // A second pass while dimmed would save the halved ramp as the one to restore.
    if (DimStatus) {
        return false;
    }
    auto ramp = display::gamma().readRamp();
    if (!ramp) {
        if (!readFailureLogged_) {
            core::WriteDebugLog("Could not set the DeviceRampGamma or perform screen dimming.");
        }
        readFailureLogged_ = true;
        return false;
    }
    readFailureLogged_ = false;
    SavedRamp = *ramp;
    for (size_t i = 0; i < SavedRamp.size(); ++i) {
        int16_t saved = static_cast<int16_t>(SavedRamp[i]);
        // Halves go to the even number: 65535 gives 32767.5 and so 32768, while 5 gives 2.
        int32_t half = static_cast<int32_t>(runtime::roundHalfEven(Int2Lng(saved) / 2.0));
        DimRamp[i] = static_cast<uint16_t>(Lng2Int(half));
    }
    // A display that refuses the ramp is not noticed, as before.
    display::gamma().writeRamp(DimRamp);
    return true;
}

void ScreenDimmer::UnDimIt() {
    if (DimStatus) {
        display::gamma().writeRamp(SavedRamp);
    }
}

}  // namespace layout
