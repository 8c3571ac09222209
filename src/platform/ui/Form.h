#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"

namespace ui {

class Canvas;
class Control;

// Why a form is being unloaded, as its QueryUnload handler is told.
enum UnloadMode : int {
    vbFormControlMenu = 0,
    vbFormCode = 1,
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,
    vbFormOwner = 5,
};

// A form of the program: exists once for the whole run, reached by name
// through the form registry, loaded and unloaded by the system's code.
// Shown forms are composited on the desktop by z-order; placement is in
// the program area's pixels. With autoRedraw on, what is drawn into
// surface() stays there (the persistent image) until it is cleared.
class Form {
public:
    explicit Form(std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const noexcept { return name_; }
    bool loaded() const noexcept { return loaded_; }

    // Runs Form_Load when the form is not loaded yet.
    void Load();
    // Runs Form_QueryUnload and Form_Unload; either may cancel. Returns
    // whether the form is unloaded afterwards.
    bool Unload(UnloadMode mode = vbFormCode);

    // Loads the form if needed and shows it in front. A form never placed
    // takes the whole program area.
    void Show();
    void Hide();
    bool visible() const noexcept { return visible_; }
    // Drawn and receiving input: loaded and shown.
    bool onScreen() const noexcept { return loaded_ && visible_; }
    // 0 brings the form to the front, 1 sends it to the back.
    void ZOrder(int position = 0);
    long zOrder() const noexcept { return z_; }

    Rect rect() const noexcept { return rect_; }
    int width() const noexcept { return rect_.width; }
    int height() const noexcept { return rect_.height; }
    Rect localRect() const noexcept { return {0, 0, rect_.width, rect_.height}; }
    void move(const Rect& r);
    void moveTwips(int left, int top, int width, int height);

    // The window handle the system passes around: the X11 window when the
    // desktop has one (the form's own one when it has its own), otherwise
    // an id of this form's own below 0x40000000.
    uint32_t hWnd() const noexcept;
    // Shown in a top-level window of its own that floats over other
    // programs, placed on the screen at its rect; not composited.
    bool ownWindow() const noexcept { return ownWindow_; }
    void setOwnWindow(bool on);

    const std::string& caption() const noexcept { return caption_; }
    void setCaption(std::string text) { caption_ = std::move(text); }

    // Until one is set: the palette's background.
    Color backColor() const noexcept;
    void setBackColor(Color c);
    bool autoRedraw() const noexcept { return autoRedraw_; }
    void setAutoRedraw(bool on);
    Image& surface() noexcept { return surface_; }
    const Image& surface() const noexcept { return surface_; }
    // Clears the persistent image to the back colour.
    void Cls();

    // Asks for a repaint of a part (form pixels) or of all of the form.
    void invalidate();
    void invalidate(const Rect& local);
    // Repaints and shows what is pending now.
    void Refresh();

    // The form's background (persistent image or back colour) and its
    // visible controls by z-order.
    virtual void paint(Canvas& canvas);

    const std::vector<Control*>& controls() const noexcept { return controls_; }
    // The shown controls as they are drawn, back to front.
    std::vector<Control*> paintOrder() const;
    void setFocus(Control* control) noexcept { focus_ = control; }
    Control* focus() const noexcept { return focus_; }
    // With the key preview on, the form's key handlers see every key before
    // the focused control; a handler that sets the code to 0 swallows it.
    bool keyPreview() const noexcept { return keyPreview_; }
    void setKeyPreview(bool on) noexcept { keyPreview_ = on; }

    // Input from the desktop, in the form's pixels. Mouse input goes to the
    // topmost visible, enabled control under the pointer (and stays with
    // it until the button is released), otherwise to the form; keys go to
    // the focused control, otherwise to the form; the wheel goes to the
    // focused control and then to the form. A press moves the focus
    // to or from a control that takes it, unless the focused one refuses.
    // The key preview puts the form's handlers first.
    void mouseDown(const MouseInput& in, int clicks);
    void mouseMove(const MouseInput& in);
    void mouseUp(const MouseInput& in);
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    void keyPress(int keyAscii);
    void mouseWheel(int amount);

    // For controls.
    void addControl(Control& c);
    void removeControl(Control& c) noexcept;
    long nextControlZ(bool front) noexcept;

protected:
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {}
    virtual void Form_Unload(int& /*cancel*/) {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_MouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
    virtual void Form_MouseMove(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
    virtual void Form_MouseUp(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
    virtual void Form_KeyDown(int& /*keyCode*/, int& /*shift*/) {}
    virtual void Form_KeyUp(int& /*keyCode*/, int& /*shift*/) {}
    virtual void Form_KeyPress(int& /*keyAscii*/) {}
    // One event per wheel movement; the sign gives the direction (up > 0).
    virtual void Form_MouseWheel(int /*amount*/) {}

private:
    Control* controlAt(Point p) const;
    // A touch on `hit` moves the focus when either end takes the focus;
    // false when the focused control kept it.
    bool moveFocusOnTouch(Control* hit);
    // The focused control when it takes keys, else nullptr (the form does).
    Control* keyTarget() const noexcept;
    bool hasControl(const Control* c) const noexcept;

    std::string name_;
    bool loaded_ = false;
    bool unloading_ = false;
    bool visible_ = false;
    bool ownWindow_ = false;
    long z_ = 0;
    Rect rect_;
    std::string caption_;
    uint32_t ownId_;
    std::optional<Color> backColor_;
    bool autoRedraw_ = true;
    Image surface_;
    std::vector<Control*> controls_;
    long topControlZ_ = 0;
    long bottomControlZ_ = 0;
    Control* focus_ = nullptr;
    Control* captured_ = nullptr;
    bool pressedOnForm_ = false;
    bool keyPreview_ = false;
};

}  // namespace ui
