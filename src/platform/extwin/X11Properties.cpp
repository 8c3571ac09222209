/*
 * Reads window properties into ordinary containers and frees Xlib's buffers, so callers see a
 * missing or unsuitable property as an empty result.
 */
#include "platform/extwin/X11Properties.h"

#include <X11/Xlib.h>

#include <memory>

namespace extwin {

void XFreeDeleter::operator()(void* p) const noexcept {
    if (p != nullptr) {
        XFree(p);
    }
}

std::vector<unsigned long> longProperty(Display* dpy, unsigned long w, unsigned long property,
                                        unsigned long type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    // The length is in 32-bit units, so at most 65536 items are read and the rest is dropped. A
    // type mismatch still returns Success, but with a count of 0, and so ends up empty too.
    if (XGetWindowProperty(dpy, w, property, 0, 1 << 16, False, type, &actual, &format, &count, &after,
                           &raw) != Success) {
        return {};
    }
    // Owned before the checks, so the early return below frees it as well.
    std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    if (actual == None || format != 32 || data == nullptr) {
        return {};
    }
    auto* items = reinterpret_cast<unsigned long*>(data.get());
    return std::vector<unsigned long>(items, items + count);
}

std::string textProperty(Display* dpy, unsigned long w, unsigned long property, unsigned long type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    // Here too the length is in 4-byte units: 1 << 14 allows 65536 bytes of text.
    if (XGetWindowProperty(dpy, w, property, 0, 1 << 14, False, type, &actual, &format, &count, &after,
                           &raw) != Success) {
        return {};
    }
    std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    if (actual == None || format != 8 || data == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<char*>(data.get()), count);
}

}  // namespace extwin
