// Placement, adoption and input for other programs' windows.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <climits>
#include <memory>

#include "platform/extwin/X11Properties.h"
#include "platform/extwin/X11Windows.h"
#include "platform/x11/Keys.h"

namespace extwin {

namespace {

// The parent of a window (0 when it cannot be asked).
Window parentOf(Display* dpy, Window w) {
    Window root = 0, parent = 0;
    Window* kids = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dpy, w, &root, &parent, &kids, &n) == 0) {
        return 0;
    }
    // The child list is not wanted here, but Xlib allocated it, so it must still be freed on
    // return.
    std::unique_ptr<Window, XFreeDeleter> owned(kids);
    return parent;
}

// Prefers the UTF-8 _NET_WM_NAME and falls back to WM_NAME in whatever text type it has, so a
// fallback name is not certain to be UTF-8.
std::string windowName(Display* dpy, Window w) {
    std::string name =
        textProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False), XInternAtom(dpy, "UTF8_STRING", False));
    return name.empty() ? textProperty(dpy, w, XA_WM_NAME, AnyPropertyType) : name;
}

// Walks the tree depth first, adding a child before its own descendants: with A above B and a1
// inside A, the result is A, a1, B. A window that cannot be queried adds nothing, and what was
// gathered before it stays in `out`.
void collectChildren(Display* dpy, Window w, std::vector<ChildWindow>& out) {
    Window root = 0, parent = 0;
    Window* kids = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dpy, w, &root, &parent, &kids, &n) == 0) {
        return;
    }
    std::unique_ptr<Window, XFreeDeleter> owned(kids);
    // The server lists the bottom of the stack first.
    for (unsigned int i = n; i > 0; --i) {
        const Window child = kids[i - 1];
        // An id above INT32_MAX does not fit a Handle. The window is skipped together with
        // everything inside it.
        if (child > static_cast<Window>(INT32_MAX)) {
            continue;
        }
        ChildWindow c;
        c.handle = static_cast<Handle>(child);
        XClassHint hint{};
        if (XGetClassHint(dpy, child, &hint) != 0) {
            if (hint.res_class != nullptr) {
                c.className = hint.res_class;
            }
            // XGetClassHint allocates both strings, so both are freed although only the class is
            // used.
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        c.name = windowName(dpy, child);
        out.push_back(std::move(c));
        collectChildren(dpy, child, out);
    }
}

}  // namespace

// The shared path for acting on a window. Requests such as XMoveWindow have no reply, so a
// callback's true only means that it was issued; a refusal by the server shows up in the trap,
// which is why the trap is read after the callback has run. The template is defined in this source
// file, so other source files cannot instantiate it.
template <typename Request>
bool X11Windows::withWindow(Handle window, Request&& request) {
    if (!exists(window)) {
        return false;
    }
    Display* dpy = display();
    x11::ErrorTrap trap(dpy);
    const bool asked = request(dpy, static_cast<Window>(window));
    return !trap.failed() && asked;
}

std::optional<Rect> X11Windows::geometry(Handle window) {
    std::optional<Rect> out;
    withWindow(window, [&](Display* dpy, Window w) {
        XWindowAttributes attrs;
        Window child = 0;
        int x = 0, y = 0;
        // The x and y in the attributes are relative to the parent, which is often the window
        // manager's frame. Translating the window's own (0, 0) to the root gives screen
        // coordinates: a borderless client at (4, 24) in a borderless frame at (100, 50) comes out
        // as (104, 74).
        if (XGetWindowAttributes(dpy, w, &attrs) == 0 ||
            XTranslateCoordinates(dpy, w, attrs.root, 0, 0, &x, &y, &child) == 0) {
            return false;
        }
        out = Rect{x, y, attrs.width, attrs.height};
        return true;
    });
    return out;
}

bool X11Windows::move(Handle window, int32_t x, int32_t y) {
    return withWindow(window, [&](Display* dpy, Window w) { return XMoveWindow(dpy, w, x, y), true; });
}

bool X11Windows::resize(Handle window, int32_t width, int32_t height) {
    // X rejects a zero size, and a negative one would turn into a huge value in the unsigned casts
    // below.
    if (width <= 0 || height <= 0) {
        return false;
    }
    return withWindow(window, [&](Display* dpy, Window w) {
        return XResizeWindow(dpy, w, static_cast<unsigned>(width), static_cast<unsigned>(height)), true;
    });
}

