#pragma once

#include <string>
#include <utility>

#include "core/debuglog.h"
#include "core/fatal.h"

namespace players {

// A failing action of the status timer's tick is logged, and the tick goes
// on with the next.
template <typename Action>
void timerStep(Action&& action) {
    if (auto error = core::attempt(std::forward<Action>(action))) {
        core::WriteDebugLog("PlayMp3.Timer2.Timer has errored! -" + error->description());
    }
}

}  // namespace players
