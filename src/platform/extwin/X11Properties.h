#pragma once

#include <string>
#include <vector>

struct _XDisplay;

namespace extwin {

struct XFreeDeleter {
    void operator()(void* p) const noexcept;
};

// A property of 32-bit items (windows, atoms, cardinals); Xlib hands them
// over as longs. Empty when it is missing or of another type.
std::vector<unsigned long> longProperty(_XDisplay* dpy, unsigned long window, unsigned long property,
                                        unsigned long type);

// A property of 8-bit text; empty when missing.
std::string textProperty(_XDisplay* dpy, unsigned long window, unsigned long property, unsigned long type);

}  // namespace extwin