bool X11Windows::map(Handle window) {
    return withWindow(window, [](Display* dpy, Window w) { return XMapWindow(dpy, w), true; });
}

bool X11Windows::unmap(Handle window) {
    return withWindow(window, [](Display* dpy, Window w) { return XUnmapWindow(dpy, w), true; });
}

bool X11Windows::focus(Handle window) {
    return withWindow(window, [](Display* dpy, Window w) {
        // The server refuses the focus to a window that is not viewable; the trap then makes the
        // result false.
        return XSetInputFocus(dpy, w, RevertToParent, CurrentTime), true;
    });
}

bool X11Windows::stripDecorations(Handle window) {
    return withWindow(window, [&](Display* dpy, Window w) {
        // flags: the decorations field is set; decorations: none.
        long hints[5] = {2, 0, 0, 0, 0};
        const Atom motif = atom("_MOTIF_WM_HINTS");
        // For format 32 Xlib reads the data as an array of long, even where long has 64 bits, so
        // the element type must stay long. The last argument counts items, not bytes.
        XChangeProperty(dpy, w, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints),
                        5);
        return true;
    });
}

std::vector<ChildWindow> X11Windows::children(Handle window) {
    std::vector<ChildWindow> out;
    withWindow(window, [&](Display* dpy, Window w) { return collectChildren(dpy, w, out), true; });
    return out;
}

