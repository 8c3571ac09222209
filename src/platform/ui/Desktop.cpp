/*
 * Composites the shown forms and overlays into one frame and routes pointer and key input to them.
 * Invalidated rectangles merge into one damage rectangle, and a single posted call repaints it:
 * forms back to front, then overlays, then the forms that have windows of their own. Input goes to
 * the front overlay while there is one, otherwise to a form, with positions made relative to the
 * receiver's corner. Forms and overlays are held by plain pointer, so an overlay must be removed
 * before it is destroyed.
 */
#include "platform/ui/Desktop.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"

namespace ui {

Desktop* desktop() noexcept {
    return runtime::Installed<Desktop>::get();
}

void Beep() {
    if (Desktop* d = desktop()) {
        d->beep();
    }
}

// The damage starts as the whole frame but nothing is scheduled, so the first invalidate() or
// frame() paints everything. The backend is attached last, when the frame already has its size.
Desktop::Desktop(event::EventLoop& loop, std::unique_ptr<Backend> backend)
    : loop_(loop), backend_(std::move(backend)), later_(loop) {
    Size screen = backend_->screenSize();
    frame_ = Image(screen.width, screen.height, Color::black());
    damage_ = frame_.rect();
    backend_->attach(*this);
}

Desktop::~Desktop() {
    // Another desktop may have been installed since; only this one's own entry is cleared.
    if (desktop() == this) {
        runtime::Installed<Desktop>::set(nullptr);
    }
}

bool Desktop::windowed() const noexcept {
    return backend_->windowed();
}

uint32_t Desktop::windowId() const noexcept {
    return backend_->windowId();
}

Size Desktop::screenSize() const noexcept {
    return backend_->screenSize();
}

int Desktop::dpi() const noexcept {
    return dpiOverride_ ? *dpiOverride_ : backend_->dpi();
}

void Desktop::setProgramArea(Size size) {
    if (size.empty() || size == frame_.size()) {
        return;
    }
    frame_ = Image(size.width, size.height, Color::black());
    backend_->setProgramArea(size);
    invalidate(frame_.rect());
}

void Desktop::setCursorVisible(bool on) {
    cursorVisible_ = on;
    backend_->setCursorVisible(on);
}

// The fallback is the last position that pointer input or setCursorPosition() left.
Point Desktop::cursorPosition() const {
    return backend_->cursorPosition().value_or(cursor_);
}

void Desktop::setScreenSaverInhibited(bool on) {
    screenSaverInhibited_ = on;
    backend_->setScreenSaverInhibited(on);
}

void Desktop::beep() {
    ++beeps_;
    backend_->beep();
}

void Desktop::invalidate(const Rect& area) {
    Rect r = area.intersected(frame_.rect());
    if (r.empty()) {
        return;
    }
    // The union is one bounding rectangle: 10x10 marks at (0,0) and (90,90) make a 100x100
    // repaint. Marks wholly outside the frame were dropped above and schedule nothing.
    damage_ = damage_.united(r);
    schedule();
}

void Desktop::schedule() {
    if (scheduled_) {
        return;
    }
    scheduled_ = true;
    later_.post([this] {
        // A direct repaintNow() before the loop gets here clears the flag, and the posted call
        // then has nothing to do.
        if (scheduled_) {
            repaintNow();
        }
    });
}

std::vector<Form*> Desktop::shownForms() const {
    std::vector<Form*> shown;
    for (Form* f : forms().all()) {
        if (f->onScreen()) {
            shown.push_back(f);
        }
    }
    // Ascending order puts the front form last. The stable sort keeps forms of equal z-order in
    // registry order, so they don't swap places between repaints.
    std::stable_sort(shown.begin(), shown.end(), [](Form* a, Form* b) { return a->zOrder() < b->zOrder(); });
    return shown;
}

Form* Desktop::activeForm() const {
    auto shown = shownForms();
    return shown.empty() ? nullptr : shown.back();
}

void Desktop::repaintNow() {
    // Flag and damage are taken before anything is painted, so an invalidate() made from a paint
    // handler collects fresh damage and schedules another repaint instead of being lost.
    scheduled_ = false;
    Rect damage = std::exchange(damage_, Rect{});
    if (damage.empty()) {
        return;
    }
    Canvas canvas(frame_);
    canvas.clipTo(damage);
    // A form paints all of its rect: the front-most that holds the damage
    // hides every form behind it.
    const std::vector<Form*> shown = shownForms();
    size_t first = 0;
    bool covered = false;
    // Walks from the front and stops at the first form that holds the whole damage. With three
    // forms where only the middle one does, i = 2 leaves first at 0, i = 1 sets it to 1, and form
    // 0 is not painted. Two forms that cover the damage only together don't count, and forms with
    // their own window are not in this frame, so they hide nothing.
    for (size_t i = shown.size(); i-- > 0 && !covered;) {
        covered = !shown[i]->ownWindow() && shown[i]->rect().contains(damage);
        first = covered ? i : 0;
    }
    if (!covered) {
        canvas.clear(Color::black());
    }
    for (size_t i = first; i < shown.size(); ++i) {
        Form* f = shown[i];
        if (f->ownWindow()) {
            continue;
        }
        // Clip and origin are per form and must be undone before the next one. The clip comes
        // first because the rect is in frame pixels, which the translation would shift.
        Canvas::Saver saver(canvas);
        canvas.clipTo(f->rect());
        canvas.translate(f->rect().origin());
        f->paint(canvas);
    }
    for (Overlay* o : overlays_) {
        Canvas::Saver saver(canvas);
        canvas.clipTo(o->rect());
        canvas.translate(o->rect().origin());
        o->paint(canvas);
    }
    backend_->present(frame_, damage);
    presentOwnWindows(damage);
    ++presents_;
}

OwnWindow* Desktop::ownWindow(const Form& form) {
    if (!form.ownWindow()) {
        return nullptr;
    }
    auto it = own_.find(&form);
    if (it == own_.end()) {
        // The caption is read only here, when the window is made. The empty rect marks it as not
        // placed yet.
        it = own_.emplace(&form, Own{backend_->makeOwnWindow(form.caption()), Rect{}}).first;
    }
    return it->second.window.get();
}

uint32_t Desktop::ownWindowId(const Form& form) {
    OwnWindow* window = ownWindow(form);
    return window != nullptr ? window->windowId() : 0;
}

Form* Desktop::formOfOwnWindow(const OwnWindow& window) const {
    // Goes through the registered forms rather than the map's keys, so an entry left by a form
    // that is gone is never returned.
    for (Form* f : forms().all()) {
        auto it = own_.find(f);
        if (it != own_.end() && it->second.window.get() == &window) {
            return f;
        }
    }
    return nullptr;
}

void Desktop::presentOwnWindows(const Rect& damage) {
    std::vector<Form*> shown;
    for (Form* f : shownForms()) {
        if (f->ownWindow()) {
            shown.push_back(f);
        }
    }
    // Hidden or unloaded forms keep their window hidden; a form that is
    // gone lets it go. Only the address of a gone form is compared.
    const std::vector<Form*> all = forms().all();
    for (auto it = own_.begin(); it != own_.end();) {
        if (std::find(shown.begin(), shown.end(), it->first) != shown.end()) {
            ++it;
            continue;
        }
        // An empty placed rect stands for hidden, so hide() is called once, not on each repaint.
        if (it->second.placed != Rect{}) {
            it->second.window->hide();
            it->second.placed = Rect{};
        }
        if (std::find(all.begin(), all.end(), it->first) == all.end()) {
            it = own_.erase(it);
        } else {
            ++it;
        }
    }
    for (Form* f : shown) {
        // Makes the window and its map entry if needed, which is why at() below finds one.
        OwnWindow* window = ownWindow(*f);
        Own& own = own_.at(f);
        // Skips a window that stays where it is and that the damage misses. One just shown still
        // has an empty placed rect, so it differs from the form's rect and is painted.
        if (own.placed == f->rect() && damage.intersected(f->rect()).empty()) {
            continue;
        }
        Image image(f->width(), f->height(), Color::black());
        Canvas canvas(image);
        f->paint(canvas);
        if (own.placed != f->rect()) {
            own.placed = f->rect();
            window->place(own.placed);
        }
        window->present(image);
    }
}

Image Desktop::screenImage() {
    // frame() brings the picture up to date first. The own-window forms are then painted on a
    // copy, so they also lie over overlays already in the frame.
    Image screen = frame();
    Canvas canvas(screen);
    for (Form* f : shownForms()) {
        if (!f->ownWindow()) {
            continue;
        }
        Canvas::Saver saver(canvas);
        canvas.clipTo(f->rect());
        canvas.translate(f->rect().origin());
        f->paint(canvas);
    }
    return screen;
}

const Image& Desktop::frame() {
    if (!damage_.empty()) {
        repaintNow();
    }
    return frame_;
}

bool Desktop::saveScreenshot(const std::filesystem::path& file) {
    return savePng(screenImage(), file);
}

void Desktop::pushOverlay(Overlay& overlay) {
    overlays_.push_back(&overlay);
    // Ends a press in progress: its release will go to the overlay, and a capture left set would
    // keep pulling later moves to the old form.
    captured_ = nullptr;
    invalidate(overlay.rect());
}

void Desktop::removeOverlay(Overlay& overlay) noexcept {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), &overlay), overlays_.end());
    // Asks the overlay for its rect, so it must still be alive here. The repaint uncovers the
    // forms beneath.
    invalidate(overlay.rect());
}

