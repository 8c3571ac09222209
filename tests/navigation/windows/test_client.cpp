// A small X program for the tests: one window titled by its first argument
// (its process id in _NET_WM_PID), ended by a close request.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

int main(int argc, char** argv) {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        return 2;
    }
    const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 320, 240, 0, 0, 0);
    XStoreName(dpy, w, argc > 1 ? argv[1] : "Test Client");
    XClassHint hint{const_cast<char*>("dxclient"), const_cast<char*>("DxClient")};
    XSetClassHint(dpy, w, &hint);
    long pid = ::getpid();
    XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    Atom close = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(dpy, w, &close, 1);
    XMapWindow(dpy, w);
    while (true) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == ClientMessage && static_cast<Atom>(ev.xclient.data.l[0]) == close) {
            break;
        }
    }
    XCloseDisplay(dpy);
    return 0;
}
