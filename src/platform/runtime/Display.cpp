/*
 * Decides from two environment variables, X11's and Wayland's, without opening a connection to
 * either.
 */
#include "platform/runtime/Display.h"

#include <cstdlib>

namespace runtime {

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wl != nullptr && *wl != '\0');
}

}  // namespace runtime