bool X11Windows::adopt(Handle window, Handle parent, const Rect& area) {
    if (!exists(parent)) {
        return false;
    }
    // Read before the reparenting, since afterwards the position would be the one inside the new
    // parent.
    std::optional<Rect> before = geometry(window);
    return withWindow(window, [&](Display* dpy, Window w) {
        // The first adoption records the origin. Adopting the window again moves it to the new
        // parent but keeps that record, so release still leads back to where it was at first.
        if (origins_.count(window) == 0) {
            // A top-level window sits in the window manager's frame: it goes
            // back to the desktop, not into a frame that is gone by then.
            const Window from = parentOf(dpy, w);
            const Window root = DefaultRootWindow(dpy);
            // A managed client carries WM_STATE, whatever frame holds it.
            const bool topLevel =
                from == root || !longProperty(dpy, w, atom("WM_STATE"), atom("WM_STATE")).empty();
            // 0 stands for the desktop. A child of the root and a framed client with WM_STATE both
            // give 0; a plain child window without WM_STATE gives its parent's id, unless that id
            // is too large for a Handle.
            const Handle back =
                topLevel || from > static_cast<Window>(INT32_MAX) ? 0 : static_cast<Handle>(from);
            // If the geometry could not be read, an empty rectangle is stored, and release then
            // leaves the size alone.
            origins_[window] = Origin{back, before.value_or(Rect{})};
        }
        XReparentWindow(dpy, w, static_cast<Window>(parent), area.x, area.y);
        // An area without a positive width and height sets the position and keeps the window's
        // present size.
        if (area.width > 0 && area.height > 0) {
            XResizeWindow(dpy, w, static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
        }
        return true;
    });
}

bool X11Windows::release(Handle window) {
    auto origin = origins_.find(window);
    if (origin == origins_.end()) {
        return false;
    }
    // Copied because erasing the entry invalidates the iterator. The entry goes before the window
    // is touched, so a second release without a new adoption returns false, and the record of a
    // destroyed window does not linger once it is released.
    const Origin from = origin->second;
    origins_.erase(origin);
    // The old parent may have been destroyed since the adoption; the root takes its place then.
    const bool parentLives = from.parent != 0 && exists(from.parent);
    return withWindow(window, [&](Display* dpy, Window w) {
        const Window parent = parentLives ? static_cast<Window>(from.parent) : DefaultRootWindow(dpy);
        XReparentWindow(dpy, w, parent, from.rect.x, from.rect.y);
        if (from.rect.width > 0 && from.rect.height > 0) {
            XResizeWindow(dpy, w, static_cast<unsigned>(from.rect.width),
                          static_cast<unsigned>(from.rect.height));
        }
        return true;
    });
}

bool X11Windows::sendKey(Handle window, int vkCode, unsigned modifiers) {
    const KeySym keysym = x11::keysymOf(vkCode);
    if (keysym == NoSymbol) {
        return false;
    }
    return withWindow(window, [&](Display* dpy, Window w) {
        int event = 0, error = 0, major = 0, minor = 0;
        if (XTestQueryExtension(dpy, &event, &error, &major, &minor) == 0) {
            return false;
        }
        // The keysym may be missing from the current keyboard mapping, which gives 0. This is
        // checked before the focus moves, so a key that cannot be typed does not disturb it.
        const KeyCode key = XKeysymToKeycode(dpy, keysym);
        if (key == 0) {
            return false;
        }
        // XTest types into the focus: the window must have it first.
        XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        std::vector<KeyCode> held;
        const std::pair<unsigned, KeySym> mods[] = {
            {kShift, XK_Shift_L}, {kControl, XK_Control_L}, {kAlt, XK_Alt_L}};
        for (const auto& [bit, sym] : mods) {
            if ((modifiers & bit) != 0) {
                held.push_back(XKeysymToKeycode(dpy, sym));
            }
        }
        // Modifiers go down before the key and come up after it in reverse order. For kShift |
        // kControl, which is 5, the sequence is Shift down, Control down, key down, key up,
        // Control up, Shift up.
        for (KeyCode k : held) {
            XTestFakeKeyEvent(dpy, k, True, CurrentTime);
        }
        XTestFakeKeyEvent(dpy, key, True, CurrentTime);
        XTestFakeKeyEvent(dpy, key, False, CurrentTime);
        for (auto k = held.rbegin(); k != held.rend(); ++k) {
            XTestFakeKeyEvent(dpy, *k, False, CurrentTime);
        }
        return true;
    });
}

bool X11Windows::click(Handle window, Button button) {
    // Taken outside the request because the centre of the window is needed both in its own and in
    // root coordinates.
    std::optional<Rect> at = geometry(window);
    return withWindow(window, [&](Display* dpy, Window w) {
        if (!at) {
            return false;
        }
        XEvent ev{};
        ev.xbutton.window = w;
        ev.xbutton.root = DefaultRootWindow(dpy);
        // A window of 200 by 100 at (50, 60) gets the click at (100, 50) inside itself, which is
        // (150, 110) on the root.
        ev.xbutton.x = at->width / 2;
        ev.xbutton.y = at->height / 2;
        ev.xbutton.x_root = at->x + ev.xbutton.x;
        ev.xbutton.y_root = at->y + ev.xbutton.y;
        ev.xbutton.button = static_cast<unsigned>(button);
        ev.xbutton.same_screen = True;
        ev.xbutton.time = CurrentTime;
        ev.xbutton.type = ButtonPress;
        // The event is sent straight to the window, so the pointer does not move, and the receiver
        // can tell from its send_event flag that it is synthetic.
        XSendEvent(dpy, w, True, ButtonPressMask, &ev);
        ev.xbutton.type = ButtonRelease;
        // The state field describes the buttons held just before the event: none for the press,
        // the clicked one for the release. The masks are consecutive bits, so Right, which is 3,
        // shifts Button1Mask by 2 and gives Button3Mask.
        ev.xbutton.state = Button1Mask << (static_cast<unsigned>(button) - 1);
        XSendEvent(dpy, w, True, ButtonReleaseMask, &ev);
        return true;
    });
}

std::optional<Rect> X11Windows::workArea() {
    Display* dpy = display();
    if (dpy == nullptr) {
        return std::nullopt;
    }
    x11::ErrorTrap trap(dpy);
    const Window root = DefaultRootWindow(dpy);
    const auto areas = longProperty(dpy, root, atom("_NET_WORKAREA"), XA_CARDINAL);
    const auto current = longProperty(dpy, root, atom("_NET_CURRENT_DESKTOP"), XA_CARDINAL);
    // Without a current desktop from the window manager, the first one is assumed.
    const size_t desktop = current.empty() ? 0 : current[0];
    // The property holds four numbers per desktop: x, y, width and height. Desktop 1 needs at
    // least 8 values and starts at index 4; a shorter list falls through to the whole screen.
    if (areas.size() >= 4 * (desktop + 1)) {
        const unsigned long* a = &areas[4 * desktop];
        return Rect{static_cast<int32_t>(a[0]), static_cast<int32_t>(a[1]), static_cast<int32_t>(a[2]),
                    static_cast<int32_t>(a[3])};
    }
    const int screen = DefaultScreen(dpy);
    return Rect{0, 0, DisplayWidth(dpy, screen), DisplayHeight(dpy, screen)};
}

}  // namespace extwin
