#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/OwnWindow.h"

namespace ui {

class Desktop;
class Image;

// Where the composited frame goes and where input comes from. Chosen once
// at start: the SDL window, or headless (no display: tests, --headless).
class Backend {
public:
    virtual ~Backend() = default;

    // Called once by the desktop; a windowed backend starts delivering
    // input to it through the desktop's loop.
    virtual void attach(Desktop& /*desktop*/) {}
    // The display's size in pixels and its logical pixels per inch: the
    // desktop's setting (Xft.dpi), kStandardDpi when it has none.
    virtual Size screenSize() const = 0;
    virtual int dpi() const = 0;
    // The size of the program area: full screen when it equals the screen.
    virtual void setProgramArea(Size /*size*/) {}
    // Shows the frame; only `damage` changed since the last call.
    virtual void present(const Image& frame, const Rect& damage) = 0;
    virtual bool windowed() const noexcept { return false; }
    // The X11 window id, 0 when there is none.
    virtual uint32_t windowId() const noexcept { return 0; }
    virtual void setCursorVisible(bool /*on*/) {}
    // The pointer on the screen, in screen pixels; nullopt where the
    // backend cannot tell (headless).
    virtual std::optional<Point> cursorPosition() const { return std::nullopt; }
    // Keeps the screen saver off (true), or gives it back the setting it
    // had when the backend started.
    virtual void setScreenSaverInhibited(bool /*on*/) {}
    // Sounds the display's bell.
    virtual void beep() {}
    // A window of its own for a form that floats over other programs.
    virtual std::unique_ptr<OwnWindow> makeOwnWindow(const std::string& /*caption*/) {
        return std::make_unique<RecordedOwnWindow>();
    }
};

// No display: frames stay in the desktop (screenshots to PNG).
std::unique_ptr<Backend> makeHeadlessBackend(Size screen = {800, 480}, int dpi = kStandardDpi);

// One SDL window. nullptr with `error` set when SDL cannot open one.
std::unique_ptr<Backend> makeSdlBackend(std::string& error);

}  // namespace ui
