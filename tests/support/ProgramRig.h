#pragma once

// The rig of the walks that drive the real front end under a virtual X
// server: a program folder as an install leaves it, the front end started
// on it as a child of the test, touches and keys through the X server
// (XTest), screenshots, and waits on the program's own state (the probe
// file a walk's front end writes), never on the clock alone.
// The X11 headers stay out of this one: their macros (None, Bool...) clash
// with the program's names.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Image.h"
#include "support/FrontEndChild.h"
#include "support/ProgramFolder.h"

struct _XDisplay;

namespace testsupport {

// A program folder as an install leaves it: the database server and the
// player program beside the front end (links to the built ones), the
// database server registered once, the bundled files, and (unless the
// first run is still ahead) a settings file past it. Put back afterwards:
// a player program left running ended, the runtime folder setting dropped.
class InstalledFolder {
public:
    enum class FirstRun { over, ahead };
    explicit InstalledFolder(FirstRun firstRun = FirstRun::over);
    ~InstalledFolder();
    InstalledFolder(const InstalledFolder&) = delete;
    InstalledFolder& operator=(const InstalledFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return folder.path(); }
    std::string file(const std::string& name) const { return (path() / name).string(); }
    void setting(const std::string& section, const std::string& key, const std::string& value) const;
    std::string ini(const std::string& section, const std::string& key) const;
    // Writes a file of the folder whole, making its folders.
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    // Where the front end's sockets go.
    std::string runtimeDir() const { return file("rt"); }

    TempDir folder;
};

// Writes a file whole: a reader never sees half of it.
void writeWhole(const std::filesystem::path& file, const std::string& text);

// Asks `done` every 20 ms until it holds or `bound` has passed; whether it held.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound);

// Readings (each also handed to `seen`) until `done` holds of one or
// `bound` has passed; the last reading.
template <class Reading>
Reading readUntil(const std::function<Reading()>& read, const std::function<bool(const Reading&)>& done,
                  std::chrono::milliseconds bound,
                  const std::function<void(const Reading&)>& seen = nullptr) {
    Reading r;
    waitUntil(
        [&] {
            r = read();
            if (seen) {
                seen(r);
            }
            return done(r);
        },
        bound);
    return r;
}

// Where a control sits on screen, as a probe reports it.
struct ControlPlace {
    int x = 0, y = 0, w = 0, h = 0;
    bool shown = false;
    // Whether a finger can reach it.
    bool touchable() const { return shown && w > 0 && h > 0; }
};

// A finger and an eye on an X display: touches, keys and the screen.
class ScreenDriver {
public:
    explicit ScreenDriver(const std::string& display);
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    bool connected() const { return dpy_ != nullptr; }
    _XDisplay* display() const { return dpy_; }

    // Presses (and lets go of) a pointer button at a point: 1 the finger,
    // 4 and 5 the wheel up and down.
    void press(int x, int y, unsigned button = 1);
    void release(unsigned button = 1);
    void touch(int x, int y) {
        press(x, y);
        release();
    }
    // Moves the pointer without a button.
    void move(int x, int y);
    // Touches (or, with `hold`, presses) the middle of a control; false
    // when it cannot be reached.
    bool touch(const std::optional<ControlPlace>& control, bool hold = false);
    // Presses and lets go of the key of an X key symbol (XK_...).
    void key(unsigned long keySym);

    // The whole screen as the X server shows it.
    ui::Image screen() const;
    // Keeps the whole screen, or an image, as `dir`/`name` (PNG).
    void keepScreen(const std::filesystem::path& dir, const std::string& name) const;
    static void keep(const ui::Image& image, const std::filesystem::path& dir, const std::string& name);

private:
    _XDisplay* dpy_;
};

// The front end of a walk: this test program run again as
// `--front-end <folder> <extra...>` on `display`, its output in the
// folder's "stderr". Killed when this goes.
class FrontEndProgram : public FrontEndChild {
public:
    FrontEndProgram(const InstalledFolder& at, const std::string& display,
                    std::vector<std::string> extra = {});
};

}  // namespace testsupport
