/*
 * Runs a form's life cycle, its place on the desktop, its painting and its input. Loading and
 * showing set the two flags that onScreen() combines, and repaint requests are dropped unless both
 * are set, so the order of flag changes and invalidate() calls matters. Mouse input goes through
 * controlAt() and the captured control, keys through keyTarget(). Handlers may remove controls
 * while an event is being delivered, so pointers are checked against the control list before they
 * are used again.
 */
#include "platform/ui/Form.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Twips.h"

namespace ui {

namespace {

long topFormZ = 0;
long bottomFormZ = 0;
uint32_t nextOwnId = 0x00010000;

MouseInput relativeTo(const MouseInput& in, Point origin) {
    MouseInput out = in;
    out.pos = in.pos - origin;
    return out;
}

}  // namespace

// ownId_ takes the current value before the body advances the counter by 4: the first form gets
// 0x10000, the second 0x10004.
Form::Form(std::string name) : name_(std::move(name)), ownId_(nextOwnId) {
    // Made-up handles stay below the range X11 hands out to clients.
    nextOwnId = nextOwnId >= 0x3FFFFFF0u ? 0x00010000 : nextOwnId + 4;
    forms().add(*this);
}

Form::~Form() {
    if (onScreen()) {
        if (Desktop* d = desktop()) {
            d->invalidate(rect_);
        }
    }
    forms().remove(*this);
}

void Form::Load() {
    if (loaded_) {
        return;
    }
    // Set before the handler runs, so a Load() or Show() from inside Form_Load does not start it
    // again.
    loaded_ = true;
    Form_Load();
}

bool Form::Unload(UnloadMode mode) {
    // A form that is not loaded counts as unloaded (true); a nested call from one of its own
    // unload handlers gets false and changes nothing.
    if (!loaded_ || unloading_) {
        return !loaded_;
    }
    unloading_ = true;
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (cancel == 0) {
        Form_Unload(cancel);
    }
    unloading_ = false;
    if (cancel != 0) {
        return false;
    }
    // Has to come before the flags are cleared, since a form off screen ignores repaint requests.
    invalidate();
    loaded_ = false;
    visible_ = false;
    captured_ = nullptr;
    pressedOnForm_ = false;
    // Comes last, when loaded_ is already false: the registry counts the loaded forms here and
    // reports when none is left.
    forms().formUnloaded();
    return true;
}

void Form::Show() {
    Load();
    if (!loaded_) {
        return;  // its load handler unloaded it again
    }
    if (rect_.empty()) {
        if (Desktop* d = desktop()) {
            move({0, 0, d->programArea().width, d->programArea().height});
        }
    }
    // Must precede ZOrder(), whose repaint request would otherwise be dropped.
    visible_ = true;
    ZOrder(0);
}

void Form::Hide() {
    if (visible_) {
        invalidate();
        visible_ = false;
        captured_ = nullptr;
        pressedOnForm_ = false;
    }
}

void Form::ZOrder(int position) {
    // The counters move apart from 0, so a new front value exceeds those handed out before and a
    // new back value is below them. Any position other than 0 means the back.
    z_ = position == 0 ? ++topFormZ : --bottomFormZ;
    invalidate();
}

void Form::move(const Rect& r) {
    Rect next{r.x, r.y, std::max(r.width, 0), std::max(r.height, 0)};
    if (next == rect_) {
        return;
    }
    // Marks the old place before rect_ changes; the call at the end marks the new one.
    invalidate();
    if (next.size() != rect_.size()) {
        surface_.resize(next.size(), backColor());
    }
    rect_ = next;
    invalidate();
}

void Form::moveTwips(int left, int top, int width, int height) {
    move({twipsToWholePixelsX(left), twipsToWholePixelsY(top), twipsToWholePixelsX(width),
          twipsToWholePixelsY(height)});
}

uint32_t Form::hWnd() const noexcept {
    Desktop* d = desktop();
    if (d != nullptr && ownWindow_) {
        // A form with its own window whose id is still 0 falls back to its made-up id, not to the
        // desktop's window.
        const uint32_t own = d->ownWindowId(*this);
        return own != 0 ? own : ownId_;
    }
    if (d != nullptr && d->windowId() != 0) {
        return d->windowId();
    }
    return ownId_;
}

void Form::setOwnWindow(bool on) {
    // Asked for on both sides of the switch, so that the request is made under the old state and
    // the new one.
    invalidate();
    ownWindow_ = on;
    invalidate();
}

Color Form::backColor() const noexcept {
    return backColor_ ? *backColor_ : look::palette().background;
}

void Form::setBackColor(Color c) {
    backColor_ = c;
    // With autoRedraw on, painting shows the persistent image, which keeps its pixels until Cls(),
    // so the new colour changes nothing on screen yet.
    if (!autoRedraw_) {
        invalidate();
    }
}

void Form::setAutoRedraw(bool on) {
    autoRedraw_ = on;
    invalidate();
}

void Form::Cls() {
    surface_.fill(backColor());
    invalidate();
}

void Form::invalidate() {
    invalidate(localRect());
}

void Form::invalidate(const Rect& local) {
    if (!onScreen()) {
        return;
    }
    if (Desktop* d = desktop()) {
        // Clips to the form, then shifts to desktop pixels: for a 200x100 form at (100, 50), the
        // part {150, 0, 100, 20} becomes {250, 50, 50, 20}.
        d->invalidate(local.intersected(localRect()).translated(rect_.origin()));
    }
}

void Form::Refresh() {
    if (Desktop* d = desktop()) {
        d->repaintNow();
    }
}

void Form::paint(Canvas& canvas) {
    if (autoRedraw_) {
        canvas.blit(surface_, surface_.rect(), {0, 0});
    } else {
        canvas.fillRect(localRect(), backColor());
    }
    for (Control* c : paintOrder()) {
        Canvas::Saver saver(canvas);
        if (c->visibleRect().empty()) {
            continue;
        }
        // visibleRect() is in form pixels, so the clip is set before the origin moves to the
        // control's corner.
        canvas.clipTo(c->visibleRect());
        canvas.translate(c->rect().origin());
        c->paint(canvas);
    }
}

void Form::addControl(Control& c) {
    controls_.push_back(&c);
}

void Form::removeControl(Control& c) noexcept {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &c), controls_.end());
    // The form does not own its controls; dropping both pointers here keeps later input from
    // reaching one that has gone.
    if (focus_ == &c) {
        focus_ = nullptr;
    }
    if (captured_ == &c) {
        captured_ = nullptr;
    }
    invalidate(c.rect());
}

