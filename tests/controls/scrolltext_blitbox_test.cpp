/*
 * Tests the scrolling label, the placing arithmetic of the picture box and the way a menu icon
 * receives its clicks. The label runs on an event loop with a manual clock, so time moves only
 * when a test advances it and ticks can be counted exactly. The icon is clicked through its form,
 * which finds the control under the pointer.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "controls/MenuIcon.h"
#include "controls/UCBlitBox.h"
#include "controls/UCScrollText.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Form.h"
#include "support/ProgramFolder.h"

namespace {

using namespace std::chrono_literals;

// The order of the members matters: loop needs clock, and label needs form and loop, so each is
// built after what it refers to and destroyed before it. The constructor body runs once all
// members exist and gives the label its 200 by 30 pixels before a test shows any text.
struct LabelFixture {
    LabelFixture() {
        core::settings().ScaleFactorY = 1.0f;
        core::settings().ScreenWidth = 800;
        core::settings().ScreenHeight = 480;
        label.move({0, 0, 200, 30});
    }
    testsupport::ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Form form{"labelhost"};
    controls::UCScrollText label{form, loop};
};

TEST(UCScrollText, FittingTextStandsStillAndCentred) {
    LabelFixture f;
    f.label.ScrollText("", 0xFFFFFF, 12, "Arial", false, false, "", 0, 0);
    EXPECT_FALSE(f.label.scrolling());
    f.label.ScrollText("Short", 0xFFFFFF, 12, "Arial", false, false, "", 0, 0);
    EXPECT_FALSE(f.label.scrolling());
    EXPECT_EQ(f.label.Text(), "Short");
    // Centring splits the free width evenly: a text 60 pixels wide would start at (200 - 60) / 2 =
    // 70.
    EXPECT_EQ(f.label.lastTextX(), (200 - f.label.GetLabelSizeX()) / 2);
    EXPECT_EQ(f.label.height(), ui::Font("Arial", 12).lineHeight()) << "one line high";

    // Exactly as wide as the control: still.
    const int exact = f.label.TestFitGetX("Exactly this wide", 12, false, "Arial", "False");
    // This is the boundary case: scrolling must not start until the text is wider than the
    // control.
    f.label.setWidth(exact);
    f.label.ScrollText("Exactly this wide", 0xFFFFFF, 12, "Arial", false, false, "", 0, 0);
    EXPECT_FALSE(f.label.scrolling());
}

TEST(UCScrollText, WideTextScrollsOnePixelPerTickInEndlessCycles) {
    LabelFixture f;
    const std::string text = "A rather long now-playing line that does not fit";
    f.label.ScrollText(text, 0x00FFFF, 12, "Arial", false, false, "", 0, 0);
    ASSERT_TRUE(f.label.scrolling());
    EXPECT_EQ(f.label.Text(), text + "     ");
    // The second copy follows the gap, so it moves in while the first one moves out and the line
    // never breaks off.
    EXPECT_EQ(f.label.drawnText(), text + "     " + text);
    const int textWidth = f.label.TestFitGetX(text, 12, false, "Arial", "0");
    const int cycle = f.label.GetLabelSizeX();  // text and gap
    const int gap = cycle - textWidth;
    ASSERT_GT(gap, 0);

    f.loop.advance(15ms);
    EXPECT_EQ(f.label.lastTextX(), gap) << "the first pass starts one gap in";
    f.loop.advance(15ms);
    EXPECT_EQ(f.label.lastTextX(), gap - 1);
    // Run to the first wrap: the tick that finds -(text and gap) draws at 0.
    int ticks = 2;
    // The position falls by one per tick from the gap, so with a gap of 20 the first tick draws at
    // 20 and the 21st at 0. The limit of 5000 ticks ends the test if 0 is never reached.
    while (f.label.lastTextX() != 0 || ticks < 3) {
        f.loop.advance(15ms);
        ++ticks;
        ASSERT_LT(ticks, 5000);
    }
    // From there one cycle is as many ticks as the text and gap are wide
    // (320 for a 300-pixel text and a 20-pixel gap).
    int cycleTicks = 0;
    // The text stands at 0 on entry, so a tick has to pass before the position is tested.
    do {
        f.loop.advance(15ms);
        ++cycleTicks;
    } while (f.label.lastTextX() != 0);
    EXPECT_EQ(cycleTicks, cycle);
    EXPECT_EQ(f.label.height(), ui::Font("Arial", 12).lineHeight());
}

TEST(UCScrollText, ReBlitNeedsAnEarlierTextAndAPicture) {
    LabelFixture f;
    f.label.ReBlit("/nowhere/bg.jpg", 0, 0);
    EXPECT_EQ(f.label.Text(), "");
    f.label.ScrollText("Hello", 0xFFFFFF, 12, "Arial", false, false, "", 0, 0);
    f.label.ScrollText("Other", 0xFFFFFF, 12, "Arial", false, false, "", 0, 0);
    f.label.ReBlit("", 0, 0);
    EXPECT_EQ(f.label.Text(), "Other");
    // The last argument is a truth value as text: "False" and "0" are accepted above, a word that
    // is neither a truth value nor a number throws.
    EXPECT_THROW(f.label.TestFitGetX("x", 12, false, "Arial", "maybe"), runtime::Error);
}

TEST(UCBlitBox, PicturesFitAndCentre) {
    struct Case {
        ui::Size control, picture;
        ui::Rect placed;
    };
    // The proportions are kept and the rest is split on both sides. 50 by 50 grows to 100 by 100
    // with (200 - 100) / 2 = 50 at the left; 100 by 300 shrinks to 33 by 100, and 83.5 is rounded
    // to 84. A negative top, (200 - 400) / 2 = -100, means that the picture overhangs the control
    // above and below.
    const std::vector<Case> cases = {
        {{200, 100}, {50, 50}, {50, 0, 100, 100}},
        {{200, 100}, {400, 100}, {0, 25, 200, 50}},
        {{100, 200}, {100, 400}, {0, -100, 100, 400}},
        {{200, 100}, {100, 300}, {84, 0, 33, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(controls::UCBlitBox::fitPicture(c.control, c.picture), c.placed)
            << c.picture.width << "x" << c.picture.height;
    }
}

TEST(MenuIcon, KeepsItsLinksAndPassesClicksOn) {
    ui::Form form("menuhost");
    controls::MenuIcon icon(form);
    EXPECT_TRUE(icon.autoRedraw());
    // The system colour is turned into a plain colour value and back, because BackColor answers
    // with the resolved colour.
    EXPECT_EQ(icon.BackColor(), ui::oleFromColor(ui::colorFromOle(ui::kOleButtonFace)));
    EXPECT_EQ(icon.LoadedFunction, "");
    icon.move({10, 10, 120, 90});
    EXPECT_EQ(icon.imageRect(), (ui::Rect{0, 0, 120, 90}));
    icon.setWidth(0);
    EXPECT_EQ(icon.imageRect(), (ui::Rect{0, 0, 120, 90})) << "a zero size keeps the picture element";
    // The width is put back because the clicks below must land on the icon.
    icon.setWidth(120);
    int clicks = 0;
    icon.Click = [&] { ++clicks; };
    // These are form coordinates: the icon covers x 10 to 130 and y 10 to 100. A pointer that
    // moves by one pixel between press and release still makes one click.
    form.mouseDown({ui::vbLeftButton, 0, {60, 50}}, 1);
    form.mouseUp({ui::vbLeftButton, 0, {61, 51}});
    EXPECT_EQ(clicks, 1);
    icon.of_left = 3;
    icon.IsSelected = true;
    EXPECT_EQ(icon.of_left, 3);
}

}  // namespace
