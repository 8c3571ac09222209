/*
 * Turns a press, timer ticks and a release into either repeated steps or a single tap. The form's
 * held-button variable, shared by reference, says which control is down, while stepped_ tells the
 * release whether a tap is still owed.
 */
#include "controls/HeldTouch.h"

#include <cassert>

#include "platform/ui/ImageControl.h"
#include "platform/ui/Picture.h"

namespace controls {

namespace {

void show(ui::ImageControl* button, const ui::Picture* picture, bool repaint) {
    if (button == nullptr || picture == nullptr || !picture->hasBitmap()) {
        return;
    }
    button->setPicture(*picture);
    if (repaint) {
        button->Refresh();
    }
}

}  // namespace

HeldTouch::HeldTouch(int32_t& heldButton, int32_t code, Parts parts)
    : heldButton_(heldButton), code_(code), parts_(parts) {}

void HeldTouch::press() {
    show(parts_.button, parts_.pressed, true);
    stepped_ = false;
    heldButton_ = code_;
}

void HeldTouch::release() {
    // Cleared first: the tap's action must not count itself as a repeat.
    heldButton_ = held::kNone;
    show(parts_.button, parts_.resting, parts_.repaintResting);
    if (!stepped_ && onTap) {
        onTap();
    }
    if (parts_.repeatCount != nullptr) {
        *parts_.repeatCount = 0;
    }
    stepped_ = false;
}

void HeldTouch::stepped() {
    if (held()) {
        stepped_ = true;
    }
}

void HeldTouch::repeatTick(int32_t delay, const std::function<void()>& step) {
    assert(parts_.repeatCount != nullptr);
    int16_t& count = *parts_.repeatCount;
    // With a delay of 3, the first three ticks raise the count to 3 and the fourth steps. The
    // count then stays at 3, so later ticks step too until release zeroes it.
    if (count >= delay) {
        stepped();
        step();
    } else {
        ++count;
    }
}

}  // namespace controls
