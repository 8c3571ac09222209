#pragma once

#include <cstdint>

#include "core/formnames.h"
#include "platform/ui/Form.h"

namespace shell {

// The black backdrop, form "BlackBackground": the boot screen with its
// progress bar during the start-up, the black form behind every screen
// afterwards.
class BootScreen : public ui::Form {
public:
    BootScreen() : ui::Form(core::form::kBootScreen) {}
    // Paints the boot picture and the bar again.
    virtual void ReBlit() = 0;
    virtual void InitProgress(int32_t iMin, int32_t iMax) = 0;
    virtual void SetProgressToMax() = 0;
    // Empties the backdrop and sets the boot steps back to 0.
    virtual void ClearScreen() = 0;
};

}  // namespace shell