void Desktop::runModal(Overlay& overlay, const std::function<bool()>& answered) {
    struct Depth {
        Desktop& d;
        Overlay& o;
        // Runs on an exception from a handler too, so the box never stays up with the input
        // blocked. The depth is a count because a handler inside the loop can open a second box.
        ~Depth() {
            --d.modalDepth_;
            d.removeOverlay(o);
        }
    };
    pushOverlay(overlay);
    ++modalDepth_;
    Depth depth{*this, overlay};
    auto over = [&] { return answered() || loop_.quitRequested(); };
    // The hour limits one wait, not the box: when it runs out unanswered, the loop waits again.
    while (!over()) {
        loop_.waitFor(over, std::chrono::hours(1));
    }
}

Form* Desktop::formAt(Point pos) const {
    auto shown = shownForms();
    // Forms of their own windows float over the rest.
    std::stable_partition(shown.begin(), shown.end(), [](Form* f) { return !f->ownWindow(); });
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if ((*it)->rect().contains(pos)) {
            return *it;
        }
    }
    return nullptr;
}

void Desktop::mouseDown(Point pos, int button, int shift, int clicks) {
    cursor_ = pos;
    if (!overlays_.empty()) {
        Overlay* o = overlays_.back();
        // A press outside the box is swallowed; it doesn't reach the form below.
        if (o->rect().contains(pos)) {
            o->mouseDown(pos - o->rect().origin());
        }
        return;
    }
    Form* f = formAt(pos);
    // Set before the form's handler runs: a handler that opens a box clears the capture through
    // pushOverlay(), and setting it afterwards would bring it back.
    captured_ = f;
    if (f != nullptr) {
        f->mouseDown({button, shift, pos - f->rect().origin()}, clicks);
    }
}

