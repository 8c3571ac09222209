/*
 * Checks that the list box keeps its selection in view and that both list widgets report touches
 * by the right index. The scroll cases work on ten entries with four rows showing and compare the
 * selected index with the first row in view after an action. Dragging must scroll without
 * choosing, while a tap must count from the scrolled position. The list view tests follow a
 * selection through a removal and tell row touches from those on the header or below the last row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetScreen.h"
#include "platform/ui/widgets/ListBox.h"
#include "platform/ui/widgets/ListView.h"
#include "support/WidgetDriver.h"

namespace {

namespace wd = widgetdriver;

// Ten entries, four rows in view.
struct TenRows {
    // The members are built before this body runs, so the list can already give its row height to
    // size its own box.
    TenRows() {
        list.move({50, 50, 300, 4 * list.rowHeight()});
        for (int i = 0; i < 10; ++i) {
            list.AddItem("entry " + std::to_string(i), 100 + i);
        }
        // The handler holds this, so the struct must stay where it was built.
        list.Click = [this] { ++clicks; };
    }
    WidgetScreen s;
    ui::ListBox list{s.form};
    int clicks = 0;
};

// listIndex and topIndex are expected after act; -1 means nothing selected. With four rows in view
// of ten, topIndex can be 6 at most.
struct ScrollCase {
    const char* name;
    std::function<void(TenRows&)> act;
    int listIndex;
    int topIndex;
};

class ListScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ListScroll, KeepsTheSelectionInView) {
    TenRows t;
    GetParam().act(t);
    EXPECT_EQ(t.list.ListIndex(), GetParam().listIndex);
    EXPECT_EQ(t.list.TopIndex(), GetParam().topIndex);
}

// Sets the focus once, then sends the codes in order; with nothing selected, the first Down
// selects row 0.
void keys(TenRows& t, std::vector<int> codes) {
    t.s.form.setFocus(&t.list);
    for (int code : codes) {
        wd::key(t.s.form, code);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, ListScroll,
    ::testing::Values(
        ScrollCase{"LastByCode", [](TenRows& t) { t.list.setListIndex(9); }, 9, 6},
        ScrollCase{"BackToFirst",
                   [](TenRows& t) {
                       // Index 9 brings the view to rows 6 to 9. Row 2 lies above that, so the
                       // view moves up just until 2 is its first row.
                       t.list.setListIndex(9);
                       t.list.setListIndex(2);
                   },
                   2, 2},
        ScrollCase{"DownPastTheView",
                   [](TenRows& t) {
                       // Five Downs from no selection end at index 4; the view moves by only one
                       // row, to 1 to 4.
                       keys(t, {ui::vk::Down, ui::vk::Down, ui::vk::Down, ui::vk::Down, ui::vk::Down});
                   },
                   4, 1},
        ScrollCase{"PageDownTwice",
                   [](TenRows& t) {
                       // Home selects 0 and Next moves on by the four rows in view: 0, 4, 8. Row 8
                       // is then the last in view, so the top is 5.
                       keys(t, {ui::vk::Home, ui::vk::Next, ui::vk::Next});
                   },
                   8, 5},
        ScrollCase{"EndThenHome",
                   [](TenRows& t) {
                       keys(t, {ui::vk::End, ui::vk::Home});
                   },
                   0, 0},
        ScrollCase{"TopClampedToTheLastPage", [](TenRows& t) { t.list.setTopIndex(50); }, -1, 6},
        ScrollCase{"RemovedAboveShifts",
                   [](TenRows& t) {
                       // Both numbers drop by one with the entry removed above them: the selection
                       // from 9 to 8, the top from 6 to 5, which is also the last page of nine
                       // entries.
                       t.list.setListIndex(9);
                       t.list.RemoveItem(0);
                   },
                   8, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListBoxTouch, ADragScrollsWithoutChoosingATouchChoosesTheRowUnderIt) {
    TenRows t;
    const int row = t.list.rowHeight();
    // The middle of the fourth row in view, in form pixels, where 50 is the list's top edge;
    // dragging up by two rows makes entry 2 the first in view.
    const ui::Point start{200, 50 + 3 * row + row / 2};
    wd::drag(t.s.form, start, {start.x, start.y - 2 * row});
    EXPECT_EQ(t.list.TopIndex(), 2);
    EXPECT_EQ(t.list.ListIndex(), -1);
    EXPECT_EQ(t.clicks, 0);
    wd::tap(t.s.form, {200, 50 + row + row / 2});
    EXPECT_EQ(t.list.ListIndex(), 3) << "the second row in view";
    EXPECT_EQ(t.list.List(3), "entry 3");
    EXPECT_EQ(t.list.ItemData(3), 103);
    EXPECT_EQ(t.clicks, 1);
    EXPECT_EQ(t.s.form.focus(), &t.list);
}

// after is -1 where the selected row itself is removed: the selection does not pass to a
// neighbour.
struct RemoveCase {
    int selected;
    int removed;
    int after;
};

class ListViewRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(ListViewRemove, ShiftsTheSelectionWithItsRow) {
    WidgetScreen s;
    ui::ListView view(s.form);
    view.move({0, 0, 600, 300});
    for (int i = 0; i < 5; ++i) {
        view.add({"item " + std::to_string(i), {"a", "b", "c", std::to_string(i)}});
    }
    view.setSelectedIndex(GetParam().selected);
    int clicks = 0;
    // Hooked up after the selection is set by code, since that raises ItemClick too and would be
    // counted.
    view.ItemClick = [&](int) { ++clicks; };
    view.remove(GetParam().removed);
    EXPECT_EQ(view.count(), 4);
    EXPECT_EQ(view.selectedIndex(), GetParam().after);
    // The index may change but the item must not: with 3 selected and 1 removed, index 2 must hold
    // "item 3".
    if (GetParam().after >= 0) {
        EXPECT_EQ(view.item(GetParam().after).text, "item " + std::to_string(GetParam().selected));
    }
    EXPECT_EQ(clicks, 0) << "a removal is no touch";
}

INSTANTIATE_TEST_SUITE_P(Widgets, ListViewRemove,
                         ::testing::Values(RemoveCase{3, 1, 2}, RemoveCase{3, 3, -1}, RemoveCase{3, 4, 3},
                                           RemoveCase{0, 0, -1}, RemoveCase{-1, 2, -1}));

TEST(ListViewTouch, ARowTouchReportsItsIndexTheHeaderNone) {
    WidgetScreen s;
    ui::ListView view(s.form);
    view.move({10, 10, 600, 300});
    view.addColumn("Drive", 200);
    view.addColumn("Label", 200);
    for (int i = 0; i < 3; ++i) {
        view.add({"d" + std::to_string(i), {"label", "", "", "x"}});
    }
    std::vector<int> reported;
    view.ItemClick = [&](int i) { reported.push_back(i); };
    // With this step the taps fall at y 20 on the header, twice at 140 on the third row, and at
    // 260 below the last of the three.
    const int row = 40;
    wd::tap(view, 50, row / 2);
    wd::tap(view, 50, row + 2 * row + row / 2);
    // The second touch on the same row reports again although the selection does not change.
    wd::tap(view, 50, row + 2 * row + row / 2);
    wd::tap(view, 50, row + 5 * row + row / 2);
    EXPECT_EQ(reported, (std::vector<int>{2, 2})) << "the header and empty rows report nothing";
    EXPECT_EQ(view.selectedIndex(), 2);
    EXPECT_EQ(view.item(2).subItems[3], "x");
    EXPECT_EQ(view.columnHeader(1), "Label");
}

}  // namespace
