/*
 * Gives list tests a UCListBox sized from its own row height and a way to fill it with numbered
 * items. The constructor writes the shared core settings before it creates the list.
 */
#pragma once

#include <memory>
#include <string>

#include "controls/UCListBox.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Form.h"
#include "support/ProgramFolder.h"

namespace testsupport {

// A form with one touch list of `rows` whole rows, set up and ready for
// items, on a manual clock.
struct ListFixture {
    explicit ListFixture(int rows = 10, int width = 400) {
        core::Settings& s = core::settings();
        s.ScaleFactorY = 1.0f;
        s.ListSpacing = "3";
        s.ScreenHeight = 480;
        list = std::make_unique<controls::UCListBox>(form, loop);
        list->move({0, 0, width, 100});
        // Runs once at a provisional height, before rowHeight() is asked for; the second call
        // repeats the setup at the final height.
        list->SetiMaxVis({}, 0, 0, 12, 15, {}, {}, true);
        list->move({0, 0, width, rows * list->rowHeight()});
        list->SetiMaxVis({}, 0, 0, 12, 15, {}, {}, true);
    }

    void fill(int count, const std::string& prefix = "Item ") {
        list->ClearAllArrays();
        for (int i = 0; i < count; ++i) {
            list->AddItem(prefix + std::to_string(i), "title " + std::to_string(i),
                          "FILE:" + std::to_string(i));
        }
        list->LoadList();
    }

    // Members are destroyed in reverse order, so the list goes before the form and loop it was
    // built on.
    ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Form form{"listhost"};
    std::unique_ptr<controls::UCListBox> list;
};

}  // namespace testsupport
