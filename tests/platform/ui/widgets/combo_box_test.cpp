/*
 * Checks the combo box in its two styles: what text, index and Change count result from an action,
 * and how the list opens, chooses and closes. The text cases run from a table, each on a new combo
 * with two entries. The drop-down tests mostly share a scene in which a green check box lies under
 * the open list, so that both the pixels and the click counts show whether the list covers what is
 * below it and takes the touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WidgetScreen.h"
#include "platform/ui/Frame.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/ComboBox.h"
#include "support/WidgetDriver.h"

namespace {

namespace wd = widgetdriver;
using Style = ui::ComboBox::Style;

// act runs on a combo holding "Alpha" and "Beta" with nothing chosen; the last three fields are
// the state expected after it, with -1 for no entry chosen.
struct TextCase {
    const char* name;
    Style style;
    std::function<void(ui::ComboBox&)> act;
    std::string text;
    int listIndex;
    int changes;
};

// The focus comes first because the typed keys go to the form, which passes them to the focused
// control.
void focusAndType(ui::ComboBox& c, const std::string& text) {
    c.parent().setFocus(&c);
    wd::type(c.parent(), text);
}

class ComboText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ComboText, PickOnlyShowsAnEntryEditableTakesAnyText) {
    const TextCase& tc = GetParam();
    WidgetScreen s;
    ui::ComboBox c(s.form, tc.style);
    c.move({20, 20, 200, 40});
    c.AddItem("Alpha", 10);
    c.AddItem("Beta", 20);
    int changes = 0;
    // Hooked up after the entries are added, so the count covers only what act does.
    c.Change = [&] { ++changes; };
    tc.act(c);
    EXPECT_EQ(c.Text(), tc.text);
    EXPECT_EQ(c.ListIndex(), tc.listIndex);
    EXPECT_EQ(changes, tc.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, ComboText,
    ::testing::Values(TextCase{"PickExact", Style::PickOnly, [](ui::ComboBox& c) { c.setText("Beta"); },
                               "Beta", 1, 0},
                      TextCase{"PickCaseIgnored", Style::PickOnly, [](ui::ComboBox& c) { c.setText("beta"); },
                               "Beta", 1, 0},
                      TextCase{"PickUnknownKeeps", Style::PickOnly,
                               [](ui::ComboBox& c) {
                                   // An entry is chosen first to show that unknown text leaves the
                                   // choice as it was, rather than clearing it.
                                   c.setListIndex(0);
                                   c.setText("Gamma");
                               },
                               "Alpha", 0, 0},
                      TextCase{"PickTypedLetter", Style::PickOnly,
                               [](ui::ComboBox& c) { focusAndType(c, "b"); }, "Beta", 1, 0},
                      TextCase{"PickRemovedChoice", Style::PickOnly,
                               [](ui::ComboBox& c) {
                                   // A pick-only combo can show only an entry, so removing the
                                   // chosen one empties the text as well as the index.
                                   c.setListIndex(1);
                                   c.RemoveItem(1);
                               },
                               "", -1, 0},
                      TextCase{"EditSetSelectsNothing", Style::Editable,
                               [](ui::ComboBox& c) { c.setText("Beta"); }, "Beta", -1, 1},
                      TextCase{"EditChosenThenTyped", Style::Editable,
                               [](ui::ComboBox& c) {
                                   // Choosing by index raises no Change, so the one counted comes
                                   // from the typed character, which also drops the index to -1
                                   // since the text is no longer the entry's.
                                   c.setListIndex(0);
                                   focusAndType(c, "!");
                               },
                               "Alpha!", -1, 1},
                      TextCase{"EditBackspaceWholeChar", Style::Editable,
                               [](ui::ComboBox& c) {
                                   // The last character is two bytes long and one Backspace must
                                   // take both. Two changes are expected: one for setText, one for
                                   // the key.
                                   c.setText("ab\xC3\xA9");
                                   c.parent().setFocus(&c);
                                   c.parent().keyPress(ui::vk::Back);
                               },
                               "ab", -1, 2},
                      TextCase{"EditRemovedChoiceKeepsText", Style::Editable,
                               [](ui::ComboBox& c) {
                                   // Unlike the pick-only style, the text stays when its entry
                                   // goes; only the index is lost, and with the text unchanged no
                                   // Change comes.
                                   c.setListIndex(0);
                                   c.RemoveItem(0);
                               },
                               "Alpha", -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A combo in a frame with a check box under where its list opens.
struct DropScene {
    explicit DropScene(ui::Rect box) {
        frame.move({0, 0, 800, 480});
        combo.setContainer(&frame);
        combo.move(box);
        // Reaches from 200 above the box to 240 below its top, so it lies under the list whether
        // that opens downwards or upwards.
        under.move({box.x, box.y - 200, box.width, 440});
        under.setContainer(&frame);
        under.setBackColor(ui::Color(0, 200, 0));
        for (const char* t : {"One", "Two", "Three"}) {
            combo.AddItem(t);
        }
        // The handlers hold this, so a scene must not be copied or moved.
        combo.Click = [this] { ++clicks; };
        under.Click = [this] { ++underClicks; };
        // The check box covers the combo's own box too; with the combo brought to the front, a
        // touch there reaches the combo.
        combo.ZOrder(0);
    }

    WidgetScreen s;
    ui::Frame frame{s.form};
    ui::ComboBox combo{s.form, Style::PickOnly};
    ui::CheckBox under{s.form};
    int clicks = 0;
    int underClicks = 0;
};

// In form pixels. The 1 skips the list's top border: with rows of 44, row 1 has its centre 1 + 44
// + 22 = 67 below the top of the list.
ui::Point rowCentre(const ui::ComboBox& c, int row) {
    const ui::Rect l = c.listRect();
    return {l.x + l.width / 2, l.y + 1 + row * c.listRowHeight() + c.listRowHeight() / 2};
}

TEST(ComboDropDown, OpensOverTheFormAndTakesTheTouchThatChooses) {
    const ui::Rect box{100, 200, 300, 40};
    DropScene d(box);
    wd::tap(d.combo);
    ASSERT_TRUE(d.combo.droppedDown());
    EXPECT_EQ(d.combo.boxRect(), box);
    const ui::Rect list = d.combo.listRect();
    EXPECT_EQ(list.y, box.bottom()) << "room below: it opens downwards";
    EXPECT_GE(d.combo.listRowHeight(), 40);
    // Three whole rows and a border of one pixel above and below.
    EXPECT_EQ(list.height, 3 * d.combo.listRowHeight() + 2);
    // Drawn over the check box that lies under it.
    const ui::Point second = rowCentre(d.combo, 1);
    EXPECT_NE(d.s.at(second), ui::Color(0, 200, 0));

    wd::tap(d.s.form, second);
    EXPECT_FALSE(d.combo.droppedDown());
    EXPECT_EQ(d.combo.Text(), "Two");
    EXPECT_EQ(d.clicks, 1);
    EXPECT_EQ(d.underClicks, 0) << "the touch on the list is the list's";
    // Closing must undo whatever opening did to the control's place: its rectangle is the bare box
    // again and its container the frame, not the form.
    EXPECT_EQ(d.combo.rect(), box);
    EXPECT_EQ(d.combo.container(), &d.frame) << "back in its frame";
    EXPECT_EQ(d.s.at({box.x + 5, box.bottom() + 20}), ui::Color(0, 200, 0)) << "the list is gone";
}

TEST(ComboDropDown, ATouchElsewhereClosesWithoutChoosing) {
    DropScene d({100, 200, 300, 40});
    d.combo.setListIndex(0);
    // Choosing by code raises Click as a touch does, so the count starts again here to cover only
    // the touch that closes.
    d.clicks = 0;
    wd::tap(d.combo);
    ASSERT_TRUE(d.combo.droppedDown());
    // Right of the list, over the check box.
    wd::tap(d.s.form, {150, 100});
    EXPECT_FALSE(d.combo.droppedDown());
    EXPECT_EQ(d.combo.ListIndex(), 0);
    EXPECT_EQ(d.clicks, 0);
    EXPECT_EQ(d.underClicks, 0) << "captured until it closed";
}

TEST(ComboDropDown, OpensUpwardsNearTheBottomAndByKeys) {
    // The box ends at 460 in a form 480 high, which leaves 20 pixels below, less than one row; so
    // the list must end at the box's top edge, 420.
    DropScene d({100, 420, 300, 40});
    d.s.form.setFocus(&d.combo);
    wd::key(d.s.form, ui::vk::Return);
    ASSERT_TRUE(d.combo.droppedDown());
    EXPECT_EQ(d.combo.listRect().bottom(), 420);
    // Nothing is chosen yet, so the first Down marks row 0 and the second row 1; the choice and
    // its single Click wait for Return.
    wd::key(d.s.form, ui::vk::Down);
    wd::key(d.s.form, ui::vk::Down);
    EXPECT_EQ(d.clicks, 0) << "moving in the open list chooses nothing yet";
    wd::key(d.s.form, ui::vk::Return);
    EXPECT_FALSE(d.combo.droppedDown());
    EXPECT_EQ(d.combo.ListIndex(), 1);
    EXPECT_EQ(d.clicks, 1);
}

TEST(ComboDropDown, EditableOpensOnlyFromItsButton) {
    WidgetScreen s;
    ui::ComboBox c(s.form, Style::Editable);
    c.move({20, 20, 300, 40});
    c.AddItem("x");
    // The points are relative to the combo: 20 lies in the text part, 290 of 300 on the button at
    // the right end.
    wd::tap(c, 20, 20);
    EXPECT_FALSE(c.droppedDown());
    EXPECT_EQ(s.form.focus(), &c) << "the text part takes the keys";
    wd::tap(c, 290, 20);
    EXPECT_TRUE(c.droppedDown());
}

}  // namespace

namespace {

// A box with no room for a whole row above or below it: the list lies
// over the box instead, its rows whole, rather than past the form's edge.
TEST(ComboDropDown, ItsListStaysWholeInsideAShortForm) {
    WidgetScreen s;
    // The form is 100 high and the box spans 30 to 70, so 30 pixels are left on either side, too
    // few for a row a finger can hit.
    s.form.move({0, 0, 400, 100});
    ui::ComboBox combo(s.form, Style::PickOnly);
    combo.move({10, 30, 200, 40});
    for (const char* t : {"One", "Two", "Three"}) {
        combo.AddItem(t);
    }
    combo.setDroppedDown(true);
    const ui::Rect list = combo.listRect();
    EXPECT_GE(list.y, 0);
    EXPECT_LE(list.bottom(), 100);
    // The 2 is the border above and below the rows; what remains must divide evenly by the row
    // height.
    EXPECT_EQ((list.height - 2) % combo.listRowHeight(), 0) << "whole rows only";
    EXPECT_GE(combo.listRowHeight(), ui::look::kTouch);
}

}  // namespace
