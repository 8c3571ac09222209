/*
 * Finds, describes and controls other programs' top-level windows over one X connection, opened on
 * demand and shared by the methods. Queries are built from window properties, with fallbacks where
 * a hint is missing. Actions first make sure that the window exists, then issue their requests
 * under an error trap and return false if it caught an error. Several of them ask the window
 * manager through a message to the root when it announces support. The helpers for atoms, support
 * checks and root messages do not test for a display, so callers must have done so.
 */
#include "platform/extwin/X11Windows.h"

#include "platform/extwin/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace extwin {

namespace {

bool contains(const std::vector<unsigned long>& items, unsigned long v) {
    return std::find(items.begin(), items.end(), v) != items.end();
}

}  // namespace

_XDisplay* X11Windows::display() {
    if (!conn_ || !*conn_) {
        conn_.emplace();
    }
    return *conn_ ? conn_->get() : nullptr;
}

// False makes the server create an atom it does not know yet, so a name nobody has used still
// gives a valid value to compare with.
unsigned long X11Windows::atom(const char* name) {
    return XInternAtom(display(), name, False);
}

// The list is read anew on each call, so a window manager that starts later is noticed. With no
// list the answer is false, and callers take their direct route.
bool X11Windows::wmSupports(const char* atomName) {
    Display* dpy = display();
    return contains(longProperty(dpy, DefaultRootWindow(dpy), atom("_NET_SUPPORTED"), XA_ATOM),
                    atom(atomName));
}

bool X11Windows::available() {
    return display() != nullptr;
}

bool X11Windows::exists(Handle window) {
    Display* dpy = display();
    if (dpy == nullptr || window <= 0) {
        return false;
    }
    x11::ErrorTrap trap(dpy);
    XWindowAttributes attrs;
    return XGetWindowAttributes(dpy, static_cast<Window>(window), &attrs) != 0 && !trap.failed();
}

std::vector<Handle> X11Windows::topLevelWindows() {
    Display* dpy = display();
    std::vector<Handle> out;
    if (dpy == nullptr) {
        return out;
    }
    x11::ErrorTrap trap(dpy);
    const Window root = DefaultRootWindow(dpy);
    // The stacking list gives the wanted order. The plain client list is in mapping order, so it
    // is second choice. The root's children come bottom first again, but can include frames and
    // menus that are not client windows.
    std::vector<unsigned long> ids = longProperty(dpy, root, atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
    if (ids.empty()) {
        ids = longProperty(dpy, root, atom("_NET_CLIENT_LIST"), XA_WINDOW);
    }
    if (ids.empty()) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(dpy, root, &rootReturn, &parent, &children, &n) != 0) {
            std::unique_ptr<Window, XFreeDeleter> owned(children);
            ids.assign(children, children + n);
        }
    }
    for (unsigned long id : ids) {
        // Ids that do not fit a positive Handle are left out.
        if (id > 0 && id <= static_cast<unsigned long>(INT32_MAX)) {
            out.push_back(static_cast<Handle>(id));
        }
    }
    return out;
}

