/*
 * Runs an on-screen keyboard that edits one line of text, text_. A touch on a key or ClickIt(0)
 * ends in KeyClick, which acts on the key's caption and then moves the highlight with select. OK
 * hands the text to the host through HitOkButton, and ESC clears it and raises doquit. Shift is
 * held twice, in shiftOn_ and in the caption of its key, and setShift keeps the two in step.
 */
#include "controls/UCOSK.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace controls {

namespace {

// The position is the key's index and the caption is also its action in KeyClick, so changing a
// word such as "OK" here means changing it there.
constexpr std::array<const char*, UCOSK::kKeyCount> kCaptions = {
    "1",     "2",     "3",  "4",   "5", "6", "7", "8", "9", "0",   //
    "Q",     "W",     "E",  "R",   "T", "Y", "U", "I", "O", "P",   //
    "A",     "S",     "D",  "F",   "G", "H", "J", "K", "L", "OK",  //
    "Z",     "X",     "C",  "V",   "B", "N", "M", ".", "-", "!",   //
    "SHIFT", "SPACE", "<X", "ESC",
};

// Four rows of ten keys come first, which puts "SHIFT" at index 40; it must follow any change to
// the table.
constexpr int kShiftKey = 40;

}  // namespace

UCOSK::UCOSK(ui::Form& parent) : ui::Control(parent) {
    setAutoRedraw(false);
    for (size_t i = 0; i < keys_.size(); ++i) {
        keys_[i].caption = kCaptions[i];
        keys_[i].back = backOle_;
    }
    move({0, 0, 428, 376});
    UCResize();
}

void UCOSK::setShift(bool on) {
    shiftOn_ = on;
    // Capitals mean shift is on. KeyClick reads this caption to know which way to toggle.
    keys_[kShiftKey].caption = on ? "SHIFT" : "Shift";
}

void UCOSK::KeyClick(int32_t Index) {
    // The old highlight is taken off before the index is checked, so it is gone even when a bad
    // index throws.
    if (highlight_ >= 0 && highlight_ < kKeyCount) {
        keys_[size_t(highlight_)].back = savedColor_;
    }
    invalidate();
    if (Index < 0 || Index >= kKeyCount) {
        throw runtime::makeError(runtime::err::kSubscriptOutOfRange);
    }
    const std::string caption = keys_[size_t(Index)].caption;
    if (caption == "Shift") {
        setShift(true);
    } else if (caption == "SHIFT") {
        setShift(false);
    } else if (caption == "SPACE") {
        text_ += ' ';
        // Shift comes on after a space and goes off after one character: SPACE, A, B adds " Ab".
        setShift(true);
    } else if (caption == "OK") {
        SubmitText();
        // OK and ESC return without calling select, so neither becomes the selected key.
        return;
    } else if (caption == "<X") {
        if (!text_.empty()) {
            text_.pop_back();
            // Deleting back to the start of the text or of a word turns shift on again, as if the
            // word had not been begun.
            if (text_.empty() || text_.back() == ' ') {
                setShift(true);
            }
        }
    } else if (caption == "ESC") {
        CancelInput();
        return;
    } else if (shiftOn_) {
        text_ += runtime::toUpperAscii(caption);
        setShift(false);
    } else {
        text_ += runtime::toLowerAscii(caption);
    }
    select(Index);
}

void UCOSK::select(int index) {
    selected_ = index;
    ShowSelection();
}

void UCOSK::SubmitText() {
    // A copy, so a handler that changes its argument leaves text_ alone. The text is not cleared
    // after OK.
    std::string oString = text_;
    HitOkButton(oString);
}

void UCOSK::CancelInput() {
    text_.clear();
    invalidate();
    doquit();
}

void UCOSK::ShowSelection() {
    Key& sel = keys_[size_t(selected_)];
    savedColor_ = sel.back;
    // If the selection colour equals the keys' own, white is used so that the selected key still
    // stands out.
    sel.back = selectionOle_ == backOle_ ? ui::kOleWhite : selectionOle_;
    if (highlight_ != selected_ && highlight_ >= 0 && highlight_ < kKeyCount) {
        keys_[size_t(highlight_)].back = savedColor_;
    }
    highlight_ = selected_;
    invalidate();
}

// 0 presses the selected key. Codes 65 to 90 and 48 to 57 are added as the ASCII letters A to Z
// and digits, without regard to shift, and other codes are ignored.
void UCOSK::ClickIt(int32_t KeyStr) {
    if (KeyStr == 0) {
        KeyClick(selected_);
        return;
    }
    if ((KeyStr >= 65 && KeyStr <= 90) || (KeyStr >= 48 && KeyStr <= 57)) {
        text_ += char(KeyStr);
        invalidate();
    }
}

// Moves the highlight back to the first key, "1", and leaves shift as it was.
void UCOSK::ClearInput() {
    text_.clear();
    select(0);
}

void UCOSK::SetCaption(const std::string& Capt) {
    caption_ = Capt;
    captionVisible_ = true;
    invalidate();
}

void UCOSK::SetValue(const std::string& Value) {
    text_ = Value;
    setShift(false);
    invalidate();
}

void UCOSK::setSearchTextFontName(const std::string& name) {
    searchFont_.setName(name);
    invalidate();
}

void UCOSK::setSearchTextFontSize(float size) {
    searchFont_.setSize(size);
    invalidate();
}

void UCOSK::setSearchTextFontbold(bool on) {
    searchFont_.setBold(on);
    invalidate();
}

void UCOSK::setSearchTextFontItalic(bool on) {
    searchFont_.setItalic(on);
    invalidate();
}

void UCOSK::setSearchFontColor(uint32_t ole) {
    searchColor_ = ole;
    invalidate();
}

void UCOSK::setKeyFontName(const std::string& name) {
    keyFont_.setName(name);
    invalidate();
}

void UCOSK::setKeyFontSize(float size) {
    keyFont_.setSize(size);
    invalidate();
}

void UCOSK::setKeyFontBold(bool on) {
    keyFont_.setBold(on);
    invalidate();
}

void UCOSK::setKeyFontItalic(bool on) {
    keyFont_.setItalic(on);
    invalidate();
}

void UCOSK::setKeyFontColor(uint32_t ole) {
    keyColor_ = ole;
    invalidate();
}

void UCOSK::setBackColor(uint32_t ole) {
    // Keys and the text line take it at the next layout.
    backOle_ = ole;
    invalidate();
}

void UCOSK::onMouseDown(const ui::MouseInput& in) {
    int key = keyAt(in.pos);
    // Remembered for the rest of the touch, so that the release, click and double click of a key
    // press are not passed on as events of the control.
    pressedOnKey_ = key >= 0;
    if (pressedOnKey_) {
        KeyClick(key);
        return;
    }
    ui::Control::onMouseDown(in);
}

void UCOSK::onMouseUp(const ui::MouseInput& in) {
    if (!pressedOnKey_) {
        ui::Control::onMouseUp(in);
    }
}

void UCOSK::onClick() {
    if (!pressedOnKey_) {
        Click();
    }
}

void UCOSK::onDblClick() {
    if (!pressedOnKey_) {
        DblClick();
    }
}

}  // namespace controls
