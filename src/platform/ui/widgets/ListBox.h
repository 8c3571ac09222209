#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace ui {

// A list of text rows, touch-sized, scrolled by drag, wheel and keys (up,
// down, page up and down). ListIndex -1 is no selection; setting it by
// code raises Click as a touch does, when it changes.
class ListBox : public Control {
public:
    explicit ListBox(Form& parent);

    void AddItem(std::string text, int32_t itemData = 0);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const noexcept { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;
    int32_t ItemData(int index) const;
    int ListIndex() const noexcept { return index_; }
    void setListIndex(int index);
    // The first row in view.
    int TopIndex() const noexcept { return top_; }
    void setTopIndex(int index);
    // Row height in pixels (touch-sized by default).
    int rowHeight() const noexcept { return rowHeight_; }
    void setRowHeight(int pixels);

    void paint(Canvas& canvas) override;
    std::optional<std::string> cutText() const override;
    void onMouseDown(const MouseInput& in) override;
    void onMouseMove(const MouseInput& in) override;
    void onMouseUp(const MouseInput& in) override;
    void onClick() override;
    void onKeyDown(int& keyCode, int& shift) override;
    void onMouseWheel(int amount) override;

protected:
    // A field: the palette's, until one is set.
    Color defaultBackColor() const noexcept override;

private:
    struct Item {
        std::string text;
        int32_t data;
    };
    void keepInView();
    int rowsInView() const noexcept;

    std::vector<Item> items_;
    int index_ = -1;
    int top_ = 0;
    int rowHeight_;
    look::RowDrag drag_;
};

}  // namespace ui