long Form::nextControlZ(bool front) noexcept {
    return front ? ++topControlZ_ : --bottomControlZ_;
}

bool Form::hasControl(const Control* c) const noexcept {
    // Compares addresses only, so it may be asked about a control that has already been destroyed.
    return std::find(controls_.begin(), controls_.end(), c) != controls_.end();
}

namespace {

// Back to front by z-order, each container directly followed by what it
// contains; hidden controls (and what they contain) left out.
void appendShown(std::vector<Control*>& out, std::vector<Control*> level) {
    // Stable, so controls of equal z-order keep the order they were added in. Z-order counts only
    // within one container: a child with z 5 in a container with z 1 still lies behind a sibling
    // of that container with z 2.
    std::stable_sort(level.begin(), level.end(),
                     [](Control* a, Control* b) { return a->zOrder() < b->zOrder(); });
    for (Control* c : level) {
        if (c->visible()) {
            out.push_back(c);
            appendShown(out, c->contained());
        }
    }
}

}  // namespace

std::vector<Control*> Form::paintOrder() const {
    std::vector<Control*> top;
    for (Control* c : controls_) {
        if (c->container() == nullptr) {
            top.push_back(c);
        }
    }
    std::vector<Control*> out;
    appendShown(out, std::move(top));
    return out;
}

Control* Form::controlAt(Point p) const {
    const std::vector<Control*> order = paintOrder();
    // Walks the paint order backwards, so contained controls are tried before their container. A
    // disabled control is passed over and the touch falls to what lies behind it.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->enabled() && (*it)->visibleRect().contains(p)) {
            return *it;
        }
    }
    return nullptr;
}

bool Form::moveFocusOnTouch(Control* hit) {
    if (hit == focus_) {
        return true;
    }
    const bool fromTaker = focus_ != nullptr && focus_->takesFocus() && focus_->shown() && focus_->enabled();
    const bool toTaker = hit != nullptr && hit->takesFocus();
    // Neither end deals in focus, such as a press on a plain picture with nothing focused: focus_
    // stays as it is and the press goes ahead.
    if (!fromTaker && !toTaker) {
        return true;
    }
    if (fromTaker && !focus_->canLoseFocus(hit)) {
        return false;
    }
    // Asking the old control may have run a handler that removed it, hence the second look at
    // focus_.
    if (focus_ != nullptr && hasControl(focus_)) {
        invalidate(focus_->visibleRect());  // its caret goes
    }
    focus_ = hit;
    return true;
}

