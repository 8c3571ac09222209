#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event/DeferredCall.h"
#include "platform/event/EventLoop.h"
#include "platform/event/FdWatch.h"
#include "platform/event/Timer.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Input.h"
#include "platform/ui/SdlKeys.h"
#include "platform/x11/Resources.h"

// Last: the X11 headers it pulls in define macros such as None and Bool.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

namespace ui {

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* w) const noexcept { SDL_DestroyWindow(w); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const noexcept { SDL_FreeSurface(s); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL's video subsystem, held while the window exists.
class VideoSubsystem {
public:
    VideoSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~VideoSubsystem() {
        if (ok_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            // The last user of SDL also lets go of what SDL keeps beside the
            // subsystems (its D-Bus connection).
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
                SDL_Quit();
            }
        }
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool ok() const noexcept { return ok_; }

private:
    bool ok_;
};

int shiftMask(Uint16 mod) noexcept {
    int shift = 0;
    if ((mod & KMOD_SHIFT) != 0) {
        shift |= vbShiftMask;
    }
    if ((mod & KMOD_CTRL) != 0) {
        shift |= vbCtrlMask;
    }
    if ((mod & KMOD_ALT) != 0) {
        shift |= vbAltMask;
    }
    return shift;
}

int buttonCode(Uint8 sdlButton) noexcept {
    switch (sdlButton) {
        case SDL_BUTTON_RIGHT:
            return vbRightButton;
        case SDL_BUTTON_MIDDLE:
            return vbMiddleButton;
        default:
            return vbLeftButton;
    }
}

int buttonsHeld(Uint32 state) noexcept {
    int buttons = 0;
    if ((state & SDL_BUTTON_LMASK) != 0) {
        buttons |= vbLeftButton;
    }
    if ((state & SDL_BUTTON_RMASK) != 0) {
        buttons |= vbRightButton;
    }
    if ((state & SDL_BUTTON_MMASK) != 0) {
        buttons |= vbMiddleButton;
    }
    return buttons;
}

// A borderless window above the others for one form; input to it reaches
// the desktop at the form's place.
class SdlOwnWindow final : public OwnWindow {
public:
    SdlOwnWindow(WindowPtr window, std::function<void(SdlOwnWindow*)> gone)
        : window_(std::move(window)), gone_(std::move(gone)) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_.get(), &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
            xWindow_ = uint32_t(info.info.x11.window);
        }
    }
    ~SdlOwnWindow() override { gone_(this); }
    SdlOwnWindow(const SdlOwnWindow&) = delete;
    SdlOwnWindow& operator=(const SdlOwnWindow&) = delete;

    void place(const Rect& rect) override {
        rect_ = rect;
        SDL_SetWindowSize(window_.get(), rect.width, rect.height);
        SDL_SetWindowPosition(window_.get(), rect.x, rect.y);
        SDL_ShowWindow(window_.get());
        SDL_RaiseWindow(window_.get());
    }
    void hide() override { SDL_HideWindow(window_.get()); }
    void present(const Image& image) override {
        SDL_Surface* target = SDL_GetWindowSurface(window_.get());
        if (target == nullptr || image.empty()) {
            return;
        }
        SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.row(0)),
                                                             image.width(), image.height(), 32,
                                                             image.width() * 4, SDL_PIXELFORMAT_ARGB8888));
        if (!source) {
            return;
        }
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(source.get(), nullptr, target, nullptr);
        SDL_UpdateWindowSurface(window_.get());
    }
    uint32_t windowId() const noexcept override { return xWindow_; }

    Uint32 sdlId() const noexcept { return SDL_GetWindowID(window_.get()); }
    Rect rect() const noexcept { return rect_; }

private:
    WindowPtr window_;
    std::function<void(SdlOwnWindow*)> gone_;
    uint32_t xWindow_ = 0;
    Rect rect_;
};

