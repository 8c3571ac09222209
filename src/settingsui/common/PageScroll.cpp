#include "settingsui/common/PageScroll.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace settingsui {

void PageScroll::hold(const std::vector<ui::Control*>& controls) {
    for (ui::Control* c : controls) {
        if (c == this || c->container() != nullptr) {
            continue;
        }
        c->setContainer(this);
        if (dynamic_cast<ui::Label*>(c) != nullptr) {
            c->setEnabled(false);
        }
    }
    ZOrder(1);
}

void PageScroll::placed(ui::Size page) {
    view_ = page.height;
    int bottom = page.height;
    for (const ui::Control* c : contained()) {
        bottom = std::max(bottom, c->rect().bottom());
    }
    // The controls were placed from the page's top: the pane starts there
    // too, then goes back to the part that was in view.
    const int wanted = offset_;
    offset_ = 0;
    std::vector<std::pair<ui::Control*, ui::Rect>> kept;
    for (ui::Control* c : contained()) {
        kept.emplace_back(c, c->rect());
    }
    move({0, 0, page.width, bottom});
    for (auto& [c, r] : kept) {
        c->move(r);
    }
    scrollTo(wanted);
}

void PageScroll::scrollTo(int offset) {
    offset = std::clamp(offset, 0, most());
    if (offset == offset_) {
        return;
    }
    offset_ = offset;
    move({0, -offset_, width(), height()});
}

void PageScroll::paint(ui::Canvas& canvas) {
    if (most() == 0) {
        return;
    }
    // The bar: the part in view against the whole, in the margin right of
    // the columns.
    const int thick = std::max(3, ui::look::rowHeight() / 10);
    const int thumb = std::max(thick * 4, view_ * view_ / height());
    const int at = offset_ + (view_ - thumb) * offset_ / most();
    canvas.fillRect({width() - thick - 1, at, thick, thumb}, ui::look::kEdge);
}

void PageScroll::onMouseDown(const ui::MouseInput& in) {
    pressing_ = true;
    pressY_ = in.pos.y + top();
    pressOffset_ = offset_;
}

void PageScroll::onMouseMove(const ui::MouseInput& in) {
    if (pressing_) {
        scrollTo(pressOffset_ - (in.pos.y + top() - pressY_));
    }
}

void PageScroll::onMouseUp(const ui::MouseInput& /*in*/) {
    pressing_ = false;
}

void PageScroll::onMouseWheel(int amount) {
    scrollTo(offset_ + (amount > 0 ? -1 : 1) * ui::look::rowHeight());
}

}  // namespace settingsui
