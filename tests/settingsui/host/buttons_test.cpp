// The settings screen's own buttons are the pages' button: pressed in
// while touched, with a long caption made to fit its face.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "support/WidgetDriver.h"

namespace {

using hosttest::Host;

TEST(SettingsButtons, PressInWhileTouchedAndFitALongCaption) {
    Host h;
    settingsui::settings& host = h.open();
    ASSERT_TRUE(host.onScreen());
    auto at = [&](const ui::Control& b, int x, int y) {
        const ui::Rect r = b.visibleRect();
        return h.f.desktop.frame().pixel(host.rect().x + r.x + x, host.rect().y + r.y + y);
    };
    const ui::look::Palette& pal = ui::look::palette();
    for (ui::Control* b :
         std::initializer_list<ui::Control*>{&host.donebutton, &host.bExitApp, &host.btnLaunchExplorer}) {
        SCOPED_TRACE(b->rect().x);
        h.f.desktop.repaintNow();
        EXPECT_EQ(at(*b, 3, 3), pal.surface);
        widgetdriver::press(host, widgetdriver::centre(*b));
        h.f.desktop.repaintNow();
        EXPECT_EQ(at(*b, 3, 3), pal.selection) << "pressed in";
        widgetdriver::release(host, {0, 0});
        h.f.desktop.repaintNow();
        EXPECT_EQ(at(*b, 3, 3), pal.surface);
    }
    // Wider than the face in the full face: smaller, whole, clear of its edges.
    const ui::Control& wide = host.bDelAudioExt;
    ASSERT_GT(ui::look::font().textWidth("Remove Selected Extension"), wide.width() - 8);
    h.f.desktop.repaintNow();
    for (int y = 2; y < wide.height() - 2; ++y) {
        EXPECT_EQ(at(wide, 3, y), pal.surface) << "row " << y;
        EXPECT_EQ(at(wide, wide.width() - 4, y), pal.surface) << "row " << y;
    }
}

}  // namespace