std::optional<WindowInfo> X11Windows::info(Handle window) {
    Display* dpy = display();
    if (dpy == nullptr || window <= 0) {
        return std::nullopt;
    }
    x11::ErrorTrap trap(dpy);
    const Window w = static_cast<Window>(window);
    XWindowAttributes attrs;
    if (XGetWindowAttributes(dpy, w, &attrs) == 0 || trap.failed()) {
        return std::nullopt;
    }
    WindowInfo info;
    info.handle = window;
    // Viewable means that the ancestors are mapped as well. A mapped window in an unmapped parent
    // therefore has visible false and mapped true.
    info.visible = attrs.map_state == IsViewable;

    XClassHint hint{};
    if (XGetClassHint(dpy, w, &hint) != 0) {
        if (hint.res_class != nullptr) {
            info.className = hint.res_class;
        }
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    info.title = textProperty(dpy, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    if (info.title.empty()) {
        info.title = textProperty(dpy, w, XA_WM_NAME, AnyPropertyType);
    }
    if (auto pid = longProperty(dpy, w, atom("_NET_WM_PID"), XA_CARDINAL); !pid.empty()) {
        info.processId = static_cast<int32_t>(pid[0]);
    }
    auto types = longProperty(dpy, w, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM);
    if (Window owner = 0;
        XGetTransientForHint(dpy, w, &owner) != 0 && owner != 0 && owner <= static_cast<Window>(INT32_MAX)) {
        info.transientFor = static_cast<Handle>(owner);
    }
    info.mapped = attrs.map_state != IsUnmapped;
    // A window without a type counts as normal. One that lists both the normal and the dialog type
    // is Normal, since that is tested first.
    if (types.empty() || contains(types, atom("_NET_WM_WINDOW_TYPE_NORMAL"))) {
        info.type = WindowType::Normal;
    } else if (contains(types, atom("_NET_WM_WINDOW_TYPE_DIALOG"))) {
        info.type = WindowType::Dialog;
    } else {
        info.type = WindowType::Other;
    }
    // Stricter than the type above: an override-redirect window without a type has type Normal,
    // yet is not a normal window here.
    info.normalWindow =
        !attrs.override_redirect && (types.empty() || contains(types, atom("_NET_WM_WINDOW_TYPE_NORMAL")));
    auto actions = longProperty(dpy, w, atom("_NET_WM_ALLOWED_ACTIONS"), XA_ATOM);
    // Without a list of allowed actions, normal windows are taken to have the box and others not.
    info.hasMinimizeBox =
        actions.empty() ? info.normalWindow : contains(actions, atom("_NET_WM_ACTION_MINIMIZE"));
    auto wmState = longProperty(dpy, w, atom("WM_STATE"), atom("WM_STATE"));
    auto netState = longProperty(dpy, w, atom("_NET_WM_STATE"), XA_ATOM);
    // The first item of WM_STATE is the state itself; the hidden hint covers window managers that
    // report minimising that way.
    info.minimized =
        (!wmState.empty() && wmState[0] == IconicState) || contains(netState, atom("_NET_WM_STATE_HIDDEN"));
    // The window can vanish while its properties are being read. A half-filled description is
    // dropped then.
    if (trap.failed()) {
        return std::nullopt;
    }
    return info;
}

Handle X11Windows::foregroundWindow() {
    Display* dpy = display();
    if (dpy == nullptr) {
        return 0;
    }
    x11::ErrorTrap trap(dpy);
    auto active = longProperty(dpy, DefaultRootWindow(dpy), atom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    // A property that is present but holds 0 means no active window, and 0 is returned without
    // asking for the input focus.
    if (!active.empty()) {
        return static_cast<Handle>(active[0]);
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    // The focus can also be None or PointerRoot, the values 0 and 1, which are not windows.
    return focus > PointerRoot && focus <= static_cast<Window>(INT32_MAX) ? static_cast<Handle>(focus) : 0;
}

bool X11Windows::sendToRoot(Handle window, const char* messageType, long d0, long d1, long d2) {
    Display* dpy = display();
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = static_cast<Window>(window);
    ev.xclient.message_type = atom(messageType);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = d0;
    ev.xclient.data.l[1] = d1;
    ev.xclient.data.l[2] = d2;
    // The event goes to the root, while its window field names the target. These masks let it
    // reach the window manager, which selects them there. A nonzero result says the event was
    // sent, not that anyone acted on it.
    return XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask,
                      &ev) != 0;
}

bool X11Windows::activate(Handle window) {
    if (!exists(window)) {
        return false;
    }
    Display* dpy = display();
    x11::ErrorTrap trap(dpy);
    const Window w = static_cast<Window>(window);
    if (wmSupports("_NET_ACTIVE_WINDOW")) {
        // Source 2: a request on the user's behalf, which window managers honour.
        sendToRoot(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0);
    } else {
        XMapRaised(dpy, w);
        XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    }
    return !trap.failed();
}

bool X11Windows::setTopMost(Handle window, bool topMost) {
    if (!exists(window)) {
        return false;
    }
    Display* dpy = display();
    x11::ErrorTrap trap(dpy);
    const Window w = static_cast<Window>(window);
    if (wmSupports("_NET_WM_STATE")) {
        // The first value is the action: 1 adds the state and 0 removes it. Without support for
        // the message, raising is the substitute, and topMost false changes nothing.
        sendToRoot(window, "_NET_WM_STATE", topMost ? 1 : 0, static_cast<long>(atom("_NET_WM_STATE_ABOVE")),
                   0);
    } else if (topMost) {
        XRaiseWindow(dpy, w);
    }
    if (topMost) {
        XMapWindow(dpy, w);
    }
    return !trap.failed();
}

bool X11Windows::postClose(Handle window) {
    if (!exists(window)) {
        return false;
    }
    Display* dpy = display();
    x11::ErrorTrap trap(dpy);
    const Window w = static_cast<Window>(window);
    Atom* protocols = nullptr;
    int n = 0;
    bool deletable = false;
    if (XGetWMProtocols(dpy, w, &protocols, &n) != 0) {
        std::unique_ptr<Atom, XFreeDeleter> owned(protocols);
        deletable = std::find(protocols, protocols + n, atom("WM_DELETE_WINDOW")) != protocols + n;
    }
    // WM_DELETE_WINDOW leaves the closing to the program, which may ask about unsaved work first.
    // Windows without it are left to the window manager, and if that cannot help either, the
    // result is false; the client is not killed.
    if (deletable) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = atom("WM_PROTOCOLS");
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, w, False, NoEventMask, &ev);
    } else if (wmSupports("_NET_CLOSE_WINDOW")) {
        sendToRoot(window, "_NET_CLOSE_WINDOW", CurrentTime, 2, 0);
    } else {
        return false;
    }
    return !trap.failed();
}

bool X11Windows::minimize(Handle window) {
    if (!exists(window)) {
        return false;
    }
    Display* dpy = display();
    x11::ErrorTrap trap(dpy);
    XIconifyWindow(dpy, static_cast<Window>(window), DefaultScreen(dpy));
    return !trap.failed();
}

bool X11Windows::restore(Handle window) {
    auto i = info(window);
    if (!i) {
        return false;
    }
    // A minimised window goes through activate, so it normally gets the focus too; any other is
    // just mapped.
    return i->minimized ? activate(window) : show(window);
}

bool X11Windows::show(Handle window) {
    if (!exists(window)) {
        return false;
    }
    Display* dpy = display();
    x11::ErrorTrap trap(dpy);
    XMapWindow(dpy, static_cast<Window>(window));
    return !trap.failed();
}

}  // namespace extwin
