#pragma once

#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Form.h"

namespace {

// A headless program area with one shown form on it, on a manual clock.
struct WidgetScreen {
    explicit WidgetScreen(ui::Size area = {800, 480}) : desktop(loop, ui::makeHeadlessBackend(area)) {
        form.setAutoRedraw(false);
        form.Show();
    }
    ui::Color at(ui::Point p) { return desktop.frame().pixel(p.x, p.y); }

    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Desktop desktop;
    ui::ScopedDesktop installed{desktop};
    ui::Form form{"widgets"};
};

}  // namespace
