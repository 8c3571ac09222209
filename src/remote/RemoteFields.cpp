/*
 * Turns the saved learn time into seconds, and gives the remote's shared fields their construction
 * and destruction.
 */
#include "remote/RemoteFields.h"

#include "core/app.h"
#include "core/ini.h"
#include "platform/irdev/X10Remote.h"

namespace remote {

double LearntFrameInterval() {
    return core::ReadINI(core::settingsFile(), "remote", "learn", core::iniLong).toLong() / 1000.0;
}

// Both are defined here because the unique_ptr member needs the complete X10Remote type, which the
// header only declares.
RemoteFields::RemoteFields() = default;
RemoteFields::~RemoteFields() = default;

}  // namespace remote
