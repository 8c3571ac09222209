#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PageFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"
#include "support/WidgetDriver.h"

namespace {

// What the pages' layouts must give at the sizes the settings screen gives
// them at 800x480 and 1280x720: touch-sized
// controls (labels excepted) that all lie inside the page and apart.
struct LayoutTest : ::testing::Test {
    testsupport::MenuFixture menu{{1280, 720}};

    void check(shell::SettingsPage& page) {
        for (ui::Size size : {ui::Size{796, 296}, ui::Size{1276, 446}}) {
            SCOPED_TRACE(page.name() + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
            ui::Form host("layoutHost");
            host.move({0, 0, 1280, 720});
            page.Load();
            page.embedIn(host, {0, 60, size.width, size.height});
            const auto& controls = page.controls();
            for (size_t i = 0; i < controls.size(); ++i) {
                const ui::Rect r = controls[i]->rect();
                if (!controls[i]->shown()) {
                    continue;  // out of view on a page that scrolls
                }
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= size.width && r.bottom() <= size.height)
                    << "control " << i << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
                if (dynamic_cast<ui::Label*>(controls[i]) == nullptr) {
                    EXPECT_GE(r.height, ui::look::kTouch) << "control " << i;
                }
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const ui::Rect o = controls[j]->rect();
                    const bool apart =
                        r.right() <= o.x || o.right() <= r.x || r.bottom() <= o.y || o.bottom() <= r.y;
                    EXPECT_TRUE(apart || !controls[j]->shown() ||
                                testsupport::within(controls[j], controls[i]) ||
                                testsupport::within(controls[i], controls[j]))
                        << "controls " << i << " and " << j;
                }
            }
            ASSERT_TRUE(page.Unload());
        }
    }
};

TEST_F(LayoutTest, PagesAreTouchSizedInsideThePageAndApart) {
    {
        settingsui::settingsDebug page;
        check(page);
    }
    {
        settingsui::settingsAppearance page;
        check(page);
    }
    {
        settingsui::settingsActions page;
        check(page);
    }
}

// A page 200 pixels high holding 500: a drag that starts on the pane or a
// label moves the controls, one that starts on a box does not; they stop at
// both ends, keep their place when laid out again, and only what lies
// wholly in view shows.
TEST(PageScroll, ADragBringsTheRestIntoViewAndStopsAtTheEnds) {
    testsupport::MenuFixture menu;
    ui::Form page("scrollPage");
    page.move({0, 0, 400, 200});
    settingsui::PageScroll pane(page);
    ui::Label heading(page);
    ui::CheckBox box(page);
    ui::CheckBox last(page);
    pane.hold(page.controls());
    // As a page lays itself out: the controls from the top, then the pane.
    auto layOut = [&](ui::Size size) {
        heading.move({10, 0, 200, 22});
        box.move({10, 40, 200, 44});
        last.move({10, 456, 200, 44});
        pane.placed(size);
    };
    layOut({400, 200});
    page.Show();

    const ui::Point onHeading{20, 10};
    const ui::Point inGap{300, 100};
    const ui::Point onBox{20, 60};
    struct Case {
        const char* what;
        int from;  // offset before the drag
        ui::Point at;
        int dy;
        int offset;
    };
    const Case cases[] = {
        {"up from a gap", 0, inGap, -120, 120},  {"up from a heading", 0, onHeading, -50, 50},
        {"past the end", 100, inGap, -900, 300}, {"past the top", 200, inGap, 900, 0},
        {"from a box", 0, onBox, -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pane.scrollTo(c.from);
        widgetdriver::drag(page, c.at, {c.at.x, c.at.y + c.dy});
        EXPECT_EQ(pane.offset(), c.offset);
        EXPECT_EQ(last.top(), 456 - c.offset);
        for (const ui::Control* held : {static_cast<ui::Control*>(&heading), static_cast<ui::Control*>(&box),
                                        static_cast<ui::Control*>(&last)}) {
            const ui::Rect r = held->rect();
            EXPECT_EQ(held->shown(), r.y >= 0 && r.bottom() <= 200) << r.y;
        }
    }
    // Hidden by the page while out of view, a control stays hidden when it
    // comes into view, until the page shows it again.
    pane.scrollTo(0);
    last.setVisible(false);
    pane.scrollTo(300);
    EXPECT_FALSE(last.shown());
    last.setVisible(true);
    EXPECT_TRUE(last.shown());
    pane.scrollTo(120);
    layOut({400, 200});
    EXPECT_EQ(last.top(), 456 - 120) << "laid out again, the view stays";
    layOut({400, 600});
    EXPECT_EQ(pane.offset(), 0) << "a page that fits does not scroll";
    EXPECT_EQ(last.top(), 456);
    EXPECT_TRUE(heading.shown() && box.shown() && last.shown());
}

}  // namespace
