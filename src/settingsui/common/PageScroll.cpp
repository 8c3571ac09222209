#include "settingsui/common/PageScroll.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace settingsui {

void PageScroll::hold(const std::vector<ui::Control*>& controls) {
    for (ui::Control* c : controls) {
        if (c == this || c == &outOfView_ || c->container() != nullptr) {
            continue;
        }
        c->setContainer(this);
        if (dynamic_cast<ui::Label*>(c) != nullptr) {
            c->setEnabled(false);
        }
        held_.push_back({c, c->rect()});
    }
    ZOrder(1);
}

void PageScroll::placed(ui::Size page) {
    // The pane stays at the page's corner, so its controls stay where the
    // plan put them.
    move({0, 0, page.width, page.height});
    content_ = page.height;
    for (Held& h : held_) {
        h.placed = h.control->rect();
        content_ = std::max(content_, h.placed.bottom());
    }
    offset_ = std::clamp(offset_, 0, most());
    apply();
}

void PageScroll::scrollTo(int offset) {
    offset = std::clamp(offset, 0, most());
    if (offset == offset_) {
        return;
    }
    offset_ = offset;
    apply();
    invalidate();
}

void PageScroll::apply() {
    // A page that shows all its controls again (a reset) shows the holder
    // too: it never shows.
    outOfView_.setVisible(false);
    for (Held& h : held_) {
        const ui::Rect r = h.placed.translated({0, -offset_});
        h.control->move(r);
        h.control->setContainer(r.y >= 0 && r.bottom() <= height() ? this : &outOfView_);
    }
}

void PageScroll::paint(ui::Canvas& canvas) {
    if (most() == 0) {
        return;
    }
    // The bar: the part in view against the whole, in the margin right of
    // the columns.
    const int thick = std::max(3, ui::look::rowHeight() / 10);
    const int view = height();
    const int thumb = std::max(thick * 4, view * view / content_);
    const int at = (view - thumb) * offset_ / most();
    canvas.fillRect({width() - thick - 1, at, thick, thumb}, ui::look::palette().edge);
}

void PageScroll::onMouseDown(const ui::MouseInput& in) {
    pressing_ = true;
    pressY_ = in.pos.y;
    pressOffset_ = offset_;
}

void PageScroll::onMouseMove(const ui::MouseInput& in) {
    if (pressing_) {
        scrollTo(pressOffset_ - (in.pos.y - pressY_));
    }
}

void PageScroll::onMouseUp(const ui::MouseInput& /*in*/) {
    pressing_ = false;
}

void PageScroll::onMouseWheel(int amount) {
    scrollTo(offset_ + (amount > 0 ? -1 : 1) * ui::look::rowHeight());
}

}  // namespace settingsui
