#include <gtest/gtest.h>
#include <string>

#include "layout/dimmer.h"
#include "platform/display/SimGamma.h"
#include "support/ProgramFolder.h"

namespace {

struct Screen {
    testsupport::ProgramFolder folder;
    display::SimGamma gamma;
    display::ScopedGamma installed{gamma};
    layout::ScreenDimmer dimmer;
};

}  // namespace

TEST(ScreenDimmer, HalvesEveryValueWithHalvesToEven) {
    Screen s;
    struct Case {
        uint16_t value, dimmed;
    };
    const Case cases[] = {{65535, 32768}, {257, 128}, {259, 130}, {0, 0}, {1, 0}, {3, 2}, {32768, 16384}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        s.gamma.ramp[i] = cases[i].value;              // red
        s.gamma.ramp[256 + i] = cases[i].value;        // green
        s.gamma.ramp[512 + 255 - i] = cases[i].value;  // blue
    }
    const auto original = s.gamma.ramp;
    s.dimmer.SetDimmer();
    ASSERT_TRUE(s.dimmer.DimStatus);
    ASSERT_EQ(s.gamma.writes.size(), 1u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(s.gamma.ramp[i], cases[i].dimmed) << cases[i].value;
        EXPECT_EQ(s.gamma.ramp[256 + i], cases[i].dimmed);
        EXPECT_EQ(s.gamma.ramp[512 + 255 - i], cases[i].dimmed);
    }
    // The second toggle restores what was read, whatever SetDimNow says.
    s.dimmer.SetDimmer(true);
    EXPECT_FALSE(s.dimmer.DimStatus);
    EXPECT_EQ(s.gamma.ramp, original);
}

TEST(ScreenDimmer, UnDimItRestoresButKeepsTheState) {
    Screen s;
    s.dimmer.UnDimIt();  // not dimmed: nothing
    EXPECT_TRUE(s.gamma.writes.empty());

    s.dimmer.SetDimmer();
    s.dimmer.UnDimIt();
    EXPECT_EQ(s.gamma.ramp, display::SimGamma::identity());
    EXPECT_TRUE(s.dimmer.DimStatus);
    // The next toggle takes the restore branch once more.
    s.dimmer.SetDimmer(true);
    EXPECT_FALSE(s.dimmer.DimStatus);
    EXPECT_EQ(s.gamma.writes.size(), 3u);
}

TEST(ScreenDimmer, AnUnreadableRampChangesNothing) {
    Screen s;
    s.gamma.failReads = true;
    s.dimmer.SetDimmer();
    EXPECT_FALSE(s.dimmer.DimStatus);
    EXPECT_TRUE(s.gamma.writes.empty());
    const std::string line = "Could not set the DeviceRampGamma or perform screen dimming.";
    // Asked again every second at night: one line until the ramp comes back.
    s.dimmer.SetDimmer();
    const std::string log = s.folder.read("debug.log");
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos);
    // So the next toggle dims (once the ramp can be read) instead of writing
    // back a ramp that was never read.
    s.gamma.failReads = false;
    s.dimmer.SetDimmer();
    EXPECT_TRUE(s.dimmer.DimStatus);
    EXPECT_EQ(s.gamma.ramp[255], 32768);
}

TEST(ScreenDimmer, IntAndLongCopyTheBits) {
    int16_t i = -1;
    EXPECT_EQ(layout::ScreenDimmer::Int2Lng(i), 65535);
    int32_t l = 0x18000;
    EXPECT_EQ(layout::ScreenDimmer::Lng2Int(l), static_cast<int16_t>(-32768));
}
