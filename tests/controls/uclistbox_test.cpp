/*
 * Checks how the list control scrolls, selects, pages, answers touches and hands out its items.
 * Items go in through AddItem, LoadList brings them on show, and moves, pages or touches then
 * change two separate things: pStartItem, the item on the top row, and selectedItem, the
 * highlighted one. ilistSel is a third index, which LoadList reads to choose the view. A row touch
 * reports its click later through the fixture's event loop, so a test must advance that loop
 * before it counts clicks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ListFixture.h"
#include "controls/ListMath.h"

using namespace std::chrono_literals;

namespace {

// Records what the list reports back: the number of clicks, the paging codes in order of arrival
// and the number of paging stops.
struct Touches {
    int clicks = 0;
    std::vector<int> paging;
    int stops = 0;
};

// Calls the list's handlers directly with press and release at the same point. No time passes
// here, so the click of a touched row is still pending on return.
void touch(controls::UCListBox& list, int x, int y) {
    list.onMouseDown({ui::vbLeftButton, 0, {x, y}});
    list.onMouseUp({ui::vbLeftButton, 0, {x, y}});
}

TEST(UCListBox, TouchZonesPageAndRowsSelectThenClickLater) {
    testsupport::ListFixture f;
    f.fill(30);
    auto& list = *f.list;
    Touches t;
    list.Click = [&] { ++t.clicks; };
    list.StartPaging = [&](int32_t& d) { t.paging.push_back(d); };
    list.StopPaging = [&] { ++t.stops; };

    // The strip is the right fifteenth of the width: 400 * 14 / 15 is 373.33, cut to 373 in whole
    // pixels, which is still a row position. Only the top and bottom fifths of the strip page.
    const int w = list.width();  // 400: the strip starts past 373.33
    const int h = list.height();
    struct Case {
        int x, y;
        int paging;  // 0: none
    };
    const std::vector<Case> cases = {
        {w - 1, 0, controls::kPageUp},
        {w - 1, h / 5 - 1, controls::kPageUp},
        {w - 1, h - h / 5 + 1, controls::kPageDown},
        {w - 1, h - 1, controls::kPageDown},
        {w - 1, h / 2, 0},    // the middle of the strip is a row like any other
        {w * 14 / 15, 0, 0},  // just left of the strip
    };
    for (const auto& c : cases) {
        t.paging.clear();
        touch(list, c.x, c.y);
        if (c.paging != 0) {
            ASSERT_EQ(t.paging, std::vector<int>{c.paging}) << c.x << "," << c.y;
        } else {
            EXPECT_TRUE(t.paging.empty()) << c.x << "," << c.y;
        }
    }
    // Each release reports a stop, even after a touch that started no paging.
    EXPECT_EQ(t.stops, int(cases.size()));
    // 300 ms is longer than the click delay. Four of the six touches paged and two hit rows, hence
    // two clicks.
    f.loop.advance(300ms);
    EXPECT_EQ(t.clicks, 2);

    // A row touch selects at once, keeps the view, and clicks 200 ms later.
    t.clicks = 0;
    // Selecting item 12 first moves the view off the start, so the touched item can be told from
    // the touched row: it is the top item plus 3.
    list.SelectItem(12);
    const int32_t top = list.pStartItem;
    // Two pixels into the row keep the point clear of the border with the row above.
    touch(list, 10, 3 * list.rowHeight() + 2);
    EXPECT_EQ(list.selectedItem(), top + 3);
    EXPECT_EQ(list.pStartItem, top);
    // 199 ms and then 1 ms more pin the delay to exactly 200 ms.
    f.loop.advance(199ms);
    EXPECT_EQ(t.clicks, 0);
    f.loop.advance(1ms);
    EXPECT_EQ(t.clicks, 1);
    EXPECT_EQ(list.ilistSel, 0) << "a touch leaves ilistSel alone";
}

TEST(UCListBox, TouchBelowTheLastItemDoesNothing) {
    testsupport::ListFixture f;
    f.fill(3);
    auto& list = *f.list;
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    list.SelectItem(1);
    // With three items, row 5 is visible but empty. The touch must neither move the selection nor
    // leave a click waiting.
    touch(list, 10, 5 * list.rowHeight());
    f.loop.advance(1s);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list.selectedItem(), 1);
}

TEST(UCListBox, SecondTouchDeliversTheFirstClickFirst) {
    testsupport::ListFixture f;
    f.fill(5);
    auto& list = *f.list;
    std::vector<std::string> clicked;
    // The callback asks for the selection at the moment of the click. If the first click came
    // after the second touch had changed the selection, "FILE:2" would be recorded twice.
    list.Click = [&] { clicked.push_back(list.GetSelectedFileName()); };
    touch(list, 10, 1);
    touch(list, 10, list.rowHeight() * 2 + 1);
    f.loop.advance(1s);
    EXPECT_EQ(clicked, (std::vector<std::string>{"FILE:0", "FILE:2"}));
}

TEST(UCListBox, MovesWrapAndPagesStopAtTheEnds) {
    testsupport::ListFixture f;  // 10 rows
    f.fill(25);
    auto& list = *f.list;
    ASSERT_EQ(list.pMaxVisible, 10);

    list.SelectItem(0);
    // Going up from the first item wraps to the last. The view then starts at 25 - 10 + 1 = 16, so
    // item 24 is on row 8 and the bottom row stays empty.
    list.MoveUp();
    EXPECT_EQ(list.selectedItem(), 24);
    EXPECT_EQ(list.pStartItem, 25 - 10 + 1) << "the last item on the second row from the bottom";

    list.MoveDown();
    EXPECT_EQ(list.selectedItem(), 0);
    EXPECT_EQ(list.pStartItem, 0);

    // An index equal to the item count is accepted and means no selection: the list shows its last
    // full page, items 15 to 24, without a highlight.
    list.SelectItem(25);
    EXPECT_EQ(list.pStartItem, 15) << "the last full page";
    EXPECT_EQ(list.selectedItem(), 25) << "no item highlighted";

    list.SelectItem(5, true);
    // The top is set by hand to 4, less than a page from the start, so PageUp has to stop at 0
    // instead of going to -6. Paging also selects the new top item.
    list.pStartItem = 4;
    list.PageUp();
    EXPECT_EQ(list.pStartItem, 0);
    EXPECT_EQ(list.selectedItem(), 0);

    list.PageDown();
    EXPECT_EQ(list.pStartItem, 10);
    EXPECT_EQ(list.selectedItem(), 10);
    list.PageDown();
    EXPECT_EQ(list.pStartItem, 20);
    EXPECT_EQ(list.selectedItem(), 20);
    // Rows 20 to 29 reach past the last item, 24, so this is the bottom and the next PageDown
    // changes nothing.
    EXPECT_TRUE(list.IsBottom());
    list.PageDown();
    EXPECT_EQ(list.pStartItem, 20) << "the last page stays";
    EXPECT_EQ(list.selectedItem(), 20);
}

TEST(UCListBox, SelectionScrollsAtMostOneRowOnThePage) {
    testsupport::ListFixture f;
    f.fill(40);
    auto& list = *f.list;  // V 10, HalfPage 4
    list.SelectItem(0);
    // S is the top item and C is HalfPage. Items 1 to 4 are not beyond 0 + 4, so the first four
    // moves leave the view alone.
    for (int i = 1; i <= 4; ++i) {
        list.MoveDown();
        EXPECT_EQ(list.pStartItem, 0) << i;
    }
    list.MoveDown();  // 5 > S + C and moving down
    EXPECT_EQ(list.pStartItem, 1);
    list.MoveUp();  // 4 < S + C = 5 and moving up
    EXPECT_EQ(list.pStartItem, 0);
    // The third argument forces the placing: 30 - 4 = 26 puts item 30 on row 4, and 38 - 4 - 1 =
    // 33 is the variant used near the end.
    list.SelectItem(30, false, true);
    EXPECT_EQ(list.pStartItem, 26) << "forced: the item on row HalfPage";
    list.SelectItem(38, false, true);
    EXPECT_EQ(list.pStartItem, 33) << "near the end: Index - C - 1";
}

TEST(UCListBox, MovesKeepTheBusyFlagOfAnOuterOperation) {
    testsupport::ListFixture f;
    f.fill(25);
    auto& list = *f.list;
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"MoveDown", [&] { list.MoveDown(); }},
        {"PageUp", [&] { list.PageUp(); }},
        {"PageDown", [&] { list.PageDown(); }},
    };
    // Both values are needed: a move that left the flag set would pass with true alone, and one
    // that always cleared it would pass with false alone.
    for (bool before : {true, false}) {
        for (const auto& [name, op] : operations) {
            // The flag is written before each operation, so the result of one cannot hide in the
            // next. The list itself is not reset, as only the flag is checked.
            core::settings().IsBusy = before;
            op();
            EXPECT_EQ(core::settings().IsBusy, before) << name;
        }
    }
}

// The screens hold IsBusy over a fill and count on the list to let input in
// again once it is shown or laid out anew.
TEST(UCListBox, LoadListAndSetiMaxVisEndWithTheBusyFlagCleared) {
    testsupport::ListFixture f;
    f.fill(25);
    auto& list = *f.list;
    // In contrast to the moves, these clear the flag even when the caller had set it, so code that
    // wants to stay busy across such a call must set it again afterwards. RemoveItem runs twice
    // and takes one of the 25 items each time.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"LoadList", [&] { list.LoadList(); }},
        {"SetiMaxVis", [&] { list.SetiMaxVis({}, 0, 0, 12, 15, {}, {}); }},
        {"RemoveItem", [&] { list.RemoveItem(0); }},
    };
    for (bool before : {true, false}) {
        for (const auto& [name, op] : operations) {
            core::settings().IsBusy = before;
            op();
            EXPECT_FALSE(core::settings().IsBusy) << name << " after " << before;
        }
    }
}

TEST(UCListBox, ShortListsNeverScrollAboveTheFirstItem) {
    testsupport::ListFixture f;
    f.fill(3);
    auto& list = *f.list;
    // A forced placing would start at 2 - 4 = -2, and the wrap below at 3 - 10 + 1 = -6; both are
    // held at 0.
    list.SelectItem(2, false, true);
    EXPECT_EQ(list.pStartItem, 0);
    list.SelectItem(3);
    EXPECT_EQ(list.pStartItem, 0);
    list.SelectItem(0);
    list.MoveUp();
    EXPECT_EQ(list.selectedItem(), 2);
    EXPECT_EQ(list.pStartItem, 0);
}

TEST(UCListBox, LoadListBringsTheChosenItemIntoView) {
    struct Case {
        int count;
        int sel;
        int top;
    };
    // 10 rows a page.
    const std::vector<Case> cases = {
        {5, 3, 0},                 // fewer items than rows
        {40, 20, 15},              // middle of a long list: centred
        {40, 35, 30},              // near the end
        {40, 5, 5},                // near the start: on the top row
        {40, 0, 0},   {10, 4, 0},  // exactly one page
        {12, 3, 0},                // would start above the first item
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps the scroll position and selection of the previous one
        // out of the result.
        testsupport::ListFixture f;
        f.list->ClearAllArrays();
        for (int i = 0; i < c.count; ++i) {
            f.list->AddItem("a" + std::to_string(i));
        }
        // ilistSel must be set before LoadList, which uses it to place the view but does not
        // highlight that item.
        f.list->ilistSel = c.sel;
        f.list->LoadList();
        EXPECT_EQ(f.list->pStartItem, c.top) << c.count << "/" << c.sel;
        EXPECT_EQ(f.list->selectedItem(), 0) << "LoadList leaves the selection";
    }
}

TEST(UCListBox, RowHeightFollowsTheListSpacing) {
    struct Case {
        const char* spacing;
        double divisor;
    };
    // The spacing is a divisor kept as text: the row is one line plus a line divided by it. A line
    // of 18 gives 24 with "3" and 27 with "2". Zero, empty and non-numeric text count as 3, which
    // also avoids a division by zero.
    for (const Case& c : {Case{"3", 3}, Case{"0", 3}, Case{"", 3}, Case{"2", 2}, Case{"x", 3}}) {
        testsupport::ListFixture f;
        core::settings().ListSpacing = c.spacing;
        // The row height is worked out during this call, so a changed spacing has no effect on it
        // until then.
        f.list->SetiMaxVis({}, 0, 0, 12, 15, {}, {});
        const int line = f.list->lineHeight();
        // Without this check a line height of 0 would make both sides of the comparison 0 and hide
        // a failed layout.
        ASSERT_GT(line, 0);
        EXPECT_EQ(f.list->rowHeight(), controls::cint(line + line / c.divisor)) << c.spacing;
    }
}

TEST(UCListBox, RemoveItemRenumbersAndSelects) {
    struct Case {
        std::vector<std::string> before;
        int remove;
        bool numbered;
        std::vector<std::string> after;
        int selected;
    };
    // After a removal the item that moved into the gap is selected, or the last one if the end was
    // removed. Index 7 is out of range: nothing is removed, yet the selection goes to the last
    // item, 2. Numbering also adds a number to a text that had none, as "A" becomes "1 - A".
    const std::vector<Case> cases = {
        {{"1 - A", "2 - B", "3 - C"}, 0, true, {"1 - B", "2 - C"}, 0},
        {{"1 - A", "2 - B", "3 - C"}, 2, true, {"1 - A", "2 - B"}, 1},
        {{"A", "B", "C"}, 7, false, {"A", "B", "C"}, 2},
        {{"A", "B"}, 1, true, {"1 - A"}, 0},
    };
    for (const auto& c : cases) {
        testsupport::ListFixture f;
        for (const auto& text : c.before) {
            f.list->AddItem(text);
        }
        f.list->LoadList();
        f.list->RemoveItem(c.remove, c.numbered);
        std::vector<std::string> texts;
        for (int i = 0; i < f.list->ilistCount; ++i) {
            texts.push_back(f.list->GetArtistListusercontrol(i));
        }
        EXPECT_EQ(texts, c.after);
        EXPECT_EQ(f.list->selectedItem(), c.selected);
        // RemoveItem moves ilistSel together with the selection, while a touch changes only the
        // selection.
        EXPECT_EQ(f.list->ilistSel, c.selected);
    }
}

TEST(UCListBox, GettersAnswerOnlyWhatIsThere) {
    testsupport::ListFixture f;
    auto& list = *f.list;
    // The lengths are given because a plain literal would end at the first null character. Artist
    // and title are later cut there, while the file name keeps its null when it is read whole.
    list.AddItem(std::string("abc\0def", 7), std::string("ti\0tle", 6), std::string("ta\0g", 4));
    list.AddItem("two", "second", "tag");
    list.AddItem("three", "third", "TAG");
    list.AddItem("four", "fourth", "tag");
    EXPECT_EQ(list.GetSelectedFileName(), "") << "not loaded yet";
    EXPECT_TRUE(list.GetSelectedSongNum().isEmpty());
    list.LoadList();
    list.SelectItem(1);
    EXPECT_EQ(list.GetArtistListusercontrol(0), "abc");
    EXPECT_EQ(list.GetTitleListusercontrol(0), "ti");
    EXPECT_EQ(list.GetFileNameListusercontrol(0), std::string("ta\0g", 4));
    EXPECT_EQ(list.GetSelectedFileName(), "tag");
    EXPECT_EQ(list.GetSelectedFileName(0), "tag");
    EXPECT_EQ(list.GetSelectedFileName(0, true), std::string("ta\0g", 4));
    EXPECT_EQ(list.GetSelectedFileName(2), "TAG");
    EXPECT_EQ(list.GetSelectedItemTitle(), "second");
    // The match is case-sensitive and the first hit wins: "tag" is also the name of item 3, but 1
    // is returned. No match gives -1.
    EXPECT_EQ(list.MatchItem("tag"), 1);
    EXPECT_EQ(list.MatchItem("Tag"), -1);
    EXPECT_EQ(list.MatchItem("TAG"), 2);
    EXPECT_EQ(list.GetArtistListusercontrol(9), "");

    // This empties the texts but keeps the selected number, still 1; ClearAllArrays resets that
    // too.
    list.ClearArraysXM();
    EXPECT_EQ(list.GetSelectedItemArtist(), "");
    EXPECT_EQ(list.GetSelectedSongNum().toLong(), 1);
    list.ClearAllArrays();
    EXPECT_TRUE(list.GetSelectedSongNum().isEmpty());

    // The arrays are empty by now, so index 5 does not exist; the call must pass without an error
    // report in the message box.
    list.RplTitleListItem(5, "nothing there");
    EXPECT_TRUE(f.folder.messageBox().shown().empty());
}

TEST(UCListBox, AddItemBeforeSetUpAddsNothing) {
    testsupport::ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ui::Form form("bare");
    // Built without ListFixture, so the list has had no layout call. Code that fills a list must
    // lay it out first, or its items are dropped without a report.
    controls::UCListBox list(form, loop);
    list.AddItem("a");
    EXPECT_EQ(list.ilistCount, 0);
    list.LoadList();  // no row height yet: the fatal report
    // This has to be an assertion that stops the test, because the next check reads the first
    // message.
    ASSERT_EQ(folder.messageBox().shown().size(), 1u);
    EXPECT_NE(folder.messageBox().shown()[0].prompt.find("There has been an error in UCLISTBOX.LoadList"),
              std::string::npos);
}

TEST(UCListBox, CommonMainTextIsFound) {
    struct Case {
        std::vector<std::string> texts;
        bool numbered;
        std::string common;
    };
    // The text must be shared by all compared items: a leading "<...>" entry is passed over, and a
    // single item has no common text. With numbering on, the number in front is ignored, so "1 -
    // Abba" and "2 - Abba" share "Abba".
    const std::vector<Case> cases = {
        {{"Abba", "Abba", "Abba"}, false, "Abba"},
        {{"<...>", "Abba", "Abba"}, false, "Abba"},
        {{"Abba", "Beatles"}, false, ""},
        {{"1 - Abba", "2 - Abba"}, true, "Abba"},
        {{"1 - Abba", "2 - Cher"}, true, ""},
        {{"Abba"}, false, ""},
        {{"x", "x", "-"}, true, ""},
    };
    for (const auto& c : cases) {
        testsupport::ListFixture f;
        // Both switches are set before LoadList, since the common text is read right after it.
        core::settings().numberedList = c.numbered;
        f.list->hideArtist = true;
        for (const auto& text : c.texts) {
            f.list->AddItem(text);
        }
        f.list->LoadList();
        EXPECT_EQ(f.list->commonText(), c.common) << c.texts.front();
    }
}

}  // namespace
