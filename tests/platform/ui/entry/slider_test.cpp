/*
 * Drives a slider with simulated touches and keys, sets slider and progress bar values from code,
 * and checks how they are clamped. The slider's two event handlers write into one shared text log,
 * so a test can compare values, event kinds and order together. Tests that look at the events of
 * one step clear the log first, because setting a value from code logs a Change as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Slider.h"
#include "support/WidgetDriver.h"

namespace wd = widgetdriver;

namespace {

struct SliderPage {
    SliderPage() {
        form.move({0, 0, 800, 480});
        slider.move({100, 100, 400, 40});
        slider.setRange(0, 10);
        // Both handlers are assigned after setRange, so building the page leaves the log empty.
        slider.Scroll = [this] { log.push_back("Scroll " + std::to_string(slider.Value())); };
        slider.Change = [this] { log.push_back("Change " + std::to_string(slider.Value())); };
    }
    ui::Form form{"page"};
    ui::Slider slider{form};
    std::vector<std::string> log;
};

TEST(Slider, DraggingScrollsOnTheWayAndChangesOnceAtTheEnd) {
    SliderPage p;
    const ui::Rect thumb = p.slider.thumbRect();
    // thumbRect is relative to the slider, so its position is added to get form coordinates.
    const ui::Point from{p.slider.left() + thumb.x + thumb.width / 2, p.slider.top() + 20};
    // Past the right end: the value stops at Max.
    wd::drag(p.form, from, {p.slider.left() + p.slider.width() + 50, from.y}, 10);
    EXPECT_EQ(p.slider.Value(), 10);
    // Stops here on a short log, because the checks below index from its end.
    ASSERT_GE(p.log.size(), 3u);
    EXPECT_EQ(p.log.back(), "Change 10");
    // Leaves out the last entry, which is the Change.
    for (size_t i = 0; i + 1 < p.log.size(); ++i) {
        EXPECT_EQ(p.log[i].rfind("Scroll ", 0), 0u) << "only Scroll while the finger is down: " << p.log[i];
    }
    EXPECT_EQ(p.log[p.log.size() - 2], "Scroll 10");

    // A drag that ends where it began changes nothing.
    p.log.clear();
    // Read again because the first drag moved the thumb.
    const ui::Rect t2 = p.slider.thumbRect();
    const ui::Point at{p.slider.left() + t2.x + t2.width / 2, from.y};
    wd::press(p.form, at);
    // Going 150 pixels left and back makes the value scroll away and return to 10, so the last
    // entry is a Scroll and no Change follows.
    wd::moveTo(p.form, {at.x - 150, at.y});
    wd::release(p.form, at);
    EXPECT_EQ(p.slider.Value(), 10);
    EXPECT_EQ(p.log.back(), "Scroll 10");
    EXPECT_EQ(std::count(p.log.begin(), p.log.end(), "Change 10"), 0);
}

TEST(Slider, TouchesBesideTheThumbAndKeysStep) {
    SliderPage p;
    p.slider.setValue(5);
    p.log.clear();
    // A touch beside the thumb steps by 5 towards it: 5 to 10, nothing at Max, then 10 back to 5.
    // Left takes 4, Home 0 and Next 5, so six inputs leave five entries.
    wd::tap(p.slider, p.slider.width() - 2, 20);
    wd::tap(p.slider, p.slider.width() - 2, 20);  // clamped at Max
    wd::tap(p.slider, 2, 20);
    p.form.setFocus(&p.slider);
    wd::key(p.form, ui::vk::Left);
    wd::key(p.form, ui::vk::Home);
    wd::key(p.form, ui::vk::Next);
    EXPECT_EQ(p.log, (std::vector<std::string>{"Change 10", "Change 5", "Change 4", "Change 0", "Change 5"}));
}

TEST(Slider, ValueSetByCodeIsClampedAndRaisesChange) {
    struct Case {
        int min, max, value, expected;
        // Counts log entries from setRange and setValue together, starting at value 0. For 20..40
        // the range lifts 0 to 20 and setting 30 adds the second; setting -3 in 0..10 clamps to
        // the 0 already there and adds none.
        int changes;
    };
    const Case cases[] = {
        {0, 10, 7, 7, 1},   {0, 10, 0, 0, 0},    {0, 10, 11, 10, 1}, {0, 10, -3, 0, 0},
        {-5, 5, -9, -5, 1}, {20, 40, 30, 30, 2},  // the new Min already moved the value up once
    };
    for (const Case& c : cases) {
        SliderPage p;
        p.slider.setRange(c.min, c.max);
        p.slider.setValue(c.value);
        EXPECT_EQ(p.slider.Value(), c.expected) << c.min << ".." << c.max << " set " << c.value;
        EXPECT_EQ(int(p.log.size()), c.changes) << c.min << ".." << c.max << " set " << c.value;
    }
    SliderPage p;
    p.slider.setValue(8);
    // Lowering Max below the current 8 pulls the value down and reports it like any other change.
    p.slider.setMax(4);
    EXPECT_EQ(p.slider.Value(), 4);
    EXPECT_EQ(p.log.back(), "Change 4");
}

TEST(ProgressBar, KeepsItsValueInsideItsRange) {
    ui::Form form("page");
    ui::ProgressBar bar(form);
    bar.setMax(50);
    bar.setValue(80);
    EXPECT_EQ(bar.Value(), 50);
    // A Min above Max pushes Max up too: with 50 as Max and value, setting 60 moves both to 60.
    bar.setMin(60);
    EXPECT_EQ(bar.Value(), 60);
    EXPECT_EQ(bar.Max(), 60);
}

}  // namespace
