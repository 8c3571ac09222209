#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

// A row of touch-sized tabs over a client area in which the selected tab's
// page shows. SelectedItem is 1-based; changing it by touch, by the arrow
// keys or by code raises Click.
class TabStrip : public Control {
public:
    explicit TabStrip(Form& parent);

    // Captions as the system writes them: "&&" shows as one "&".
    void addTab(std::string caption);
    int tabCount() const noexcept { return static_cast<int>(tabs_.size()); }
    const std::string& tabCaption(int index) const;
    int SelectedItem() const noexcept { return selected_; }
    void setSelectedItem(int index);
    // The page area under the tabs, in form pixels.
    Rect clientRect() const noexcept;
    // Where tab `index` (1-based) is drawn, in the strip's own pixels.
    Rect tabRect(int index) const noexcept;

    void paint(Canvas& canvas) override;
    void onMouseDown(const MouseInput& in) override;
    void onMouseUp(const MouseInput& in) override;
    void onClick() override;
    void onKeyDown(int& keyCode, int& shift) override;

protected:
    void resized() override;

private:
    void layoutTabs();
    int tabAt(Point local) const noexcept;

    std::vector<std::string> tabs_;
    std::vector<Rect> tabRects_;
    int rows_ = 1;
    int tabHeight_ = 0;
    int selected_ = 0;
};

}  // namespace ui
