/*
 * Tests the navigator control alone, on a bare form with a simulated navigator, window table and
 * clock. CreateDestWindow creates and starts the navigator, closes its port, then looks for the
 * navigator's window by title and hangs it under the form. After that, requests pass through the
 * control and return as codes or as text joined with '|'. Receiver bytes travel the other way once
 * OpenComPort has been called, and leave as status, speed and track callbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings.h"
#include "navigation/gps/UCDest.h"
#include "platform/event/EventLoop.h"
#include "platform/extwin/SimWindows.h"
#include "platform/nav/SimNavigator.h"
#include "platform/ui/Form.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;

namespace {

size_t count(const std::string& s, char c) {
    return static_cast<size_t>(std::count(s.begin(), s.end(), c));
}

// The control on a form that stands in the simulated window table, over
// the simulated navigator.
struct DestFixture {
    DestFixture() {
        // These settings are shared by the whole program; a test that needs other values changes
        // them before CreateDestWindow.
        core::settings().GPSModule = 1;
        core::settings().Use3Dmaps = false;
        // The form needs its own entry in the table, because adopted windows are recorded under
        // its handle.
        windows.add(static_cast<extwin::Handle>(form.hWnd()), "frmGPS");
        control.move({10, 20, 300, 200});
    }
    ~DestFixture() { core::settings().GPSModule = 0; }

    std::string log() const {
        return std::filesystem::exists(folder.path() / "debug.log") ? folder.read("debug.log") : "";
    }
    bool called(const std::string& call) const {
        return std::find(sim.calls.begin(), sim.calls.end(), call) != sim.calls.end();
    }

    // The order matters: the simulated systems are installed before the form and control are built
    // and outlive them, since members are destroyed in reverse.
    testsupport::ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    extwin::SimWindows windows;
    extwin::ScopedSystem windowsInstalled{windows};
    nav::SimNavigation sim;
    nav::ScopedSystem navInstalled{sim};
    ui::Form form{"frmGPS"};
    navigation::UCDest control{form, loop};
};

TEST(UCDest, CreationStartsClosesThePortAndAdoptsTheNavigatorWindow) {
    DestFixture f;
    f.sim.script.window = true;
    f.control.CreateDestWindow();
    EXPECT_EQ(f.sim.calls, (std::vector<std::string>{"create", "start 4", "closeGpsPort"}));
    EXPECT_EQ(f.control.wndDestinator, f.sim.script.windowHandle);
    const auto* w = f.windows.find(f.sim.script.windowHandle);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->adoptedBy, static_cast<extwin::Handle>(f.form.hWnd()));
    // The window is made 4 wider than the control, 300 to 304, while position and height are taken
    // over unchanged.
    EXPECT_EQ(w->rect, (extwin::Rect{10, 20, 304, 200}));
    EXPECT_FALSE(w->decorated);
    EXPECT_EQ(f.log(), "");

    // The window follows the control.
    f.control.move({0, 0, 100, 50});
    EXPECT_EQ(f.windows.find(f.sim.script.windowHandle)->rect, (extwin::Rect{0, 0, 104, 50}));
}

TEST(UCDest, WindowSearchByTitle) {
    struct Case {
        std::vector<std::string> titles;  // bottom of the stack first, handles 100, 101, ...
        int16_t module;
        int32_t adopted;
        std::vector<int32_t> children;
    };
    // An exact title in any case wins, and two such windows are both adopted, with wndDestinator
    // left at the upper one, 101. Only without an exact match does a title that merely contains
    // the word count, as with "My Destinator Map".
    const std::vector<Case> cases = {
        {{"Other"}, 1, 0, {}},
        {{"Destinator", "Destinator"}, 1, 101, {100, 101}},  // both, in stack order
        {{"dEsTiNaToR"}, 1, 100, {100}},                     // exact title, any case
        {{"Destinator Map", "Map"}, 1, 100, {100}},          // only by the pattern
        {{"Map", "My Destinator Map"}, 2, 101, {101}},       // the pattern ignores the module
        {{"Destinator"}, 2, 100, {100}},
    };
    for (const Case& c : cases) {
        DestFixture f;
        core::settings().GPSModule = c.module;
        for (size_t i = 0; i < c.titles.size(); ++i) {
            f.windows.add(static_cast<extwin::Handle>(100 + i), c.titles[i]);
        }
        f.control.CreateDestWindow();
        EXPECT_EQ(f.control.wndDestinator, c.adopted) << c.titles[0];
        std::vector<int32_t> children;
        for (size_t i = 0; i < c.titles.size(); ++i) {
            // wndDestinator holds a single handle, so the table is asked which windows were really
            // adopted.
            if (f.windows.find(static_cast<extwin::Handle>(100 + i))->adoptedBy != 0) {
                children.push_back(static_cast<int32_t>(100 + i));
            }
        }
        EXPECT_EQ(children, c.children) << c.titles[0];
        EXPECT_EQ(f.log(), "");
    }
}

TEST(UCDest, EachFailingCreationStepLogsAndTheNextGoesOn) {
    DestFixture f;
    core::settings().Use3Dmaps = true;
    // Two steps fail and each adds one line to the log, while the view state for 3-D maps is still
    // written.
    f.sim.script.failing = {"start", "closeGpsPort"};
    f.control.CreateDestWindow();
    EXPECT_TRUE(f.called("writeViewState 1"));
    const std::string log = f.log();
    EXPECT_EQ(count(log, '\n'), 2u) << log;
    EXPECT_NE(log.find("Destnator window could not be created"), std::string::npos);

    DestFixture refused;
    // Here no navigator comes into being at all, unlike the failing steps above. Requests must
    // still answer, with -1 for a route and empty text for an address.
    refused.sim.refuseCreate = true;
    refused.control.CreateDestWindow();
    EXPECT_FALSE(refused.control.hasNavigator());
    EXPECT_EQ(refused.control.CalculateRouteToAddress("A", "B", "1"), -1);
    EXPECT_EQ(refused.control.ReverseGeoCode(), "");
}

TEST(UCDest, ForwardsRequestsAndKeepsItsTextShapes) {
    DestFixture f;
    f.control.CreateDestWindow();
    EXPECT_FALSE(f.called("writeViewState 1")) << "only with 3-D maps";

    f.sim.script.codes["routeToAddress"] = -4;
    // The navigator's own code comes back unchanged, so a caller can tell -4 from the -1 of a
    // failed call.
    EXPECT_EQ(f.control.CalculateRouteToAddress("Springfield", "Elm St", ""), -4);
    EXPECT_TRUE(f.called("routeToAddress Springfield|Elm St|||"));
    f.sim.script.failing = {"routeToAddress"};
    EXPECT_EQ(f.control.CalculateRouteToAddress("Springfield", "Elm St", "3"), -1)
        << "a failed call is no route being made";

    // The empty street keeps its place between the separators, so number and country stay in third
    // and fourth position.
    f.sim.script.address = {"Springfield", "", "12", "US", 0};
    EXPECT_EQ(f.control.ReverseGeoCode(), "Springfield||12|US");
    f.sim.script.failing = {"currentPosition"};
    EXPECT_EQ(f.control.ReverseGeoCode(), "");

    f.sim.script.failing = {};
    // The values equal their positions, so the text shows the reordering: the third setting comes
    // first, the seventh stands after the sixth and seventh places' 6 and 7 have shifted up, and
    // the view state 9 is last.
    f.sim.script.settings = {1, 2, 3, 4, 5, 6, 7, 8};
    f.sim.script.viewState = 9;
    EXPECT_EQ(f.control.GetDestSettings(), "3|1|2|4|6|7|5|8|9");
    f.sim.script.failing = {"readSettings", "readViewState"};
    // Failed reads leave the fields empty but keep the eight separators, so the text still splits
    // into nine.
    EXPECT_EQ(f.control.GetDestSettings(), "||||||||");

    f.sim.script.failing = {};
    // The values go in by the order of the text and are written in the navigator's own order. The
    // last two, passed as 5 and 8 in the text's seventh and eighth places, do not both survive:
    // the seventh and eighth settings are written as 0.
    f.control.SetDestSettings(3, 1, 2, 4, 6, 7, 5, 8, 9);
    EXPECT_TRUE(f.called("writeSettings 1 2 3 4 5 6 0 0"));
}

TEST(UCDest, ReceiverBytesBecomePositionEvents) {
    DestFixture f;
    f.sim.script.nmea = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W\r\n";
    // The sentence arrives in pieces, 10 and 30 bytes first, so it must be put together again
    // before it can be decoded.
    f.sim.script.batches = {10, 30};
    std::vector<std::string> got;
    f.control.GPSStatusChange = [&](int32_t s) { got.push_back("status " + std::to_string(s)); };
    f.control.GPSSpeedUpdate = [&](const std::string& s) { got.push_back("speed " + s); };
    f.control.GPSTrackUpdate = [&](const std::string& s) { got.push_back("track " + s); };
    f.control.CreateDestWindow();
    // A full second with the port closed must deliver nothing, which shows that the events below
    // come from OpenComPort.
    f.loop.advance(1s);
    EXPECT_TRUE(got.empty()) << "the port is closed after creation";
    f.control.OpenComPort();
    f.loop.advance(1s);
    // The speed is converted from 22.4 knots, but the track is passed on as the text it came in,
    // leading zero included.
    EXPECT_EQ(got, (std::vector<std::string>{"status 1", "speed 25.32", "track 084.4"}));
}

}  // namespace
