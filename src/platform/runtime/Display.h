#pragma once

namespace runtime {

// Whether a display server can be reached (DISPLAY or WAYLAND_DISPLAY set
// and not empty).
bool displayAvailable();

}  // namespace runtime
