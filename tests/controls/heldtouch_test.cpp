#include <gtest/gtest.h>

#include <chrono>

#include "controls/HeldTouch.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Input.h"

namespace {

using namespace std::chrono_literals;
using controls::HeldTouch;
namespace held = controls::held;

// A form as the players keep one: HeldButton, the repeat counter, a 100 ms
// timer that repeats the held control, and a forward and a rewind button
// wired as the screens wire theirs.
struct TouchForm {
    explicit TouchForm(int32_t delay, bool tapSteps = true) : delay(delay) {
        if (tapSteps) {
            forward.onTap = [this] { ++taps; };
        }
        ForwardBtn.MouseDown = [this](int&, int&, float&, float&) { forward.press(); };
        ForwardBtn.MouseUp = [this](int&, int&, float&, float&) { forward.release(); };
        ForwardBtn.move({10, 10, 40, 40});
        timer.setInterval(100);
        timer.setEnabled(true);
    }
    void tick() {
        if (HeldButton == held::kForward) {
            forward.repeatTick(delay, [this] { ++repeats; });
        }
    }

    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Form form{"touchhost"};
    ui::ImageControl ForwardBtn{form};
    ui::Picture pressedPic{ui::Image(4, 4, ui::Color::white())};
    ui::Picture restingPic{ui::Image(6, 6, ui::Color::black())};
    int32_t HeldButton = held::kNone;
    int16_t TSButtonRepeat = 0;
    int32_t delay;
    HeldTouch forward{HeldButton,
                      held::kForward,
                      {.button = &ForwardBtn,
                       .pressed = &pressedPic,
                       .resting = &restingPic,
                       .repeatCount = &TSButtonRepeat}};
    HeldTouch rewind{HeldButton, held::kRewind, {.repeatCount = &TSButtonRepeat}};
    event::Timer timer{loop, [this] { tick(); }};
    int taps = 0;
    int repeats = 0;
};

TEST(HeldTouch, ATapStepsOnceAndAHoldStepsByTheTimerOnly) {
    struct Case {
        const char* name;
        int32_t delay;  // ticks that only count
        std::chrono::milliseconds heldFor;
        bool tapSteps;
        int repeats;  // steps by the timer
        int taps;     // steps by the release
    };
    const Case cases[] = {
        {"tap", 4, 0ms, true, 0, 1},
        {"released between two ticks", 4, 50ms, true, 0, 1},
        {"released while the ticks still count", 4, 450ms, true, 0, 1},
        {"held past the repeat delay", 4, 700ms, true, 3, 0},
        {"no delay: every tick steps", 0, 250ms, true, 2, 0},
        {"a tap that does nothing", 4, 50ms, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchForm f(c.delay, c.tapSteps);
        f.ForwardBtn.onMouseDown({});
        EXPECT_EQ(f.HeldButton, held::kForward);
        EXPECT_EQ(f.ForwardBtn.picture().width(), 4) << "pressed";
        f.loop.advance(c.heldFor);
        EXPECT_EQ(f.repeats, c.repeats);
        EXPECT_EQ(f.taps, 0);
        // Up anywhere: the pointer may have slid off the button meanwhile.
        f.ForwardBtn.onMouseUp({.pos = {200, 200}});
        EXPECT_EQ(f.HeldButton, held::kNone);
        EXPECT_EQ(f.TSButtonRepeat, 0);
        EXPECT_EQ(f.ForwardBtn.picture().width(), 6) << "resting";
        EXPECT_FALSE(f.forward.steppedSincePress());
        f.loop.advance(1s);
        EXPECT_EQ(f.repeats, c.repeats) << "the release ends the repeat";
        EXPECT_EQ(f.taps, c.taps);
    }
}

TEST(HeldTouch, OnlyAStepOfTheControlHeldCountsAgainstItsTap) {
    TouchForm f(4);
    // A step while nothing is held (the remote's key) leaves the next tap a tap.
    f.forward.stepped();
    f.forward.press();
    f.rewind.stepped();
    f.forward.release();
    EXPECT_EQ(f.taps, 1);

    // The held control's own action from elsewhere (the remote's key while the
    // finger is down) makes the release no tap.
    f.forward.press();
    f.forward.stepped();
    EXPECT_TRUE(f.forward.steppedSincePress());
    f.forward.release();
    EXPECT_EQ(f.taps, 1);

    // A new press starts afresh.
    f.forward.press();
    f.forward.release();
    EXPECT_EQ(f.taps, 2);
}

TEST(HeldTouch, APictureTheSkinLacksLeavesTheButtonAsItIs) {
    TouchForm f(4);
    f.ForwardBtn.setPicture(f.restingPic);
    f.pressedPic = ui::Picture();
    f.forward.press();
    EXPECT_EQ(f.ForwardBtn.picture().width(), 6);
    f.restingPic = ui::Picture();
    f.pressedPic = ui::Picture(ui::Image(4, 4));
    f.forward.release();
    EXPECT_EQ(f.ForwardBtn.picture().width(), 6);
    EXPECT_EQ(f.HeldButton, held::kNone);
}

}  // namespace
