/*
 * Prepares an installed program folder, runs the front end on it as a child, and drives its
 * display with synthetic input. InstalledFolder also sets the runtime directory variable for the
 * whole test process, so it should be created before the programs that use it and outlive them.
 * ScreenDriver holds its own X connection and acts on the server, not on the child, so effects
 * must be waited for with waitUntil or a screenshot. Files exchanged with a running program go
 * through writeWhole, which swaps them in complete.
 */
#include "support/ProgramRig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/ini.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "playerlink/protocol.h"
#include "shell/startup/bundledfiles.h"

// X11 last: its headers define macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace testsupport {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

InstalledFolder::InstalledFolder(FirstRun firstRun) {
    fs::create_symlink(DX_VASKORUNE, path() / "vaskorune");
    fs::create_symlink(DX_DXAMP, path() / "dxamp");
    // The database server registers itself once, as after an install.
    const int32_t pid = process::start({DX_VASKORUNE, {"--program-folder", path().string()}, path(), {}});
    // Gives the registration run up to 20 seconds to end before the folder is filled further.
    process::waitUntil([pid] { return !process::isRunning(pid); }, 20s);
    {
        // The app path is redirected only for this block; setting() below names its file by full
        // path.
        core::ScopedAppPath appPath(path());
        shell::InstallBundledFiles({fs::path(DX_ASSETS_DIR)});
        if (firstRun == FirstRun::over) {
            core::MakeSettingsFile();
        }
    }
    // Written after the settings file has been made. With FirstRun::ahead neither step happens, so
    // the front end meets a folder without those settings.
    if (firstRun == FirstRun::over) {
        setting("main", "Setup", "true");
    }
    ::setenv("DRIVOLANTIX_RUNTIME_DIR", runtimeDir().c_str(), 1);
}

InstalledFolder::~InstalledFolder() {
    // The player is not a child of this object, so it is found through its window, while
    // DRIVOLANTIX_RUNTIME_DIR is still set. The folder itself is a member and is removed only
    // after this body.
    if (ipc::WindowHandle player = ipc::findWindow(dxamp::kWindowClass)) {
        if (auto who = process::identityOf(ipc::windowProcessId(player))) {
            process::terminate(*who);
        }
    }
    ::unsetenv("DRIVOLANTIX_RUNTIME_DIR");
}

void InstalledFolder::setting(const std::string& section, const std::string& key,
                              const std::string& value) const {
    core::WriteINI(file("settings.ini"), section, key, value);
}

std::string InstalledFolder::ini(const std::string& section, const std::string& key) const {
    return core::ReadINI(file("settings.ini"), section, key, core::iniText).toString();
}

void InstalledFolder::write(const std::string& name, const std::string& text) const {
    fs::create_directories((path() / name).parent_path());
    // The temporary stream closes at the end of the statement, so the text has been handed to the
    // system on return.
    std::ofstream(path() / name, std::ios::binary) << text;
}

std::string InstalledFolder::read(const std::string& name) const {
    std::ifstream in(path() / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeWhole(const fs::path& file, const std::string& text) {
    // The part file lies in the same folder because a rename replaces its target in one step only
    // within one file system.
    const fs::path part = file.string() + ".part";
    std::ofstream(part, std::ios::binary) << text;
    fs::rename(part, file);
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    // One last look after the time is up: a condition that came true during the final sleep still
    // counts, and a zero bound still asks once.
    return done();
}

// The connection is null when the display cannot be opened, so connected() must be checked before
// any input or screenshot.
ScreenDriver::ScreenDriver(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {}

ScreenDriver::~ScreenDriver() {
    if (dpy_ != nullptr) {
        XCloseDisplay(dpy_);
    }
}

void ScreenDriver::press(int x, int y, unsigned button) {
    // The pointer is moved first so the button goes down at the point; -1 means the screen the
    // pointer is already on.
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
    XFlush(dpy_);
}

void ScreenDriver::release(unsigned button) {
    // Lets go wherever the pointer is now, so press, move, release makes a drag.
    XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
    XFlush(dpy_);
}

void ScreenDriver::move(int x, int y) {
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    XFlush(dpy_);
}

bool ScreenDriver::touch(const std::optional<ControlPlace>& control, bool hold) {
    if (!control || !control->touchable()) {
        return false;
    }
    // Integer halves: x 10 and width 25 give 22. With hold the button stays down until the caller
    // releases it.
    const int x = control->x + control->w / 2, y = control->y + control->h / 2;
    if (hold) {
        press(x, y);
    } else {
        touch(x, y);
    }
    return true;
}

void ScreenDriver::key(unsigned long keySym) {
    const KeyCode code = XKeysymToKeycode(dpy_, KeySym(keySym));
    // Only the key itself is sent, without modifiers, so a symbol that needs Shift arrives as its
    // unshifted one.
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    XFlush(dpy_);
}

ui::Image ScreenDriver::screen() const {
    // The size comes from the server, so this works for whatever screen the display was started
    // with.
    const int w = DisplayWidth(dpy_, DefaultScreen(dpy_)), h = DisplayHeight(dpy_, DefaultScreen(dpy_));
    ui::Image out(w, h);
    if (XImage* image =
            XGetImage(dpy_, DefaultRootWindow(dpy_), 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap)) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                out.setPixel(x, y, ui::Color(0xFF000000u | uint32_t(XGetPixel(image, x, y) & 0xFFFFFF)));
            }
        }
        XDestroyImage(image);
    }
    return out;
}

void ScreenDriver::keepScreen(const fs::path& dir, const std::string& name) const {
    keep(screen(), dir, name);
}

// Needs no connection, so an image grabbed earlier can be saved later.
void ScreenDriver::keep(const ui::Image& image, const fs::path& dir, const std::string& name) {
    fs::create_directories(dir);
    ui::savePng(image, dir / name);
}

namespace {

std::vector<std::string> frontEndArgs(const InstalledFolder& at, std::vector<std::string> extra) {
    // /proc/self/exe is resolved in the forked child, which is still this test program, so the
    // same binary runs again and must handle --front-end in its main.
    std::vector<std::string> args = {"/proc/self/exe", "--front-end", at.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

}  // namespace

// The output file lies in the program folder, so the InstalledFolder should be declared first and
// thus destroyed after the child is killed.
FrontEndProgram::FrontEndProgram(const InstalledFolder& at, const std::string& display,
                                 std::vector<std::string> extra)
    : FrontEndChild("/proc/self/exe", frontEndArgs(at, std::move(extra)), display, at.runtimeDir(),
                    at.path() / "stderr") {}

}  // namespace testsupport
