/*
 * Runs layout::IsDayTime over a table of start time, end time and clock time, and checks that the
 * start belongs to the day, the end does not, and unreadable times give no answer.
 */
#include <gtest/gtest.h>

#include "layout/daynight.h"
#include "support/ProgramFolder.h"

namespace {

runtime::Date at(int hour, int minute, int second = 0) {
    return runtime::Date::fromParts(2005, 3, 7, hour, minute, second);
}

TEST(DayNight, DayFromTime1UpToTime2ByWholeMinutes) {
    testsupport::ProgramFolder folder;  // United States regional settings
    struct Case {
        const char* t1;
        const char* t2;
        int hour, minute, second;
        bool day;
    };
    // The 8 PM to 6 AM rows give no day at 23:00, 3:00 or 12:00, so a range does not wrap past
    // midnight. In the last row 8:00:00 already counts as day although the start is 8:00:10,
    // because seconds are ignored.
    const Case cases[] = {
        {"8:00:00 AM", "9:00:00 PM", 7, 59, 59, false}, {"8:00:00 AM", "9:00:00 PM", 8, 0, 0, true},
        {"8:00:00 AM", "9:00:00 PM", 8, 0, 30, true},   {"8:00:00 AM", "9:00:00 PM", 20, 59, 59, true},
        {"8:00:00 AM", "9:00:00 PM", 21, 0, 0, false},  {"7:00:00 AM", "7:00:00 PM", 18, 59, 0, true},
        {"7:00:00 AM", "7:00:00 PM", 19, 0, 0, false},  {"7:00:00 AM", "7:00:00 PM", 6, 59, 0, false},
        {"8:00:00 PM", "6:00:00 AM", 23, 0, 0, false},  {"8:00:00 PM", "6:00:00 AM", 3, 0, 0, false},
        {"8:00:00 PM", "6:00:00 AM", 12, 0, 0, false},  {"8:00:10 AM", "8:01:00 AM", 8, 0, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout::IsDayTime(c.t1, c.t2, at(c.hour, c.minute, c.second)), c.day)
            << c.t1 << " " << c.t2 << " at " << c.hour << ":" << c.minute << ":" << c.second;
    }
    EXPECT_EQ(layout::IsDayTime("soon", "9:00:00 PM", at(12, 0)), std::nullopt);
    EXPECT_EQ(layout::IsDayTime("8:00:00 AM", "", at(12, 0)), std::nullopt);
}

}  // namespace
