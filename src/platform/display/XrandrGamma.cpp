/*
 * Reads and sets the gamma ramp through XRandR, with a new X connection for each operation. Both
 * directions walk the CRTCs that activeCrtcs() finds: a read returns the first ramp it can get,
 * while a write goes to all of them. resampleRamp() converts between the 256 entries used by the
 * program and the length each CRTC has.
 */
#include "platform/display/XrandrGamma.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

#include "platform/x11/Connection.h"

namespace display {

namespace {

// This deleter and the two after it pair each Xrandr structure with its own free function, so
// early returns and `continue` do not leak.
struct ResourcesFree {
    void operator()(XRRScreenResources* r) const noexcept { XRRFreeScreenResources(r); }
};
struct CrtcInfoFree {
    void operator()(XRRCrtcInfo* c) const noexcept { XRRFreeCrtcInfo(c); }
};
struct GammaFree {
    void operator()(XRRCrtcGamma* g) const noexcept { XRRFreeGamma(g); }
};

// The active outputs' CRTCs that have a ramp.
std::vector<RRCrtc> activeCrtcs(Display* dpy) {
    std::vector<RRCrtc> out;
    int event = 0, error = 0, major = 0, minor = 0;
    // CRTCs came with RandR 1.2, so 1.1 is turned away here and gives an empty list.
    if (!XRRQueryExtension(dpy, &event, &error) || !XRRQueryVersion(dpy, &major, &minor) ||
        (major == 1 && minor < 2)) {
        return out;
    }
    std::unique_ptr<XRRScreenResources, ResourcesFree> res(
        XRRGetScreenResourcesCurrent(dpy, DefaultRootWindow(dpy)));
    if (!res) {
        return out;
    }
    for (int i = 0; i < res->ncrtc; ++i) {
        std::unique_ptr<XRRCrtcInfo, CrtcInfoFree> info(XRRGetCrtcInfo(dpy, res.get(), res->crtcs[i]));
        // A CRTC without a mode drives no output, and fewer than two entries do not make a ramp.
        if (info && info->mode != None && XRRGetCrtcGammaSize(dpy, res->crtcs[i]) > 1) {
            out.push_back(res->crtcs[i]);
        }
    }
    return out;
}

}  // namespace

std::optional<GammaRamp> XrandrGamma::readRamp() {
    x11::Connection conn;
    if (!conn) {
        return std::nullopt;
    }
    // Declared after the connection, so it is destroyed first, while the display is still open.
    x11::ErrorTrap trap(conn.get());
    for (RRCrtc crtc : activeCrtcs(conn.get())) {
        std::unique_ptr<XRRCrtcGamma, GammaFree> g(XRRGetCrtcGamma(conn.get(), crtc));
        if (!g || g->size < 2 || trap.failed()) {
            continue;
        }
        const size_t n = static_cast<size_t>(g->size);
        GammaRamp ramp{};
        const uint16_t* colours[3] = {g->red, g->green, g->blue};
        for (size_t c = 0; c < 3; ++c) {
            auto resampled = resampleRamp({colours[c], n}, kRampEntries);
            // Red lands at 0, green at 256 and blue at 512, the order GammaRamp lays down.
            std::copy(resampled.begin(), resampled.end(), ramp.begin() + c * kRampEntries);
        }
        return ramp;
    }
    return std::nullopt;
}

bool XrandrGamma::writeRamp(const GammaRamp& ramp) {
    x11::Connection conn;
    if (!conn) {
        return false;
    }
    x11::ErrorTrap trap(conn.get());
    bool written = false;
    for (RRCrtc crtc : activeCrtcs(conn.get())) {
        // Asked for each CRTC, since lengths may differ; the three arrays allocated next hold
        // exactly this many entries.
        const int size = XRRGetCrtcGammaSize(conn.get(), crtc);
        std::unique_ptr<XRRCrtcGamma, GammaFree> g(XRRAllocGamma(size));
        if (!g) {
            continue;
        }
        uint16_t* colours[3] = {g->red, g->green, g->blue};
        for (size_t c = 0; c < 3; ++c) {
            auto resampled =
                resampleRamp({ramp.data() + c * kRampEntries, kRampEntries}, static_cast<size_t>(size));
            std::copy(resampled.begin(), resampled.end(), colours[c]);
        }
        XRRSetCrtcGamma(conn.get(), crtc, g.get());
        // Once one CRTC has taken the ramp the result stays true, even if a later one refuses.
        written = !trap.failed() || written;
    }
    return written;
}

}  // namespace display
