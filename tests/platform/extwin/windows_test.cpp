/*
 * Covers the two window systems that need no X server: X11Windows with no display, where each
 * query comes back empty or false, and SimWindows, which keeps its windows in memory and logs what
 * was done to them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/extwin/SimWindows.h"
#include "platform/extwin/X11Windows.h"

TEST(X11Windows, WithoutADisplayThereAreNoWindows) {
    ::unsetenv("DISPLAY");
    extwin::X11Windows x;
    EXPECT_FALSE(x.available());
    EXPECT_TRUE(x.topLevelWindows().empty());
    EXPECT_FALSE(x.info(0x1200001));
    EXPECT_EQ(x.foregroundWindow(), 0);
    EXPECT_FALSE(x.activate(0x1200001));
    EXPECT_FALSE(x.setTopMost(0x1200001, true));
    EXPECT_FALSE(x.postClose(0x1200001));
    EXPECT_FALSE(x.minimize(0x1200001));
    EXPECT_FALSE(x.restore(0x1200001));
    EXPECT_FALSE(x.show(0x1200001));
}

TEST(SimWindows, AppliesAndRecordsActions) {
    extwin::SimWindows sim;
    // The entry that add() returns is changed in place, so window 7 starts out minimized.
    sim.add(7, "Player", "Winamp v1.x", 300).info.minimized = true;
    sim.add(9, "Map", "Nav", 301);
    extwin::ScopedSystem installed(sim);
    auto& w = extwin::system();
    EXPECT_EQ(w.topLevelWindows(), (std::vector<extwin::Handle>{7, 9}));
    EXPECT_TRUE(w.restore(7));
    EXPECT_TRUE(w.activate(9));
    EXPECT_EQ(w.foregroundWindow(), 9);
    EXPECT_TRUE(w.setTopMost(9, true));
    EXPECT_TRUE(w.postClose(7));
    EXPECT_FALSE(w.postClose(8));
    // The close of unknown window 8 failed and left no entry in the list.
    EXPECT_EQ(sim.actions, (std::vector<std::string>{"restore 7", "activate 9", "topmost 9 on", "close 7"}));
    EXPECT_TRUE(sim.find(7)->closed);
    sim.present = false;
    EXPECT_FALSE(w.available());
    EXPECT_TRUE(w.topLevelWindows().empty());
}
