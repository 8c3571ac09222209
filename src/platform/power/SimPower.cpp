/*
 * Stores each action's text before onAction sees it, answers from refuse, and leaves injected
 * notices to the loop.
 */
#include "platform/power/SimPower.h"

namespace power {

bool SimPower::record(const char* what, bool forced) {
    actions.push_back(std::string(what) + (forced ? " forced" : ""));
    if (onAction) {
        onAction(actions.back());
    }
    return !refuse;
}

void SimPower::inject(Notice notice) {
    notices_.post([this, notice] { deliver(notice); });
}

}  // namespace power
