/*
 * Checks that locale items and the clock format follow the runtime locale that ScopedLocale
 * installs for the enclosing block.
 */
#include <gtest/gtest.h>

#include "core/localeinfo.h"
#include "platform/runtime/Locale.h"

TEST(GetLocaleString, TheThreeItems) {
    auto german = runtime::LocaleInfo::commaDecimal();
    german.timeFormat = "HH:mm:ss";
    german.timeSeparator = ":";
    runtime::ScopedLocale locale(german);
    EXPECT_EQ(core::GetLocaleString(1024, 14), ",");
    EXPECT_EQ(core::GetLocaleString(1024, 0x1003), "HH:mm:ss");
    EXPECT_EQ(core::GetLocaleString(1024, 0x1E), ":");
    // An item number outside the three known ones gives an empty string, and so does a locale id
    // other than 1024, even for the known item 14.
    EXPECT_EQ(core::GetLocaleString(1024, 0x1F), "");
    EXPECT_EQ(core::GetLocaleString(0x407, 14), "");
}

TEST(GetClockFormat, HoursAndMinutesAndTheDesignator) {
    struct Case {
        const char* format;
        const char* separator;
        const char* clock;
    };
    // The seconds go together with the separator before them, and AMPM is appended whether or not
    // the format had tt: "H.mm.ss" with "." becomes "H.mm AMPM".
    const Case cases[] = {
        {"h:mm:ss tt", ":", "h:mm AMPM"},
        {"HH:mm:ss", ":", "HH:mm AMPM"},
        {"H.mm.ss", ".", "H.mm AMPM"},
        {"h:mm tt", ":", "h:mm AMPM"},  // no seconds: only the designator goes
    };
    for (const auto& c : cases) {
        auto info = runtime::LocaleInfo::usEnglish();
        info.timeFormat = c.format;
        info.timeSeparator = c.separator;
        runtime::ScopedLocale locale(info);
        EXPECT_EQ(core::GetClockFormat(), c.clock) << c.format;
    }
}
