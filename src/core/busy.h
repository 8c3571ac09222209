#pragma once

#include "core/settings.h"

namespace core {

// IsBusy keeps key, remote and touch input out while the screen is being
// worked on. A span holds it with a BusyScope, which gives back what was
// there before however the span ends (an error too), so a span inside
// another leaves the outer one busy.
class BusyScope {
public:
    BusyScope() noexcept : was_(settings().IsBusy) { settings().IsBusy = true; }
    ~BusyScope() { settings().IsBusy = was_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool was_;
};

// Where a span is ended by something other than the code that began it
// (the list's LoadList, a screen handing over): input is let in from here,
// whatever was held.
inline void ClearBusy() noexcept {
    settings().IsBusy = false;
}

// Begins a span that a later ClearBusy ends.
inline void SetBusy() noexcept {
    settings().IsBusy = true;
}

}  // namespace core
