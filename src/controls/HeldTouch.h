#pragma once

#include <cstdint>
#include <functional>

#include "controls/UCListBox.h"

namespace ui {
class ImageControl;
class Picture;
}  // namespace ui

namespace controls {

// What a form keeps in its HeldButton while a touch control is held; the
// players and the library give their buttons the same codes.
namespace held {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kVolumeUp = 1;
inline constexpr int32_t kVolumeDown = 2;
inline constexpr int32_t kForward = 3;
inline constexpr int32_t kRewind = 4;
inline constexpr int32_t kPageUp = controls::kPageUp;
inline constexpr int32_t kPageDown = controls::kPageDown;
}  // namespace held

// One touch control that repeats while it is held. The press shows the
// pressed picture and puts the control's code in the form's HeldButton; the
// form's timer repeats the action while the code is there, through
// repeatTick or by calling stepped(); the release clears the code, shows the
// resting picture and, when nothing stepped since the press, acts once by
// onTap (a tap between two ticks of the timer is still a step).
class HeldTouch {
public:
    struct Parts {
        // No button: a zone with no picture of its own (the list's paging).
        ui::ImageControl* button = nullptr;
        // Either picture without a bitmap (the skin lacks it) leaves the button as it is.
        const ui::Picture* pressed = nullptr;
        const ui::Picture* resting = nullptr;
        // Repaint the resting picture at once; else it shows at the next paint.
        bool repaintResting = true;
        // The form's TSButtonRepeat: repeatTick counts in it, the release zeroes it.
        int16_t* repeatCount = nullptr;
    };

    // `heldButton` is the form's HeldButton, `code` this control's value in it.
    HeldTouch(int32_t& heldButton, int32_t code, Parts parts);

    // The release of a press that never stepped; empty: a tap does nothing.
    std::function<void()> onTap;

    void press();
    void release();

    // The control's action ran; while it is held, its release is no tap.
    void stepped();
    // One tick of the form's timer while held: the first `delay` ticks only
    // count, each one after steps by `step`.
    void repeatTick(int32_t delay, const std::function<void()>& step);

    bool held() const noexcept { return heldButton_ == code_; }
    bool steppedSincePress() const noexcept { return stepped_; }
    int32_t code() const noexcept { return code_; }

private:
    int32_t& heldButton_;
    const int32_t code_;
    Parts parts_;
    bool stepped_ = false;
};

}  // namespace controls
