/*
 * Checks how a time picker reads time texts and how its buttons and keys step the hour, minute and
 * second. Each test builds its own page, whose counter goes up with every Change event, and sets a
 * known time before resetting that counter. Fields are numbered 0 for the hour, 1 for the minute
 * and 2 for the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Locale.h"
#include "platform/ui/Form.h"
#include "platform/ui/widgets/DateTimePicker.h"
#include "support/WidgetDriver.h"

namespace wd = widgetdriver;

namespace {

struct PickerPage {
    PickerPage() {
        form.move({0, 0, 800, 480});
        picker.move({100, 100, 420, 48});
        picker.Change = [this] { ++changes; };
    }
    // Declared first, so the US locale is in place before the picker is built and lasts until the
    // picker is gone.
    runtime::ScopedLocale us{runtime::LocaleInfo::usEnglish()};
    ui::Form form{"page"};
    ui::DateTimePicker picker{form};
    int changes = 0;
};

TEST(DateTimePicker, ReadsTheTimeTextsTheSettingsKeep) {
    // Rows with read false expect 3:04:05, the time set beforehand, because a refused text must
    // leave the picker alone. 12 AM is hour 0, 12 PM stays 12, and missing seconds count as 0.
    struct Case {
        const char* text;
        bool read;
        int hour, minute, second;
    };
    const Case cases[] = {
        {"8:00:00 AM", true, 8, 0, 0},
        {"21:5:0", true, 21, 5, 0},
        {"12:00:00 AM", true, 0, 0, 0},
        {"12:30:15 PM", true, 12, 30, 15},
        {"11:59:59 PM", true, 23, 59, 59},
        {"7:05", true, 7, 5, 0},
        {"", false, 3, 4, 5},
        {"late", false, 3, 4, 5},
        {"25:00:00", false, 3, 4, 5},
    };
    for (const Case& c : cases) {
        PickerPage p;
        // Differs from every readable row, so each accepted text gives exactly one change.
        p.picker.setTime(3, 4, 5);
        p.changes = 0;
        EXPECT_EQ(p.picker.setValue(c.text), c.read) << c.text;
        EXPECT_EQ(p.picker.Hour(), c.hour) << c.text;
        EXPECT_EQ(p.picker.Minute(), c.minute) << c.text;
        EXPECT_EQ(p.picker.Second(), c.second) << c.text;
        EXPECT_EQ(p.changes, c.read ? 1 : 0) << c.text;
    }
}

TEST(DateTimePicker, ButtonsAndKeysStepAroundTheClock) {
    PickerPage p;
    p.picker.setTime(0, 59, 30);
    p.changes = 0;
    // Button rectangles are relative to the picker; the tap lands in the middle.
    const auto tapIn = [&](ui::Rect r) { wd::tap(p.picker, r.x + r.width / 2, r.y + r.height / 2); };
    tapIn(p.picker.downButton(0));  // 0 -> 23
    tapIn(p.picker.upButton(1));    // 59 -> 0, the hour stays
    EXPECT_EQ(p.picker.field(), 1);
    p.form.setFocus(&p.picker);
    wd::key(p.form, ui::vk::Right);
    // Right moved from the minute to the second, so this takes 30 to 29.
    wd::key(p.form, ui::vk::Down);
    wd::key(p.form, ui::vk::Right);  // round to the hour
    // Takes the hour from 23 round to 0, the fourth change.
    wd::key(p.form, ui::vk::Up);
    EXPECT_EQ(p.picker.Hour(), 0);
    EXPECT_EQ(p.picker.Minute(), 0);
    EXPECT_EQ(p.picker.Second(), 29);
    EXPECT_EQ(p.changes, 4);
    p.picker.setTime(0, 0, 29);
    EXPECT_EQ(p.changes, 4) << "the same time is no change";
}

}  // namespace