// One window that shows the desktop's frame. Input is read when the X
// connection has something to say (a watch on its socket), so an idle
// front end sleeps in poll(); other video drivers are polled gently.
// Frames go through the window's own surface, so only the damaged part
// travels to the X server: a scrolling title costs a strip, not a screen.
class SdlBackend final : public Backend {
public:
    SdlBackend(std::unique_ptr<VideoSubsystem> video, WindowPtr window, Size screen)
        : video_(std::move(video)), window_(std::move(window)), screen_(screen) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_.get(), &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
            xDisplay_ = info.info.x11.display;
            xFd_ = ConnectionNumber(info.info.x11.display);
            xWindow_ = uint32_t(info.info.x11.window);
            dpi_ = x11::xftDpi(info.info.x11.display).value_or(kStandardDpi);
            SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        }
    }

    ~SdlBackend() override {
        drain_.reset();
        watch_.reset();
        poll_.reset();
        window_.reset();
    }

    void attach(Desktop& desktop) override {
        desktop_ = &desktop;
        event::EventLoop& loop = desktop.loop();
        drain_ = std::make_unique<event::DeferredCall>(loop);
        if (xFd_ >= 0) {
            watch_ = std::make_unique<event::FdWatch>(loop, xFd_, POLLIN, [this](short) { drainEvents(); });
        } else {
            poll_ = std::make_unique<event::Timer>(loop, [this] { drainEvents(); });
            poll_->setInterval(10);
            poll_->setEnabled(true);
        }
        setProgramArea(desktop.programArea());
    }

    Size screenSize() const override { return screen_; }
    int dpi() const override { return dpi_; }
    bool windowed() const noexcept override { return true; }
    uint32_t windowId() const noexcept override { return xWindow_; }

    void setProgramArea(Size size) override {
        if (size.empty()) {
            return;
        }
        area_ = size;
        if (size == screen_) {
            SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_SetWindowFullscreen(window_.get(), 0);
            SDL_SetWindowSize(window_.get(), size.width, size.height);
        }
        SDL_ShowWindow(window_.get());
    }

    void present(const Image& frame, const Rect& damage) override {
        if (frame.size() != area_) {
            return;
        }
        SDL_Surface* target = SDL_GetWindowSurface(window_.get());
        if (target == nullptr) {
            return;
        }
        SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.row(0)),
                                                             frame.width(), frame.height(), 32,
                                                             frame.width() * 4, SDL_PIXELFORMAT_ARGB8888));
        if (!source) {
            return;
        }
        // The frame is opaque: copy it, do not blend it.
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        windowSize_ = {target->w, target->h};
        if (windowSize_ == area_) {
            const Rect d = damage.intersected(frame.rect());
            if (!d.empty()) {
                SDL_Rect r{d.x, d.y, d.width, d.height};
                SDL_Rect at = r;
                SDL_BlitSurface(source.get(), &r, target, &at);
                SDL_UpdateWindowSurfaceRects(window_.get(), &r, 1);
            }
        } else {
            // The window manager gave another size: show the whole frame scaled.
            SDL_BlitScaled(source.get(), nullptr, target, nullptr);
            SDL_UpdateWindowSurface(window_.get());
        }
        // Drawing talks to the X server and may queue input without the
        // socket showing it: look at the queue on the next loop turn.
        if (drain_ && !drainPosted_) {
            drainPosted_ = true;
            drain_->post([this] {
                drainPosted_ = false;
                drainEvents();
            });
        }
    }

    void setCursorVisible(bool on) override { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

    std::optional<Point> cursorPosition() const override {
        int x = 0;
        int y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        return Point{x, y};
    }

    void setScreenSaverInhibited(bool on) override {
        if (on || !screenSaverWas_) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }

    std::unique_ptr<OwnWindow> makeOwnWindow(const std::string& caption) override {
        WindowPtr window(SDL_CreateWindow(
            caption.c_str(), 0, 0, 1, 1,
            SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR));
        if (!window) {
            return std::make_unique<RecordedOwnWindow>();
        }
        auto own = std::make_unique<SdlOwnWindow>(std::move(window),
                                                  [this](SdlOwnWindow* gone) { std::erase(owns_, gone); });
        owns_.push_back(own.get());
        return own;
    }

    void beep() override {
        if (xDisplay_ != nullptr) {
            XBell(xDisplay_, 0);
            XFlush(xDisplay_);
        }
    }

private:
    void drainEvents() {
        SDL_Event e;
        SDL_PumpEvents();
        while (desktop_ != nullptr && SDL_PollEvent(&e) == 1) {
            handle(e);
        }
    }

    // Input arrives in program-area pixels whatever the window's size; in
    // a form's own window at the form's place.
    Point toArea(Uint32 windowId, int x, int y) const noexcept {
        for (const SdlOwnWindow* own : owns_) {
            if (own->sdlId() == windowId) {
                return {own->rect().x + x, own->rect().y + y};
            }
        }
        if (windowSize_.empty() || windowSize_ == area_) {
            return {x, y};
        }
        return {int(int64_t(x) * area_.width / windowSize_.width),
                int(int64_t(y) * area_.height / windowSize_.height)};
    }

    // SDL gives a button the pointer's place as its own motion events left
    // it. Inside another program's window adopted into ours (the navigator's
    // map) those go to that window, so a tap that follows there would land
    // where the pointer left ours: the X event's own place is taken.
    void noteButton(const SDL_SysWMmsg& msg) noexcept {
        if (msg.subsystem != SDL_SYSWM_X11) {
            return;
        }
        const XEvent& x = msg.msg.x11.event;
        if ((x.type == ButtonPress || x.type == ButtonRelease) &&
            (x.xbutton.button < 4 || x.xbutton.button > 7)) {
            buttonAt_ = Point{x.xbutton.x, x.xbutton.y};
        }
    }
    Point buttonAt(const SDL_MouseButtonEvent& b) noexcept {
        const Point at = buttonAt_.value_or(Point{b.x, b.y});
        buttonAt_.reset();
        return at;
    }

    void handle(const SDL_Event& e) {
        Desktop& d = *desktop_;
        switch (e.type) {
            case SDL_QUIT:
                forms().unloadAll(vbFormControlMenu);
                break;
            case SDL_SYSWMEVENT:
                noteButton(*e.syswm.msg);
                break;
            case SDL_MOUSEBUTTONDOWN: {
                const Point at = buttonAt(e.button);
                d.mouseDown(toArea(e.button.windowID, at.x, at.y), buttonCode(e.button.button),
                            shiftMask(SDL_GetModState()), e.button.clicks);
                break;
            }
            case SDL_MOUSEBUTTONUP: {
                const Point at = buttonAt(e.button);
                d.mouseUp(toArea(e.button.windowID, at.x, at.y), buttonCode(e.button.button),
                          shiftMask(SDL_GetModState()));
                break;
            }
            case SDL_MOUSEMOTION:
                d.mouseMove(toArea(e.motion.windowID, e.motion.x, e.motion.y), buttonsHeld(e.motion.state),
                            shiftMask(SDL_GetModState()));
                break;
            case SDL_MOUSEWHEEL: {
                int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                if (notches != 0) {
                    d.mouseWheel(notches * kWheelDelta);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int code = sdlkeys::virtualKey(e.key.keysym.sym);
                int shift = shiftMask(e.key.keysym.mod);
                if (code == 0) {
                    break;
                }
                if (e.type == SDL_KEYUP) {
                    d.keyUp(code, shift);
                    break;
                }
                d.keyDown(code, shift);
                int ascii = sdlkeys::keyAscii(e.key.keysym.sym, (e.key.keysym.mod & KMOD_SHIFT) != 0,
                                              (e.key.keysym.mod & KMOD_CAPS) != 0);
                if (ascii != 0 && (shift & (vbCtrlMask | vbAltMask)) == 0) {
                    d.keyPress(ascii);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    d.invalidate(windowArea(e.window.windowID));
                }
                break;
            default:
                break;
        }
    }

    // The part of the program area a window shows.
    Rect windowArea(Uint32 windowId) const noexcept {
        for (const SdlOwnWindow* own : owns_) {
            if (own->sdlId() == windowId) {
                return own->rect();
            }
        }
        return {0, 0, area_.width, area_.height};
    }

    std::unique_ptr<VideoSubsystem> video_;
    WindowPtr window_;
    std::vector<SdlOwnWindow*> owns_;
    Size screen_;
    Size area_;
    Size windowSize_;
    // The logical pixels per inch, not the panel's physical density: a
    // small panel is still 96 unless the desktop says otherwise.
    int dpi_ = kStandardDpi;
    Display* xDisplay_ = nullptr;
    // The place of the X button event behind the next SDL button event.
    std::optional<Point> buttonAt_;
    int xFd_ = -1;
    uint32_t xWindow_ = 0;
    Desktop* desktop_ = nullptr;
    std::unique_ptr<event::FdWatch> watch_;
    std::unique_ptr<event::Timer> poll_;
    std::unique_ptr<event::DeferredCall> drain_;
    bool drainPosted_ = false;
    // SDL keeps the screen saver off while its window is open unless the
    // desktop allows it; that is what an inhibit gives back.
    const bool screenSaverWas_ = SDL_IsScreenSaverEnabled() == SDL_TRUE;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(std::string& error) {
    // Touches come as mouse events; the front end has no use for finger events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // A touch that gives a window the focus counts as well: the tool bar's
    // window gets the focus back from the other program with each touch.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's surface straight through X (shared memory), not through a
    // GL texture: that would make the window anew and, without a GPU, cost
    // the CPU a whole frame for every change.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto video = std::make_unique<VideoSubsystem>();
    if (!video->ok()) {
        error = std::string("SDL_InitSubSystem(SDL_INIT_VIDEO) failed: ") + SDL_GetError();
        return nullptr;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        error = std::string("SDL_GetDesktopDisplayMode() failed: ") + SDL_GetError();
        return nullptr;
    }
    WindowPtr window(SDL_CreateWindow("Drivolantix", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, mode.w,
                                      mode.h, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS));
    if (!window) {
        error = std::string("SDL_CreateWindow() failed: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlBackend>(std::move(video), std::move(window), Size{mode.w, mode.h});
}

}  // namespace ui