void Form::mouseDown(const MouseInput& in, int clicks) {
    Control* hit = controlAt(in.pos);
    if (!moveFocusOnTouch(hit)) {
        // The focused control refused, so the press is dropped whole: no handler sees it, and the
        // release will not count as a click.
        captured_ = nullptr;
        pressedOnForm_ = false;
        return;
    }
    if (hit != nullptr && !hasControl(hit)) {
        hit = nullptr;  // a focus handler removed it
    }
    captured_ = hit;
    pressedOnForm_ = captured_ == nullptr;
    if (captured_ != nullptr) {
        // Kept in a local because the press handler may clear captured_ or remove the control; the
        // double click follows only if it is still there.
        Control* c = captured_;
        c->onMouseDown(relativeTo(in, c->rect().origin()));
        if (clicks >= 2 && hasControl(c)) {
            c->onDblClick();
        }
        return;
    }
    Form_MouseDown(in.button, in.shift, float(in.pos.x), float(in.pos.y));
    if (clicks >= 2) {
        Form_DblClick();
    }
}

void Form::mouseMove(const MouseInput& in) {
    // A captured control gets moves from outside its area too, so positions can be negative:
    // pointer (35, 32) over a control at (40, 30) gives (-5, 2).
    Control* c = captured_ != nullptr ? captured_ : controlAt(in.pos);
    if (c != nullptr) {
        c->onMouseMove(relativeTo(in, c->rect().origin()));
        return;
    }
    Form_MouseMove(in.button, in.shift, float(in.pos.x), float(in.pos.y));
}

void Form::mouseUp(const MouseInput& in) {
    if (captured_ != nullptr) {
        // Capture ends before the handlers run, and the local position is worked out first because
        // the control may be gone after onMouseUp().
        Control* c = std::exchange(captured_, nullptr);
        MouseInput local = relativeTo(in, c->rect().origin());
        c->onMouseUp(local);
        // A click is a release over the control that was pressed.
        if (hasControl(c) && c->localRect().contains(local.pos)) {
            c->onClick();
        }
        return;
    }
    bool pressed = std::exchange(pressedOnForm_, false);
    Form_MouseUp(in.button, in.shift, float(in.pos.x), float(in.pos.y));
    if (pressed && localRect().contains(in.pos)) {
        Form_Click();
    }
}

Control* Form::keyTarget() const noexcept {
    return focus_ != nullptr && focus_->visible() && focus_->enabled() ? focus_ : nullptr;
}

void Form::keyDown(int keyCode, int shift) {
    // False when no control would get the key; the form's handler then runs once below as the
    // receiver, not as a preview.
    const bool previewed = keyPreview_ && keyTarget() != nullptr;
    if (previewed) {
        // The handler takes the code by reference, so a changed code is what the control receives.
        Form_KeyDown(keyCode, shift);
        if (keyCode == 0) {
            return;
        }
    }
    // The preview may have moved the focus: the key goes where it is now.
    if (Control* target = keyTarget()) {
        target->onKeyDown(keyCode, shift);
    } else if (!previewed) {
        Form_KeyDown(keyCode, shift);
    }
}

void Form::keyUp(int keyCode, int shift) {
    const bool previewed = keyPreview_ && keyTarget() != nullptr;
    if (previewed) {
        Form_KeyUp(keyCode, shift);
        if (keyCode == 0) {
            return;
        }
    }
    if (Control* target = keyTarget()) {
        target->onKeyUp(keyCode, shift);
    } else if (!previewed) {
        Form_KeyUp(keyCode, shift);
    }
}

void Form::keyPress(int keyAscii) {
    const bool previewed = keyPreview_ && keyTarget() != nullptr;
    if (previewed) {
        Form_KeyPress(keyAscii);
        if (keyAscii == 0) {
            return;
        }
    }
    if (Control* target = keyTarget()) {
        target->onKeyPress(keyAscii);
    } else if (!previewed) {
        Form_KeyPress(keyAscii);
    }
}

void Form::mouseWheel(int amount) {
    // The control that has the keys scrolls too (lists of the settings).
    if (Control* c = keyTarget()) {
        // Unlike keys, the wheel reaches both: the control cannot swallow it.
        c->onMouseWheel(amount);
    }
    Form_MouseWheel(amount);
}

}  // namespace ui
