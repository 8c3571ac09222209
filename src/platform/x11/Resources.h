#pragma once

#include <optional>

struct _XDisplay;

namespace x11 {

// The logical pixels per inch X desktops keep in the resource Xft.dpi (what
// xrdb loads and desktop settings write), read from the text of the root
// window's RESOURCE_MANAGER; nullopt when it is not set to a positive
// number. A display's physical size says nothing about it.
std::optional<int> xftDpi(const char* resources);
// The same, of a display's resources as they were when it was opened.
std::optional<int> xftDpi(_XDisplay* display);

}  // namespace x11
