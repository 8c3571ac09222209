#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace ui {

// A report list: column headers and rows of an item text with up to four
// sub-items. Touch selects a row (ItemClick); scrolled as a list box.
class ListView : public Control {
public:
    struct Item {
        std::string text;
        std::array<std::string, 4> subItems;
    };

    explicit ListView(Form& parent);

    // Columns: header text and width in pixels.
    void addColumn(std::string header, int width);
    int columnCount() const noexcept { return static_cast<int>(columns_.size()); }
    const std::string& columnHeader(int index) const;

    // Appends a row; returns its index.
    int add(Item item);
    void remove(int index);
    void clear();
    int count() const noexcept { return static_cast<int>(items_.size()); }
    const Item& item(int index) const;
    // -1 for none; setting it by code raises ItemClick as a touch does.
    int selectedIndex() const noexcept { return selected_; }
    void setSelectedIndex(int index);

    Event<void(int index)> ItemClick;

    void paint(Canvas& canvas) override;
    std::optional<std::string> cutText() const override;
    void onMouseDown(const MouseInput& in) override;
    void onMouseMove(const MouseInput& in) override;
    void onMouseUp(const MouseInput& in) override;
    void onKeyDown(int& keyCode, int& shift) override;
    void onMouseWheel(int amount) override;

protected:
    // A field: the palette's, until one is set.
    Color defaultBackColor() const noexcept override;

private:
    struct Column {
        std::string header;
        int width;
    };
    int rowHeight() const noexcept;
    int rowsInView() const noexcept;
    void setTop(int row);
    void keepInView();

    std::vector<Column> columns_;
    std::vector<Item> items_;
    int selected_ = -1;
    int top_ = 0;
    look::RowDrag drag_;
};

}  // namespace ui
