/*
 * Checks finding windows by title, handing them to a host, and stripping their frames, all against
 * simulated windows. Each test fills a SimWindows and installs it with ScopedSystem, through which
 * the navigation functions reach it, as they take no window system as an argument.
 */
#include <gtest/gtest.h>

#include "core/settings.h"
#include "navigation/windows/WindowSearch.h"
#include "platform/extwin/SimWindows.h"
#include "support/ProgramFolder.h"

namespace {

struct RecordingHost final : navigation::DestinatorHost {
    std::vector<int32_t> adopted;
    void SetDestParent(int32_t& hWnd) override { adopted.push_back(hWnd); }
};

}  // namespace

TEST(FindWindowByTitle, FirstMatchFromTheTopFoldedAndTrimmed) {
    extwin::SimWindows sim;
    sim.add(1, "Desktop");
    sim.add(2, "DESTINATOR 3 Client", "", 10);
    sim.add(3, "My Destinator", "", 11).topMost = true;
    sim.add(4, std::string(260, 'x') + "Destinator");  // beyond what a title holds
    // The length 16 is 5 for Route, 1 for the NUL and 10 for Destinator. Without it the string
    // would end at the NUL by itself and the title would have nothing to cut.
    sim.add(5, std::string("Route\0Destinator", 16));  // cut at the NUL
    extwin::ScopedSystem installed(sim);
    struct Case {
        const char* pattern;
        int32_t window;
    };
    const Case cases[] = {
        {"*Destinator*", 3},  // 3 lies above 2
        {"  *destinator 3*  ", 2}, {"desktop", 1}, {"route", 5},
        {"*destinator", 3},        {"x*", 4},      {"nothing", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(navigation::FindWindowByTitle(c.pattern), c.window) << c.pattern;
    }
    // The same pattern now gives 2, so the answer follows the current stacking order, not the ids
    // or the order of adding.
    sim.raise(2);
    EXPECT_EQ(navigation::FindWindowByTitle("*Destinator*"), 2);
}

TEST(FindDestinatorWindowProc, HandsOverWindowsTitledExactlyDestinator) {
    testsupport::ProgramFolder folder;
    extwin::SimWindows sim;
    sim.add(1, "Destinator");
    sim.add(2, "destinator map");
    sim.add(3, "DESTINATOR");
    sim.add(4, "");
    extwin::ScopedSystem installed(sim);
    RecordingHost host;
    navigation::ScopedDestinatorHost hosted(host);

    auto enumerate = [] {
        for (auto h : extwin::system().topLevelWindows()) {
            // True asks the enumeration to go on, so it is expected for windows that do not match
            // too.
            EXPECT_TRUE(navigation::FindDestinatorWindowProc(h, 0));
        }
    };
    core::settings().GPSModule = 2;
    enumerate();
    EXPECT_TRUE(host.adopted.empty());
    core::settings().GPSModule = 1;
    enumerate();
    // Case is folded, but the whole title has to be the word: "destinator map" and the empty title
    // are passed over.
    EXPECT_EQ(host.adopted, (std::vector<int32_t>{1, 3}));
}

TEST(StripWindowFrame, StripsAndIgnoresMissingWindows) {
    extwin::SimWindows sim;
    sim.add(7, "Map");
    extwin::ScopedSystem installed(sim);
    navigation::StripWindowFrame(7);
    // 8 was never added and 0 is no window; neither may leave an entry in the actions checked
    // below.
    navigation::StripWindowFrame(8);
    navigation::StripWindowFrame(0);
    EXPECT_FALSE(sim.find(7)->decorated);
    EXPECT_EQ(sim.actions, (std::vector<std::string>{"strip 7"}));
}
