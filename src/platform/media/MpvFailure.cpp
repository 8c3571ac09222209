/*
 * Turns refused calls and libmpv's errors into run-time errors that carry the player's name, and
 * formats numbers for libmpv's commands.
 */
#include "platform/media/MpvFailure.h"

#include <cstdio>

#include "platform/mpv/Error.h"
#include "platform/runtime/Error.h"

namespace media {

void refuseCall(const char* source, const std::string& what) {
    throw runtime::Error(runtime::err::kInvalidProcedureCall, what, source);
}

void rethrowMpv(const char* source, const mpv::Error& e) {
    throw runtime::Error(runtime::err::kAutomationError, e.what(), source);
}

std::string decimal(double v) {
    char text[32];
    // Rounded to thousandths, so 83.33333 becomes 83.333.
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

}  // namespace media