Form* Desktop::pointerTarget(Form* captured, Point pos) const {
    auto shown = shownForms();
    // The captured pointer is only compared until it is found among the shown forms, so one hidden
    // since the press is passed over.
    if (captured != nullptr && std::find(shown.begin(), shown.end(), captured) != shown.end()) {
        return captured;
    }
    return formAt(pos);
}

void Desktop::mouseMove(Point pos, int button, int shift) {
    cursor_ = pos;
    if (!overlays_.empty()) {
        return;
    }
    Form* f = pointerTarget(captured_, pos);
    if (f != nullptr) {
        // During a capture the pointer may leave the form, so local positions can be negative: a
        // form at (100,50) gets (-10,10) for (90,60).
        f->mouseMove({button, shift, pos - f->rect().origin()});
    }
}

void Desktop::mouseUp(Point pos, int button, int shift) {
    cursor_ = pos;
    if (!overlays_.empty()) {
        Overlay* o = overlays_.back();
        // Unlike a press, a release is delivered even outside the box, so the overlay learns that
        // a press begun inside it has ended.
        o->mouseUp(pos - o->rect().origin());
        return;
    }
    // The capture is given up before the handler runs, so it is gone whatever the handler does.
    Form* f = pointerTarget(std::exchange(captured_, nullptr), pos);
    if (f != nullptr) {
        f->mouseUp({button, shift, pos - f->rect().origin()});
    }
}

void Desktop::mouseWheel(int amount) {
    if (!overlays_.empty()) {
        return;
    }
    // The wheel goes to the front form, wherever the pointer is.
    if (Form* f = activeForm()) {
        f->mouseWheel(amount);
    }
}

void Desktop::keyDown(int keyCode, int shift) {
    if (!overlays_.empty()) {
        overlays_.back()->keyDown(keyCode, shift);
        return;
    }
    if (Form* f = activeForm()) {
        f->keyDown(keyCode, shift);
    }
}

void Desktop::keyUp(int keyCode, int shift) {
    // Overlays have no key-up handler; the release is dropped rather than given to a form behind
    // the box.
    if (!overlays_.empty()) {
        return;
    }
    if (Form* f = activeForm()) {
        f->keyUp(keyCode, shift);
    }
}

void Desktop::keyPress(int keyAscii) {
    if (!overlays_.empty()) {
        overlays_.back()->keyPress(keyAscii);
        return;
    }
    if (Form* f = activeForm()) {
        f->keyPress(keyAscii);
    }
}

}  // namespace ui
