/*
 * Checks the tab strip's selection and layout, and the caption and row-height rules of ui::look
 * that widgets draw by. Tabs count from 1, and Click comes after the selection has moved, so a
 * handler can read the new tab. The layout test relies on two origins: tabRect is relative to the
 * strip, clientRect to the form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetScreen.h"
#include "platform/ui/widgets/TabStrip.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "support/WidgetDriver.h"

namespace {

namespace wd = widgetdriver;

TEST(TabStrip, ATouchOrAnArrowRaisesClickWithTheNewTabSelected) {
    WidgetScreen s;
    ui::TabStrip strip(s.form);
    strip.move({10, 20, 780, 440});
    for (const char* t : {"General", "Rock && Roll", "Display"}) {
        strip.addTab(t);
    }
    EXPECT_EQ(strip.SelectedItem(), 1) << "the first tab shows from the start";
    std::vector<int> seen;
    strip.Click = [&] { seen.push_back(strip.SelectedItem()); };
    const ui::Rect second = strip.tabRect(2);
    wd::tap(strip, second.x + second.width / 2, second.y + second.height / 2);
    // The tab is already selected, so this touch raises nothing.
    wd::tap(strip, second.x + second.width / 2, second.y + second.height / 2);
    wd::key(s.form, ui::vk::Right);
    // The strip stands at its last tab, where Right stops instead of wrapping to the first, so
    // seen gets no third entry.
    wd::key(s.form, ui::vk::Right);
    EXPECT_EQ(seen, (std::vector<int>{2, 3})) << "once per change, the new tab already selected";
    EXPECT_EQ(strip.tabCaption(2), "Rock && Roll") << "kept as written";
}

TEST(TabStrip, ClientAreaLiesUnderEveryRowOfTabsInFormPixels) {
    WidgetScreen s;
    ui::TabStrip strip(s.form);
    strip.move({30, 40, 700, 400});
    strip.addTab("Only");
    const int tab = strip.tabRect(1).height;
    EXPECT_GE(tab, 40);
    ui::Rect client = strip.clientRect();
    // The 40 is the strip's own top, added because the tab's height is measured inside the strip
    // while the client area is in form pixels.
    EXPECT_GE(client.y, 40 + tab);
    EXPECT_LE(client.y, 40 + tab + 4);
    EXPECT_GE(client.x, 30);
    EXPECT_LE(client.bottom(), 440);
    EXPECT_GT(client.height, 400 - tab - 10);

    // Too many for one row of a narrow strip: they wrap, the page moves down.
    strip.setWidth(300);
    for (int i = 0; i < 6; ++i) {
        strip.addTab("Tab " + std::to_string(i));
    }
    const ui::Rect last = strip.tabRect(strip.tabCount());
    // A top below 0 of the strip means the last of the seven tabs has wrapped to a further row.
    EXPECT_GT(last.y, 0);
    EXPECT_GE(strip.clientRect().y, 40 + last.bottom());
    for (int i = 1; i <= strip.tabCount(); ++i) {
        EXPECT_LE(strip.tabRect(i).right(), 300) << i;
    }
}

// A doubled ampersand shows as one and a single one is dropped. "A&&&B" is read from the left: the
// first two give "&", the third goes, leaving "A&B".
struct CaptionCase {
    const char* written;
    const char* shown;
};

class Caption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Caption, ShowsAsTheSystemMeantIt) {
    EXPECT_EQ(ui::look::shownCaption(GetParam().written), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Widgets, Caption,
                         ::testing::Values(CaptionCase{"Rock && Roll", "Rock & Roll"}, CaptionCase{"&&", "&"},
                                           CaptionCase{"&Display", "Display"}, CaptionCase{"A&&&B", "A&B"},
                                           CaptionCase{"end&", "end"}, CaptionCase{"plain", "plain"}));

// The row follows the area's height: 44 at 480 gives 44 * 720 / 480 = 66 and 44 * 1080 / 480 = 99.
// A height of 360 would give 33, but 44 is the least.
struct RowCase {
    ui::Size area;
    int row;
};

class TouchRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(TouchRow, GrowsWithTheProgramAreaNeverBelowAFingersTouch) {
    // The screen must exist before the row height is asked, as the height comes from its area.
    WidgetScreen s(GetParam().area);
    EXPECT_EQ(ui::look::rowHeight(), GetParam().row);
    ui::TabStrip strip(s.form);
    strip.move({0, 0, 400, 300});
    strip.addTab("x");
    EXPECT_EQ(strip.tabRect(1).height, GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Widgets, TouchRow,
                         ::testing::Values(RowCase{{800, 480}, 44}, RowCase{{1280, 720}, 66},
                                           RowCase{{640, 360}, 44}, RowCase{{1920, 1080}, 99}));

}  // namespace
