#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event/DeferredCall.h"
#include "platform/runtime/Installed.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace event {
class EventLoop;
}

namespace ui {

class Backend;
class Canvas;
class Form;
class OwnWindow;

// A modal layer over every form (a message box): while one is up, it
// alone gets the input.
class Overlay {
public:
    // A text it shows with the box the text must fit in, or a target a
    // finger hits (or both), in its own pixels.
    struct Part {
        std::string text;
        Rect box;
        bool fits = true;
        bool touch = false;
    };

    virtual ~Overlay() = default;
    // Where it lies, in program-area pixels.
    virtual Rect rect() const = 0;
    // Paints in its own pixels.
    virtual void paint(Canvas& canvas) = 0;
    virtual void mouseDown(Point /*local*/) {}
    virtual void mouseUp(Point /*local*/) {}
    virtual void keyDown(int /*keyCode*/, int /*shift*/) {}
    // A typed character (after its keyDown).
    virtual void keyPress(int /*keyAscii*/) {}
    // What it shows, for checks of the screen by measurement.
    virtual std::vector<Part> parts() const { return {}; }
};

// The screen the forms are shown on: composites the shown forms by
// z-order into one frame of the program area's size, repaints what was
// invalidated once per loop turn, hands the frame to the backend, and
// routes the backend's input to the form in front.
class Desktop {
public:
    Desktop(event::EventLoop& loop, std::unique_ptr<Backend> backend);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    event::EventLoop& loop() const noexcept { return loop_; }
    bool windowed() const noexcept;
    uint32_t windowId() const noexcept;

    // The display's size and pixels per inch; tests and odd hardware may
    // override the pixels per inch the backend reports.
    Size screenSize() const noexcept;
    int dpi() const noexcept;
    void setDpi(int dpi) noexcept { dpiOverride_ = dpi; }
    // The area the program draws in (the window); the screen by default.
    Size programArea() const noexcept { return frame_.size(); }
    void setProgramArea(Size size);

    bool cursorVisible() const noexcept { return cursorVisible_; }
    void setCursorVisible(bool on);
    // The pointer in screen pixels: the display's where the backend can
    // tell, else where the last pointer input or setCursorPosition put it.
    Point cursorPosition() const;
    void setCursorPosition(Point pos) noexcept { cursor_ = pos; }
    // Keeps the screen saver off while a film plays; headless it is only recorded.
    bool screenSaverInhibited() const noexcept { return screenSaverInhibited_; }
    void setScreenSaverInhibited(bool on);
    // Sounds the bell; headless it is only counted.
    void beep();
    long beepCount() const noexcept { return beeps_; }

    // Marks a part of the program area for the next repaint.
    void invalidate(const Rect& area);
    // Composites what is marked and presents it now.
    void repaintNow();
    // The composited program area, up to date.
    const Image& frame();
    bool saveScreenshot(const std::filesystem::path& file);
    // The screen as the driver sees it: the program area with the forms of
    // their own windows over it.
    Image screenImage();

    // The window of a form shown in its own window (made when first
    // asked), its X11 id, 0 when it has none; nullptr for other forms.
    OwnWindow* ownWindow(const Form& form);
    uint32_t ownWindowId(const Form& form);
    // The form whose own window that is; nullptr when none.
    Form* formOfOwnWindow(const OwnWindow& window) const;

    void pushOverlay(Overlay& overlay);
    // The overlay in front, or nullptr.
    Overlay* topOverlay() const noexcept { return overlays_.empty() ? nullptr : overlays_.back(); }
    void removeOverlay(Overlay& overlay) noexcept;
    // A modal box: shows `overlay` over every form and runs the loop (timers
    // and other handlers go on inside it) until `answered` holds or the
    // loop is asked to quit, then takes it away.
    void runModal(Overlay& overlay, const std::function<bool()>& answered);
    // Whether a modal box is up, its loop below the running code: what
    // called it waits for a person who may not be there.
    bool modalRunning() const noexcept { return modalDepth_ > 0; }

    // The shown forms, back to front.
    std::vector<Form*> shownForms() const;
    // The shown form in front, which takes the keys.
    Form* activeForm() const;

    // Input in program-area pixels, from the backend (or a test).
    void mouseDown(Point pos, int button, int shift, int clicks = 1);
    void mouseMove(Point pos, int button, int shift);
    void mouseUp(Point pos, int button, int shift);
    void mouseWheel(int amount);
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    void keyPress(int keyAscii);

    // How many frames were presented (for tests of the repaint scheduling).
    long presentCount() const noexcept { return presents_; }
    // Whether a change waits to be painted (for walks that look at the screen).
    bool repaintPending() const noexcept { return scheduled_ || !damage_.empty(); }

private:
    Form* formAt(Point pos) const;
    // The form that took the press while it is still shown, else the one
    // under the pointer.
    Form* pointerTarget(Form* captured, Point pos) const;
    void schedule();
    // Paints the forms of their own windows that the damage touches,
    // places them, and hides the windows of forms no longer shown.
    void presentOwnWindows(const Rect& damage);

    event::EventLoop& loop_;
    std::unique_ptr<Backend> backend_;
    std::optional<int> dpiOverride_;
    bool cursorVisible_ = true;
    Point cursor_;
    bool screenSaverInhibited_ = false;
    Image frame_;
    Rect damage_;
    bool scheduled_ = false;
    Form* captured_ = nullptr;
    std::vector<Overlay*> overlays_;
    int modalDepth_ = 0;
    struct Own {
        std::unique_ptr<OwnWindow> window;
        Rect placed;
    };
    // By form; an entry is dropped once its form is no longer shown.
    std::map<const Form*, Own> own_;
    long presents_ = 0;
    long beeps_ = 0;
    event::DeferredCall later_;
};

// The program's desktop, or nullptr (model tests run without one): the one
// installed by a ScopedDesktop.
Desktop* desktop() noexcept;
using ScopedDesktop = runtime::Installed<Desktop>::Scope;

// Beeps through the program's desktop; does nothing without one.
void Beep();

}  // namespace ui
