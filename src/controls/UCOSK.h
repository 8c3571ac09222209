#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace controls {

// The on-screen keyboard: a prompt, the text typed so far and 44 keys in
// five rows. A touch on a key acts on the press. "OK" hands the text to the
// host through HitOkButton; "ESC" empties it and raises doquit. Layout is
// worked out in the control's own units (twips by default) from its width.
class UCOSK : public ui::Control {
public:
    static constexpr int kKeyCount = 44;

    explicit UCOSK(ui::Form& parent);

    // --- Events (the standard ones pass the background's input through) ---
    ui::Event<void(std::string& oString)> HitOkButton;
    ui::Event<void()> doquit;

    // --- Methods ---
    // Throws runtime::Error 9 for an index outside 0..43 (after the
    // highlight is taken off), as the host's own trap expects.
    void KeyClick(int32_t Index);
    void ClickIt(int32_t KeyStr = 0);
    void ClearInput();
    void SetCaption(const std::string& Capt);
    void SetValue(const std::string& Value);
    const std::string& UserText() const noexcept { return text_; }
    const std::string& Caption() const noexcept { return caption_; }
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void UCResize();
    // Sets the control's own coordinate system from two corners.
    void Scale_(float X1, float Y1, float X2, float Y2);

    // --- Properties ---
    const std::string& SearchTextFontName() const noexcept { return searchFont_.name(); }
    void setSearchTextFontName(const std::string& name);
    float SearchTextFontSize() const noexcept { return searchFont_.size(); }
    void setSearchTextFontSize(float size);
    bool SearchTextFontbold() const noexcept { return searchFont_.bold(); }
    void setSearchTextFontbold(bool on);
    bool SearchTextFontItalic() const noexcept { return searchFont_.italic(); }
    void setSearchTextFontItalic(bool on);
    uint32_t SearchFontColor() const noexcept { return searchColor_; }
    void setSearchFontColor(uint32_t ole);
    const std::string& KeyFontName() const noexcept { return keyFont_.name(); }
    void setKeyFontName(const std::string& name);
    float KeyFontSize() const noexcept { return keyFont_.size(); }
    void setKeyFontSize(float size);
    bool KeyFontBold() const noexcept { return keyFont_.bold(); }
    void setKeyFontBold(bool on);
    bool KeyFontItalic() const noexcept { return keyFont_.italic(); }
    void setKeyFontItalic(bool on);
    uint32_t KeyFontColor() const noexcept { return keyColor_; }
    void setKeyFontColor(uint32_t ole);
    uint32_t BackColor() const noexcept { return backOle_; }
    void setBackColor(uint32_t ole);
    uint32_t SelectionBoxClr() const noexcept { return selectionOle_; }
    void setSelectionBoxClr(uint32_t ole) noexcept { selectionOle_ = ole; }
    int16_t ScaleMode() const noexcept { return scaleMode_; }
    void setScaleMode(int16_t mode);
    float ScaleWidth() const noexcept;
    float ScaleHeight() const noexcept;
    float ScaleLeft() const noexcept { return scaleLeft_; }
    float ScaleTop() const noexcept { return scaleTop_; }

    // --- State, for hosts and tests ---
    struct KeyRect {
        double left = 0, top = 0, width = 0, height = 0;  // own units
    };
    const std::string& keyCaption(int index) const { return keys_.at(size_t(index)).caption; }
    uint32_t keyColor(int index) const { return keys_.at(size_t(index)).back; }
    KeyRect keyRect(int index) const { return keys_.at(size_t(index)).rect; }
    int32_t SelectedIndex() const noexcept { return selected_; }
    int32_t HighlightIndex() const noexcept { return highlight_; }
    bool ShiftOn() const noexcept { return shiftOn_; }
    bool captionVisible() const noexcept { return captionVisible_; }
    // The key under a point of the control (pixels), -1 for none.
    int keyAt(ui::Point p) const noexcept;

    void paint(ui::Canvas& canvas) override;
    void onMouseDown(const ui::MouseInput& in) override;
    void onMouseUp(const ui::MouseInput& in) override;
    void onClick() override;
    void onDblClick() override;

private:
    struct Key {
        std::string caption;
        uint32_t back = 0;
        KeyRect rect;
    };

    void ShowSelection();
    void SubmitText();
    void CancelInput();
    void setShift(bool on);
    void select(int index);
    // Own units per pixel.
    double unitsPerPixel() const noexcept;
    ui::Rect toPixels(const KeyRect& r) const noexcept;
    double lineUnits(const ui::Font& font) const;

    std::array<Key, kKeyCount> keys_;
    std::string text_;
    std::string caption_;
    bool captionVisible_ = false;
    int32_t selected_ = 0;
    int32_t highlight_ = 0;
    uint32_t savedColor_ = 0;
    bool shiftOn_ = true;
    uint32_t selectionOle_ = ui::kOleButtonFace;
    uint32_t backOle_ = ui::kOleButtonFace;
    uint32_t keyColor_ = 0;
    uint32_t searchColor_ = ui::kOleButtonText;
    uint32_t textLineBack_ = ui::kOleButtonFace;
    ui::Font searchFont_{"Verdana", 14};
    ui::Font keyFont_{"Verdana", 14};
    int16_t scaleMode_ = 1;
    double userScaleWidth_ = 6420;
    double userScaleHeight_ = 5640;
    float scaleLeft_ = 0;
    float scaleTop_ = 0;
    // One search-font line: the height of the caption and of the typed text.
    double lineUnits_ = 0;
    bool pressedOnKey_ = false;
};

}  // namespace controls
