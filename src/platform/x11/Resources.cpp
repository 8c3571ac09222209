/*
 * Looks up Xft.dpi in X resource text with Xlib's resource manager and rounds it to a whole
 * number. The display overload only fetches the text and passes it on, null included.
 */
#include "platform/x11/Resources.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace x11 {

namespace {

struct DatabaseDeleter {
    void operator()(_XrmHashBucketRec* db) const noexcept { XrmDestroyDatabase(db); }
};
using DatabasePtr = std::unique_ptr<_XrmHashBucketRec, DatabaseDeleter>;

}  // namespace

std::optional<int> xftDpi(const char* resources) {
    if (resources == nullptr) {
        return std::nullopt;
    }
    XrmInitialize();
    DatabasePtr db(XrmGetStringDatabase(resources));
    if (!db) {
        return std::nullopt;
    }
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(db.get(), "Xft.dpi", "Xft.Dpi", &type, &value) == False || value.addr == nullptr) {
        return std::nullopt;
    }
    // The value is copied up to its size or first null, so strtod gets a terminated string.
    const std::string text(value.addr, ::strnlen(value.addr, value.size));
    char* end = nullptr;
    const double dpi = std::strtod(text.c_str(), &end);
    // The range is checked before rounding, which keeps the conversion to int in bounds; 96.5
    // gives 97.
    if (end == text.c_str() || !std::isfinite(dpi) || dpi < 1 || dpi > 10000) {
        return std::nullopt;
    }
    return int(std::lround(dpi));
}

std::optional<int> xftDpi(_XDisplay* display) {
    return display == nullptr ? std::nullopt : xftDpi(XResourceManagerString(display));
}

}  // namespace x11
