#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/widgets/WidgetLook.h"

namespace ui {

// A drop-down list: pick-only (Text is the chosen entry) or editable (Text
// can also be typed; typing raises Change and selects nothing). Touching it
// (an editable one: its button) opens the list over the form; touching an
// entry chooses it, touching anywhere else closes it. Setting ListIndex by
// code raises Click as a choice does, when it changes.
class ComboBox : public Control {
public:
    enum class Style { Editable, PickOnly };

    ComboBox(Form& parent, Style style);

    Style style() const noexcept { return style_; }
    void AddItem(std::string text, int32_t itemData = 0);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const noexcept { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;
    int32_t ItemData(int index) const;
    int ListIndex() const noexcept { return index_; }
    void setListIndex(int index);
    const std::string& Text() const noexcept { return text_; }
    // Editable: sets the text (selecting nothing), raising Change. Pick-only:
    // chooses the entry of that text, if any.
    void setText(std::string text);
    bool droppedDown() const noexcept { return dropped_; }
    void setDroppedDown(bool on);
    // While the list is open the control covers its whole form, so that
    // the next touch comes to it wherever it lands. These give the box and
    // the open list (empty when closed) in form pixels.
    Rect boxRect() const noexcept { return dropped_ ? closedRect_ : rect(); }
    Rect listRect() const noexcept { return dropped_ ? list_ : Rect{}; }
    int listRowHeight() const noexcept { return rowHeight_; }

    // Raised when the typed text changes.
    Event<void()> Change;

    void paint(Canvas& canvas) override;
    // The chosen text or any entry too wide for the box.
    std::optional<std::string> cutText() const override;
    void onMouseDown(const MouseInput& in) override;
    void onMouseMove(const MouseInput& in) override;
    void onMouseUp(const MouseInput& in) override;
    void onClick() override;
    void onKeyDown(int& keyCode, int& shift) override;
    void onKeyPress(int& keyAscii) override;
    void onMouseWheel(int amount) override;

protected:
    // A field: the palette's, until one is set.
    Color defaultBackColor() const noexcept override;

private:
    struct Item {
        std::string text;
        int32_t data;
    };

    void open();
    void close();
    void layoutList();
    int listRows() const noexcept;
    void setListTop(int row);
    void keepHotInView();
    int listRowAt(Point formPos) const noexcept;
    void typed(std::string text);

    Style style_;
    std::vector<Item> items_;
    int index_ = -1;
    std::string text_;
    bool dropped_ = false;
    int listTop_ = 0;
    int hot_ = -1;
    int rowHeight_;
    Rect closedRect_;
    Control* closedContainer_ = nullptr;
    Rect list_;
    look::RowDrag drag_;
    bool pressedInList_ = false;
};

}  // namespace ui
