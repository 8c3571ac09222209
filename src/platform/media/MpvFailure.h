#pragma once

#include <string>

namespace mpv {
class Error;
}

namespace media {

// How the libmpv players fail: as the run-time error the screens trap.
// A call the player turns down (invalid procedure call):
[[noreturn]] void refuseCall(const char* source, const std::string& what);
// A call libmpv failed (automation error, libmpv's text kept):
[[noreturn]] void rethrowMpv(const char* source, const mpv::Error& e);

// A number as libmpv's commands take it ("12.500").
std::string decimal(double v);

}  // namespace media
