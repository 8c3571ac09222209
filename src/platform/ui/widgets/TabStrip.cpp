/*
 * Lays captions out as tabs in one or more rows and tracks which one is selected. layoutTabs fills
 * tabRects_ in step with tabs_, and both painting and hit testing read those rectangles, so it has
 * to run after a change of captions or width. Touch and arrow keys both end in setSelectedItem,
 * the one place that raises Click. Indexes are 1-based outside the vectors, with 0 standing for no
 * tab.
 */
#include "platform/ui/widgets/TabStrip.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace ui {

namespace {

// tabCaption returns a reference, so the empty result for a bad index needs an object that
// outlives the call.
const std::string kNoText;
constexpr int kBorder = 2;

}  // namespace

TabStrip::TabStrip(Form& parent) : Control(parent) {
    setAutoRedraw(false);
    // Sets tabHeight_ even with no tabs, so clientRect already leaves room for one row.
    layoutTabs();
}

void TabStrip::addTab(std::string caption) {
    tabs_.push_back(std::move(caption));
    // The first tab is selected from the start, as a loaded strip shows it.
    if (selected_ == 0) {
        // Set directly rather than through setSelectedItem, so adding the first tab raises no
        // Click.
        selected_ = 1;
    }
    layoutTabs();
    invalidate();
}

const std::string& TabStrip::tabCaption(int index) const {
    return index >= 1 && index <= tabCount() ? tabs_[size_t(index - 1)] : kNoText;
}

void TabStrip::setSelectedItem(int index) {
    // Choosing the tab already selected does nothing, so touching it again raises no Click.
    if (index < 1 || index > tabCount() || index == selected_) {
        return;
    }
    selected_ = index;
    invalidate();
    Click();
}

Rect TabStrip::clientRect() const noexcept {
    const int top = rows_ * tabHeight_ + kBorder;
    // left() and top() shift the area from the strip's pixels to the form's. The local top hides
    // the method, hence this->.
    return {left() + kBorder, this->top() + top, std::max(0, width() - 2 * kBorder),
            std::max(0, height() - top - kBorder)};
}

Rect TabStrip::tabRect(int index) const noexcept {
    return index >= 1 && index <= int(tabRects_.size()) ? tabRects_[size_t(index - 1)] : Rect{};
}

void TabStrip::resized() {
    layoutTabs();
}

// Tabs fill rows from the left; one that does not fit starts a new row.
// Where narrower margins save a row of tabs, the page below gets it.
void TabStrip::layoutTabs() {
    tabHeight_ = look::rowHeight();
    const Font& font = look::font();
    // Rebuilds tabRects_ and rows_ from scratch for one side margin, so it can be run repeatedly
    // to compare margins.
    auto place = [&](int pad) {
        tabRects_.clear();
        int x = 0;
        int row = 0;
        for (const std::string& caption : tabs_) {
            const int w = std::max(font.textWidth(look::shownCaption(caption)) + 2 * pad, tabHeight_ * 2);
            // The x > 0 test leaves a tab wider than the strip on its own row instead of putting
            // an empty row before it.
            if (x > 0 && x + w > width()) {
                x = 0;
                ++row;
            }
            tabRects_.push_back({x, row * tabHeight_, w, tabHeight_});
            x += w;
        }
        rows_ = row + 1;
    };
    // The narrow margin gives the fewest rows; the wide one is kept only if it needs no more. With
    // height 44, width 300 and three texts 70 wide, narrow tabs take 3 * 92 = 276 in one row but
    // wide ones 3 * 114 = 342 in two, so the narrow layout is placed again.
    place(tabHeight_ / 4);
    const int fewest = rows_;
    place(tabHeight_ / 2);
    if (rows_ > fewest) {
        place(tabHeight_ / 4);
    }
}

int TabStrip::tabAt(Point local) const noexcept {
    for (size_t i = 0; i < tabRects_.size(); ++i) {
        if (tabRects_[i].contains(local)) {
            return int(i) + 1;
        }
    }
    return 0;
}

void TabStrip::paint(Canvas& canvas) {
    const look::Palette& pal = look::palette();
    canvas.fillRect(localRect(), backColor());
    const Font& font = look::font();
    const int bodyTop = rows_ * tabHeight_;
    canvas.drawRect({0, bodyTop - 1, width(), height() - bodyTop + 1}, pal.edge);
    // Flat tabs; the chosen one is lit and underlined in the accent.
    const int bar = std::max(3, tabHeight_ / 12);
    for (int i = 1; i <= tabCount(); ++i) {
        const Rect r = tabRects_[size_t(i - 1)];
        const bool on = i == selected_;
        const Rect face{r.x + 1, r.y + 1, r.width - 2, r.height - 2};
        canvas.fillRect(face, on ? pal.selection : pal.surface);
        canvas.drawRect(face, pal.edge);
        if (on) {
            canvas.fillRect({face.x, face.bottom() - bar, face.width, bar}, pal.accent);
        }
        const std::string shown = look::shownCaption(tabs_[size_t(i - 1)]);
        const int tw = font.textWidth(shown);
        const Color ink = !enabled() ? pal.dimText : on ? pal.selectionText : pal.text;
        // The bar's height is left out for every tab, so a caption does not shift when its tab is
        // selected.
        look::drawTextIn(canvas, font, shown,
                         {face.x + (face.width - tw) / 2, face.y, tw + 1, face.height - bar}, ink);
    }
}

void TabStrip::onMouseDown(const MouseInput& in) {
    look::takeFocus(*this);
    Control::onMouseDown(in);
}

void TabStrip::onMouseUp(const MouseInput& in) {
    Control::onMouseUp(in);
    // The tab under the release counts, whichever one was pressed; a release outside the tabs
    // changes nothing.
    if (const int tab = tabAt(in.pos); tab != 0) {
        setSelectedItem(tab);
    }
}

void TabStrip::onClick() {
    // Click comes from the change of tab, not from every release.
}

void TabStrip::onKeyDown(int& keyCode, int& shift) {
    KeyDown(keyCode, shift);
    // Selection stops at the first and last tab rather than wrapping round.
    if (keyCode == vk::Left && selected_ > 1) {
        setSelectedItem(selected_ - 1);
    } else if (keyCode == vk::Right && selected_ < tabCount()) {
        setSelectedItem(selected_ + 1);
    }
}

}  // namespace ui
