/*
 * Types, taps and moves the focus among two text boxes and two sliders on one form, and checks the
 * text, the caret, the Validate event and the scrolling. Input goes through the form, which hands
 * keys to whichever control has the focus, so a test taps a box or sets the focus before it types.
 * Counters on the page record text changes in the first box and touches that reach the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Form.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/TextBox.h"
#include "support/WidgetDriver.h"

namespace wd = widgetdriver;

namespace {

struct TextPage {
    TextPage() {
        // The controls are stacked at the left edge and end at y 244, so the point (700, 400) used
        // later lies on the bare form.
        form.move({0, 0, 800, 480});
        first.move({20, 20, 300, 44});
        second.move({20, 80, 300, 44});
        slider.move({20, 140, 300, 44});
        other.move({20, 200, 300, 44});
        first.Change = [this] { ++changes; };
        second.MouseDown = [this](int&, int&, float&, float&) { ++secondTouches; };
    }
    ui::Form form{"page"};
    ui::TextBox first{form};
    ui::TextBox second{form};
    ui::Slider slider{form};
    ui::Slider other{form};
    int changes = 0;
    int secondTouches = 0;
};

// Ten changes: four for "Musc", one for the "i" put before the "c", one for Back, two for "c" and
// the accented letter, one for Back and one for Delete. Moving the caret counts as none.
TEST(TextBox, TypingEditsAtTheCaret) {
    TextPage p;
    wd::tap(p.first);
    ASSERT_EQ(p.form.focus(), &p.first);
    wd::type(p.form, "Musc");
    wd::key(p.form, ui::vk::Left);
    wd::type(p.form, "i");
    wd::key(p.form, ui::vk::End);
    wd::key(p.form, ui::vk::Back);
    wd::type(p.form, "c\xE9");  // a Latin-1 key arrives as UTF-8 text
    EXPECT_EQ(p.first.Text(), "Music\xC3\xA9");
    // One Back removes the whole accented letter, though it takes two bytes in the text.
    wd::key(p.form, ui::vk::Back);
    wd::key(p.form, ui::vk::Home);
    wd::key(p.form, ui::vk::Delete);
    EXPECT_EQ(p.first.Text(), "usic");
    EXPECT_EQ(p.changes, 10);

    // Locking stops keys only; setText below still replaces the text.
    p.first.setLocked(true);
    wd::type(p.form, "x");
    wd::key(p.form, ui::vk::Back);
    EXPECT_EQ(p.first.Text(), "usic");
    p.first.setText("usic");
    EXPECT_EQ(p.changes, 10) << "the same text set again is no change";
    p.first.setText("Films");
    EXPECT_EQ(p.changes, 11);
    // Home had left the caret at the start; setText puts it after the new text.
    EXPECT_EQ(p.first.SelStart(), 5u);
}

TEST(TextBox, ValidateCancelKeepsTheFocusAndDropsTheTouch) {
    TextPage p;
    int validations = 0;
    p.first.Validate = [&](bool& cancel) {
        ++validations;
        // Refuses to let the focus go while the box is empty.
        cancel = p.first.Text().empty();
    };
    wd::tap(p.first);
    wd::tap(p.second);
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(p.form.focus(), &p.first);
    EXPECT_EQ(p.secondTouches, 0) << "the refused touch goes nowhere";
    wd::type(p.form, "C:");
    EXPECT_EQ(p.first.Text(), "C:");

    // The text is now "C:", so Validate agrees and the same touch both moves the focus and reaches
    // the second box.
    wd::tap(p.second);
    EXPECT_EQ(validations, 2);
    EXPECT_EQ(p.form.focus(), &p.second);
    EXPECT_EQ(p.secondTouches, 1);

    // To a control that takes no focus, and on to the bare form.
    wd::tap(p.first);
    wd::tap(p.slider);
    EXPECT_EQ(validations, 3);
    EXPECT_EQ(p.form.focus(), &p.slider);
    wd::tap(p.first);
    // A touch on the bare form also leaves the box, and then no control has the focus.
    wd::tap(p.form, {700, 400});
    EXPECT_EQ(validations, 4);
    EXPECT_EQ(p.form.focus(), nullptr);

    // Code moving the focus runs Validate too.
    wd::tap(p.first);
    p.first.setText("");
    // The box was just emptied, so the handler cancels and the refusal comes back as false.
    EXPECT_FALSE(p.first.leaveFocusTo(&p.second));
    EXPECT_EQ(p.form.focus(), &p.first);
}

TEST(TextBox, TouchesAmongOtherControlsLeaveTheirFocusAlone) {
    TextPage p;
    // With a slider holding the focus, unlike a text box, touches elsewhere do not take it away.
    p.form.setFocus(&p.slider);
    wd::tap(p.other);
    wd::tap(p.form, {700, 400});
    EXPECT_EQ(p.form.focus(), &p.slider);
}

TEST(TextBox, MultiLineKeepsTheCaretInView) {
    TextPage p;
    p.first.setMultiLine(true);
    p.first.move({20, 20, 300, 3 * p.first.font().lineHeight() + 12});
    std::string text;
    for (int i = 0; i < 10; ++i) {
        text += "line " + std::to_string(i) + "\r\n";
    }
    p.first.setText(text + "end");
    EXPECT_EQ(p.first.topLine(), 8);
    wd::tap(p.first, 1, 5);  // the start of the top line in view
    for (int i = 0; i < 3; ++i) {
        wd::key(p.form, ui::vk::Up);
    }
    EXPECT_EQ(p.first.topLine(), 5);
    wd::key(p.form, ui::vk::Return);
    EXPECT_EQ(p.first.Text().substr(0, 14), "line 0\r\nline 1");
    EXPECT_NE(p.first.Text().find("\r\n\r\nline 5"), std::string::npos);
}

}  // namespace
