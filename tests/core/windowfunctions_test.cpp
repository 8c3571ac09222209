/*
 * Checks the window helpers against a simulated window system, which holds a list of windows and
 * records each action as text. Installing it through ScopedSystem makes the core functions see
 * these windows for the length of a test. CollectWindowProc fills the shared WindowList one handle
 * at a time, and FindNewWindow compares two such lists to find a window that has appeared since.
 * The other tests cover bringing a window to the front, keeping it on top, closing it and the
 * display scale.
 */
#include <gtest/gtest.h>

#include "core/windowfunctions.h"
#include "platform/display/Gamma.h"
#include "platform/extwin/SimWindows.h"
#include "support/ProgramFolder.h"

using core::ExtAppInfo;

namespace {

// Only the titles are filled in, since they are what these cases differ in.
std::vector<ExtAppInfo> titled(std::initializer_list<const char*> titles) {
    std::vector<ExtAppInfo> out;
    for (const char* t : titles) {
        ExtAppInfo e;
        e.WindowTitle = t;
        out.push_back(e);
    }
    return out;
}

}  // namespace

TEST(CollectWindowProc, RecordsTitledWindowsOnly) {
    extwin::SimWindows sim;
    sim.add(0x100, "Winamp", "Winamp v1.x", 41);
    sim.add(0x200, "");  // untitled: passed over
    sim.add(0x300, std::string(300, 'v'), "Vis", 42);
    extwin::ScopedSystem installed(sim);

    // The list starts with one blank entry. Two entries at the end show that the first recorded
    // window takes its place and is not added after it.
    core::WindowList().assign(1, ExtAppInfo{});
    for (auto h : extwin::system().topLevelWindows()) {
        // A result other than 0 asks the enumeration to go on, and the untitled window must give
        // it too, or the third would not be reached.
        EXPECT_NE(core::CollectWindowProc(h, 0), 0);
    }
    const auto& list = core::WindowList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].MainWnd, 0x100);
    EXPECT_EQ(list[0].ProcessID, 41);
    EXPECT_EQ(list[0].WindowTitle, "Winamp");
    EXPECT_EQ(list[1].MainWnd, 0x300);
    // Titles are cut to 254 characters; the window has 300.
    EXPECT_EQ(list[1].WindowTitle, std::string(254, 'v'));
}

TEST(FindNewWindow, ExaminesEveryEntry) {
    struct Case {
        std::vector<ExtAppInfo> fresh, old;
        int32_t index;
    };
    // The result is an index into the fresh list, or -1 when each of its titles is in the old one.
    // Position does not count, so B, A matches A, B. With two new titles, as in A, B, Z and an
    // empty one, the first is reported.
    const Case cases[] = {
        {titled({"A", "B", "C"}), titled({"A"}), 1},
        {titled({"A", "B"}), titled({"A"}), 1},            // the last entry counts too
        {titled({"X"}), titled({}), 0},                    // a new window at 0 is not "none"
        {titled({"a", "B", "C"}), titled({"A", "B"}), 0},  // case counts
        {titled({"A", "B", "Z", ""}), titled({"A", "B"}), 2},
        {titled({"A", "B"}), titled({"B", "A"}), -1},
        {titled({}), titled({"A"}), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::FindNewWindow(c.fresh, c.old), c.index);
    }
}

TEST(ForceForegroundWindow, BringsToFrontAndRestores) {
    testsupport::ProgramFolder folder;
    extwin::SimWindows sim;
    sim.add(7, "Main").info.minimized = true;
    sim.add(9, "Other");
    sim.foreground = 9;
    extwin::ScopedSystem installed(sim);

    // A window already in front counts as success and nothing is done to it.
    EXPECT_TRUE(core::ForceForegroundWindow(9));
    EXPECT_TRUE(sim.actions.empty());

    EXPECT_TRUE(core::ForceForegroundWindow(7));
    // The window was minimized, so activating it is followed by showing it.
    EXPECT_EQ(sim.actions, (std::vector<std::string>{"activate 7", "show 7"}));
    EXPECT_EQ(sim.foreground, 7);

    sim.refuseActivation = true;
    EXPECT_FALSE(core::ForceForegroundWindow(9));
    sim.present = false;  // no display at all
    EXPECT_FALSE(core::ForceForegroundWindow(9));
    EXPECT_TRUE(folder.messageBox().shown().empty());
}

TEST(SetTopMostWindowAndCloseWindow, ReportWhatWasDone) {
    extwin::SimWindows sim;
    sim.add(7, "Main");
    extwin::ScopedSystem installed(sim);
    EXPECT_EQ(core::SetTopMostWindow(7, true), 1);
    EXPECT_TRUE(sim.find(7)->topMost);
    EXPECT_EQ(core::SetTopMostWindow(7, false), 0);
    EXPECT_FALSE(sim.find(7)->topMost);
    // An unknown window gives 0, the same as switching the state off, and leaves no entry in the
    // recorded actions.
    EXPECT_EQ(core::SetTopMostWindow(8, true), 0);
    EXPECT_TRUE(core::CloseWindow(7));
    EXPECT_FALSE(core::CloseWindow(8));
    EXPECT_EQ(sim.actions, (std::vector<std::string>{"topmost 7 on", "topmost 7 off", "close 7"}));
}

TEST(GetDeviceCapsValue, TwipsPerPixelFromTheDisplayDpi) {
    // An inch has 1440 twips, so 15 per pixel means 96 pixels per inch, and 120 pixels per inch
    // give 12.
    EXPECT_FLOAT_EQ(core::GetDeviceCapsValue(0, 88).toSingle(), 15.0f);
    display::ScopedLogicalDpi dpi({120, 0});
    EXPECT_FLOAT_EQ(core::GetDeviceCapsValue(0, 88).toSingle(), 12.0f);
    EXPECT_EQ(core::GetDeviceCapsValue(0, 88).kind(), runtime::Variant::Kind::Single);
    // Index 90 uses the second dpi value. As that is 0 there is nothing to divide by, and the
    // result is empty, as it is for the unsupported index 8.
    EXPECT_TRUE(core::GetDeviceCapsValue(0, 90).isEmpty());  // 0 pixels per inch
    EXPECT_TRUE(core::GetDeviceCapsValue(0, 8).isEmpty());
}
