/*
 * Runs ui::Desktop on a headless backend and checks what it composites, where it sends input and
 * how little it repaints. Forms and controls of plain colours make each pixel tell which of them
 * was drawn last, while small subclasses record the keys, clicks and paints that reach them. Tests
 * feed input by calling the desktop directly and look at the result in frame() or in counters.
 * Message boxes block in their own loop, so whatever is to happen while one is up must be posted
 * to the event loop before show() is called.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBoxDialog.h"

namespace {

// One flat colour fills the form, so a single pixel is enough to tell whether it is in front.
// Wheel amounts are summed, keys are kept in order.
struct ColourForm : ui::Form {
    ColourForm(const char* name, ui::Color c) : ui::Form(name) {
        setBackColor(c);
        setAutoRedraw(false);
    }
    std::vector<int> keys;
    int wheel = 0;
    void Form_KeyDown(int& keyCode, int&) override { keys.push_back(keyCode); }
    void Form_MouseWheel(int amount) override { wheel += amount; }
};

struct Recorder : ui::Control {
    using ui::Control::Control;
    // Positions as the control receives them, which are relative to its own corner and not to the
    // screen.
    std::vector<ui::Point> downs;
    int clicks = 0;
    void onMouseDown(const ui::MouseInput& in) override { downs.push_back(in.pos); }
    void onClick() override { ++clicks; }
};

// Order matters here: the loop is built on the clock and the desktop on the loop, and the
// installed scope comes last, so it is undone before the desktop goes.
struct HeadlessDesktop {
    HeadlessDesktop() : desktop(loop, ui::makeHeadlessBackend({320, 240})) {}
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Desktop desktop;
    ui::ScopedDesktop installed{desktop};
};

TEST(Desktop, CompositesShownFormsByZOrder) {
    HeadlessDesktop h;
    ColourForm back("back", ui::Color(0, 0, 200));
    ColourForm front("front", ui::Color(0, 200, 0));
    back.Show();
    // The front form covers 100 to 149 both ways, so (120, 120) is in both forms and (10, 10) in
    // the back one alone.
    front.move({100, 100, 50, 50});
    front.Show();
    const ui::Image& frame = h.desktop.frame();
    EXPECT_EQ(frame.pixel(10, 10), ui::Color(0, 0, 200));
    EXPECT_EQ(frame.pixel(120, 120), ui::Color(0, 200, 0));
    // Position 0 is the front, so the back form now hides the other one.
    back.ZOrder(0);
    EXPECT_EQ(h.desktop.frame().pixel(120, 120), ui::Color(0, 0, 200));
    back.Hide();
    // With the back form hidden nothing covers this pixel, and the frame shows black there. The
    // form still shown becomes the active one.
    EXPECT_EQ(h.desktop.frame().pixel(10, 10), ui::Color::black());
    EXPECT_EQ(h.desktop.activeForm(), &front);
}

TEST(Desktop, RepaintsOncePerLoopTurn) {
    HeadlessDesktop h;
    ColourForm f("f", ui::Color(1, 2, 3));
    f.Show();
    // Show() has asked for a repaint of its own; it must be done before the count is taken, or it
    // would be mixed up with the one under test.
    h.loop.pumpPending();
    const long before = h.desktop.presentCount();
    EXPECT_FALSE(h.desktop.repaintPending());
    // Five separate areas, from (0, 0) to (4, 4), are marked in one turn and must end in one
    // present.
    for (int i = 0; i < 5; ++i) {
        f.invalidate({i, i, 2, 2});
    }
    // A walk's probe waits on this before it looks at the screen.
    EXPECT_TRUE(h.desktop.repaintPending());
    h.loop.pumpPending();
    EXPECT_EQ(h.desktop.presentCount(), before + 1);
    EXPECT_FALSE(h.desktop.repaintPending());
}

TEST(Desktop, InputGoesToTheControlUnderThePointerAndKeysToTheFrontForm) {
    HeadlessDesktop h;
    ColourForm f("f", ui::Color(1, 2, 3));
    Recorder r(f);
    r.move({40, 30, 100, 50});
    f.Show();
    // The control's corner is at (40, 30), so the press at (45, 35) arrives as (5, 5). The release
    // one pixel further on is still inside and makes the click.
    h.desktop.mouseDown({45, 35}, ui::vbLeftButton, 0);
    h.desktop.mouseUp({46, 36}, ui::vbLeftButton, 0);
    h.desktop.mouseDown({50, 40}, ui::vbLeftButton, 0);
    h.desktop.mouseUp({300, 200}, ui::vbLeftButton, 0);  // slid off: no click
    ASSERT_EQ(r.downs.size(), 2u);
    EXPECT_EQ(r.downs[0], (ui::Point{5, 5}));
    EXPECT_EQ(r.clicks, 1);
    h.desktop.keyDown(ui::vk::Return, 0);
    h.desktop.mouseWheel(-ui::kWheelDelta);
    EXPECT_EQ(f.keys, std::vector<int>{ui::vk::Return});
    EXPECT_EQ(f.wheel, -120);
}

TEST(Desktop, HeadlessTheCursorIsWherePointerInputOrATestPutItAndTheScreenSaverInhibitIsRecorded) {
    HeadlessDesktop h;
    EXPECT_EQ(h.desktop.cursorPosition(), (ui::Point{0, 0}));
    h.desktop.mouseMove({30, 200}, 0, 0);
    EXPECT_EQ(h.desktop.cursorPosition(), (ui::Point{30, 200}));
    h.desktop.setCursorPosition({7, 9});
    EXPECT_EQ(h.desktop.cursorPosition(), (ui::Point{7, 9}));
    EXPECT_FALSE(h.desktop.screenSaverInhibited());
    h.desktop.setScreenSaverInhibited(true);
    EXPECT_TRUE(h.desktop.screenSaverInhibited());
    h.desktop.setScreenSaverInhibited(false);
    EXPECT_FALSE(h.desktop.screenSaverInhibited());
}

TEST(Desktop, BeepGoesThroughTheInstalledDesktopAndIsCountedHeadless) {
    ui::Beep();  // no desktop: nothing happens
    HeadlessDesktop h;
    EXPECT_EQ(h.desktop.beepCount(), 0);
    ui::Beep();
    ui::Beep();
    EXPECT_EQ(h.desktop.beepCount(), 2);
}

TEST(Desktop, FormHandlesAreStableAndBelowTheX11Range) {
    HeadlessDesktop h;
    ui::Form a("a");
    ui::Form b("b");
    EXPECT_LT(a.hWnd(), 0x40000000u);
    EXPECT_NE(a.hWnd(), b.hWnd());
    // Asking twice must give the same handle, not a new one for each call.
    EXPECT_EQ(a.hWnd(), a.hWnd());
    EXPECT_FALSE(h.desktop.windowed());
    h.desktop.setDpi(120);
    EXPECT_EQ(h.desktop.dpi(), 120);
}

TEST(MessageBox, DrawnBoxRunsALoopUntilAnswered) {
    HeadlessDesktop h;
    ColourForm f("f", ui::Color(1, 2, 3));
    f.Show();
    ui::CanvasMessageBox box(h.desktop, "Drivolantix");
    // The driver moves to "No" and presses Enter while the box waits.
    h.loop.post([&] {
        // The box starts on "Yes", and Right moves on to "No".
        h.desktop.keyDown(ui::vk::Right, 0);
        h.desktop.saveScreenshot(std::filesystem::temp_directory_path() / "dx_msgbox_probe.png");
        // Enter is posted from inside the running task, so it comes in a later step of the loop
        // that the box itself is running.
        h.loop.post([&] { h.desktop.keyDown(ui::vk::Return, 0); });
    });
    // This call returns only once the box is answered, which is why the keys had to be posted
    // first.
    int answer = box.show("Your settings.ini file appears to be from a different version.",
                          ui::vbYesNo | ui::vbQuestion, "");
    EXPECT_EQ(answer, ui::vbNo);
    EXPECT_TRUE(f.keys.empty()) << "the form gets no keys while the box is up";
    std::filesystem::remove(std::filesystem::temp_directory_path() / "dx_msgbox_probe.png");
}

// A program asked to end (the last form gone, the system's shutdown) must
// not stay in a box no one answers.
TEST(MessageBox, ABoxEndsWhenTheLoopIsAskedToQuitAndSaysItIsUpMeanwhile) {
    HeadlessDesktop h;
    ui::CanvasMessageBox box(h.desktop, "Drivolantix");
    bool upInside = false;
    h.loop.post([&] {
        upInside = h.desktop.modalRunning();
        h.loop.quit();
    });
    // Should the box stay, a driver answers "No" after a while, and the test fails.
    std::mutex m;
    // Wakes the driver as soon as the box has returned, so a passing test does not wait out the 20
    // seconds.
    std::condition_variable over;
    bool returned = false;
    std::thread driver([&] {
        std::unique_lock lock(m);
        // The condition is checked under the lock before and after waiting, so a notice sent
        // before the thread gets here is not lost. The result is false only when the time ran out
        // with the box still up.
        if (!over.wait_for(lock, std::chrono::seconds(20), [&] { return returned; })) {
            // The driver runs on another thread, so it does not touch the desktop itself but hands
            // the keys to the loop's thread.
            h.loop.post([&] {
                h.desktop.keyDown(ui::vk::Right, 0);
                h.desktop.keyDown(ui::vk::Return, 0);
            });
        }
    });
    EXPECT_FALSE(h.desktop.modalRunning());
    const int answer = box.show("Delete the database?", ui::vbYesNo, "");
    {
        // Set under the mutex because the driver reads it there. The block ends before the notify,
        // so the woken thread finds the mutex free.
        std::lock_guard lock(m);
        returned = true;
    }
    over.notify_one();
    // The thread uses m, over and returned by reference, so it has to end before they do.
    driver.join();
    // "No" can come only from the driver, so this answer would show that quit() had not ended the
    // box.
    EXPECT_NE(answer, ui::vbNo) << "it stayed up until someone answered";
    EXPECT_TRUE(upInside);
    EXPECT_FALSE(h.desktop.modalRunning());
}

}  // namespace

namespace {

TEST(Desktop, AFormOfItsOwnWindowFloatsOutsideTheFrame) {
    HeadlessDesktop h;
    ColourForm back("back", ui::Color(0, 0, 200));
    ColourForm bar("bar", ui::Color(0, 200, 0));
    back.Show();
    bar.setOwnWindow(true);
    bar.move({100, 100, 50, 20});
    bar.Show();
    back.ZOrder(0);  // in front of it among the composited forms
    // The headless backend stands in a recording window for a real one; the cast gives access to
    // what it recorded.
    auto* window = dynamic_cast<ui::RecordedOwnWindow*>(h.desktop.ownWindow(bar));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(h.desktop.frame().pixel(110, 110), ui::Color(0, 0, 200)) << "not in the frame";
    EXPECT_TRUE(window->shown());
    EXPECT_EQ(window->rect(), (ui::Rect{100, 100, 50, 20}));
    // frame() holds the composited forms alone, while screenImage() also lays the separate windows
    // over them.
    EXPECT_EQ(h.desktop.screenImage().pixel(110, 110), ui::Color(0, 200, 0)) << "over the screen";
    Recorder button(bar);
    button.move({0, 0, 50, 20});
    button.setVisible(true);
    // The window's corner is at (100, 100), so the button gets (110, 105) as (10, 5), although the
    // back form covers that point as well.
    h.desktop.mouseDown({110, 105}, ui::vbLeftButton, 0);
    h.desktop.mouseUp({110, 105}, ui::vbLeftButton, 0);
    EXPECT_EQ(button.downs, (std::vector<ui::Point>{{10, 5}})) << "input reaches it first";
    bar.move({0, 0, 50, 20});
    // The window's place is read after a repaint, so the test does not depend on move() passing it
    // on at once.
    h.desktop.repaintNow();
    EXPECT_EQ(window->rect(), (ui::Rect{0, 0, 50, 20}));
    bar.Hide();
    h.desktop.repaintNow();
    EXPECT_FALSE(window->shown());
}

// Counts its paints; a plain colour of its own.
struct PaintCounter : ui::Control {
    explicit PaintCounter(ui::Form& f, ui::Color c) : ui::Control(f) {
        setBackColor(c);
        setAutoRedraw(false);
    }
    int paints = 0;
    void paint(ui::Canvas& canvas) override {
        ++paints;
        ui::Control::paint(canvas);
    }
};

// Counts and then paints as usual, so the pixels can be checked along with the number of paints.
struct CountedForm : ColourForm {
    using ColourForm::ColourForm;
    int paints = 0;
    void paint(ui::Canvas& canvas) override {
        ++paints;
        ColourForm::paint(canvas);
    }
};

// A repaint leaves out what an opaque control or a form in front hides
// whole, and nothing else: a strip that scrolls every 15 ms would otherwise
// redraw the screen behind it each time.
TEST(Desktop, WhatAnOpaqueControlOrAFormHidesWholeIsNotDrawn) {
    const ui::Color kStrip(250, 250, 0), kUnder(200, 0, 0);
    // The strip covers x 0 to 199 and y 0 to 39, the control under it x 10 to 109 and y 5 to 34.
    // Damage of {20, 10, 30, 10} lies whole inside both. With height 80 it runs down to y = 89,
    // past the strip, so the control under it must be drawn too. At x = 150 the damage misses that
    // control.
    struct Case {
        const char* why;
        ui::Rect damage;  // in the front form, which lies at (0, 0)
        bool opaque;      // the strip's property
        bool stripShown;
        ui::Rect frame;   // the strip's container (empty: none)
        bool underDrawn;  // the control under the strip
        ui::Color seen;   // inside the damage, after the repaint
    } cases[] = {
        {"inside an opaque strip", {20, 10, 30, 10}, true, true, {}, false, kStrip},
        {"past the strip's edge", {20, 10, 30, 80}, true, true, {}, true, kStrip},
        {"a strip that is not opaque", {20, 10, 30, 10}, false, true, {}, true, kStrip},
        {"a hidden strip", {20, 10, 30, 10}, true, false, {}, true, kUnder},
        // Contained, it is drawn right after its frame, so below the other.
        {"a strip cut short by its frame", {20, 10, 30, 10}, true, true, {0, 0, 40, 100}, true, kUnder},
        {"beside the control under it", {150, 10, 30, 10}, true, true, {}, false, kStrip},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        HeadlessDesktop h;
        CountedForm back("back", ui::Color(0, 0, 200));
        CountedForm front("front", ui::Color(0, 200, 0));
        back.Show();
        front.move({0, 0, 200, 100});
        front.Show();
        PaintCounter frame(front, ui::Color(9, 9, 9));
        // Where a case names no frame, this control fills the front form and is plain background
        // at the bottom of the stack.
        frame.move(k.frame.empty() ? ui::Rect{0, 0, 200, 100} : k.frame);
        PaintCounter under(front, kUnder);
        under.move({10, 5, 100, 30});
        // Made last, so it lies over the other two unless a container moves it down to its frame's
        // place.
        PaintCounter strip(front, kStrip);
        strip.move({0, 0, 200, 40});
        strip.setContainer(k.frame.empty() ? nullptr : &frame);
        strip.setOpaque(k.opaque);
        strip.setVisible(k.stripShown);
        h.desktop.repaintNow();
        // The first repaint drew everything; the counts start afresh here so that they show the
        // damage alone.
        under.paints = front.paints = back.paints = 0;

        front.invalidate(k.damage);
        h.desktop.repaintNow();
        EXPECT_EQ(under.paints > 0, k.underDrawn);
        EXPECT_EQ(front.paints, 1) << "the front form paints what it holds";
        EXPECT_EQ(back.paints, 0) << "the front form hides the back one there";
        // Five pixels into the damage is inside it in each case, and at (25, 15) also inside the
        // 40 pixel wide frame of the cut strip.
        EXPECT_EQ(h.desktop.frame().pixel(k.damage.x + 5, k.damage.y + 5), k.seen);
    }
}

// Damage that reaches past the front form repaints the form behind it.
TEST(Desktop, DamagePastTheFrontFormRepaintsTheFormBehind) {
    HeadlessDesktop h;
    CountedForm back("back", ui::Color(0, 0, 200));
    CountedForm front("front", ui::Color(0, 200, 0));
    back.Show();
    front.move({0, 0, 200, 100});
    front.Show();
    h.desktop.repaintNow();
    back.paints = 0;
    // The damage covers x 190 to 209 and y 90 to 109, across the front form's corner at (200,
    // 100). So (205, 105) belongs to the back form and (195, 95) to the front one.
    h.desktop.invalidate({190, 90, 20, 20});
    h.desktop.repaintNow();
    EXPECT_EQ(back.paints, 1);
    EXPECT_EQ(h.desktop.frame().pixel(205, 105), ui::Color(0, 0, 200));
    EXPECT_EQ(h.desktop.frame().pixel(195, 95), ui::Color(0, 200, 0));
}

}  // namespace
