#pragma once

// Small X programs the navigation walks start, made from the test program
// itself (`--client kind title`): a window titled `title` with its process
// id, asking for WM_DELETE_WINDOW. What they do with a close depends on
// the kind:
//   plain     ends on a close of any of its windows
//   other     has a second, owned window "title Tools" and ends only on
//             that window's close
//   stubborn  never ends on a close
// Each ends on a "DX_END" message and on "DX_REPLACE" puts a new main
// window "title 2" in place of its main window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <string>

namespace testclients {

inline constexpr const char* kEnd = "DX_END";
inline constexpr const char* kReplace = "DX_REPLACE";

inline Window makeWindow(Display* dpy, const std::string& title, Window owner) {
    const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 320, 240, 0, 0, 0);
    XStoreName(dpy, w, title.c_str());
    XClassHint hint{const_cast<char*>("dxclient"), const_cast<char*>("DxClient")};
    XSetClassHint(dpy, w, &hint);
    long pid = ::getpid();
    XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    Atom close = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(dpy, w, &close, 1);
    if (owner != 0) {
        XSetTransientForHint(dpy, w, owner);
    }
    return w;
}

inline int run(const std::string& kind, const std::string& title) {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        return 2;
    }
    const Atom close = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    const Atom end = XInternAtom(dpy, kEnd, False);
    const Atom replace = XInternAtom(dpy, kReplace, False);
    Window main = makeWindow(dpy, title, 0);
    Window other = 0;
    if (kind == "other") {
        other = makeWindow(dpy, title + " Tools", main);
        XMapWindow(dpy, other);
    }
    XMapWindow(dpy, main);
    XFlush(dpy);
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != ClientMessage) {
            continue;
        }
        if (ev.xclient.message_type == end) {
            break;
        }
        if (ev.xclient.message_type == replace) {
            const Window next = makeWindow(dpy, title + " 2", 0);
            XMapWindow(dpy, next);
            XDestroyWindow(dpy, main);
            XFlush(dpy);
            main = next;
            continue;
        }
        const bool closing = static_cast<Atom>(ev.xclient.data.l[0]) == close;
        if (closing && (kind == "plain" || (kind == "other" && ev.xclient.window == other))) {
            break;
        }
    }
    XCloseDisplay(dpy);
    return 0;
}

// The client of `--client kind title words...`; -1 when these arguments
// ask for none.
inline int runFromArguments(int argc, char** argv) {
    if (argc < 4 || std::string(argv[1]) != "--client") {
        return -1;
    }
    std::string title = argv[3];
    for (int i = 4; i < argc; ++i) {
        title += std::string(" ") + argv[i];
    }
    return run(argv[2], title);
}

// Sends one of the messages above to a client's window.
inline void send(Display* dpy, Window w, const char* message) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy, message, False);
    ev.xclient.format = 32;
    XSendEvent(dpy, w, False, NoEventMask, &ev);
    XFlush(dpy);
}

}  // namespace testclients
