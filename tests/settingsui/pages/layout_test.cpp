#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PageFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/PagePlan.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"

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
                const ui::Rect inside = testsupport::roomOf(*controls[i], size);
                EXPECT_TRUE(r.x >= inside.x && r.y >= inside.y && r.right() <= inside.right() &&
                            r.bottom() <= inside.bottom())
                    << "control " << i << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
                if (dynamic_cast<ui::Label*>(controls[i]) == nullptr) {
                    EXPECT_GE(r.height, ui::look::kTouch) << "control " << i;
                }
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const ui::Rect o = controls[j]->rect();
                    const bool apart =
                        r.right() <= o.x || o.right() <= r.x || r.bottom() <= o.y || o.bottom() <= r.y;
                    EXPECT_TRUE(apart || testsupport::within(controls[j], controls[i]) ||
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

TEST(PageNotes, WrapBetweenWordsKeepingTheirBlanks) {
    testsupport::MenuFixture menu;
    const ui::Font font("Arial", 12);
    const std::string text = "goes low.   Refer to the file 'acc_sense.txt' in your program directory";
    const std::string wrapped =
        settingsui::PagePlan::WrapText(font, text, font.textWidth("goes low.   Refer to"));
    std::string joined;
    size_t lines = 1;
    for (char ch : wrapped) {
        if (ch == '\n') {
            ++lines;
            joined += ' ';
        } else {
            joined += ch;
        }
    }
    EXPECT_EQ(wrapped.substr(0, wrapped.find('\n')), "goes low.   Refer to");
    EXPECT_EQ(joined, text);
    EXPECT_GT(lines, 2u);
}

}  // namespace
