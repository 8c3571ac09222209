// The tool bar on the real front end under a virtual X server: the
// applications icon, a small X program of the tests started from apps.lst
// through the library, the bar in its own window over it; the move button
// walks the corners, swap goes back leaving the program and a second
// choice starts no copy, and the close button ends it (it closes on
// WM_DELETE_WINDOW). The front end runs in a child made from this program
// (--front-end); its probe writes what the bar shows to a file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

// Last: the walk brings the X11 headers.
#include "ToolbarWalk.h"

namespace {

using namespace std::chrono_literals;
using librarywalk::Shown;
using navwalk::placeOf;
using navwalk::windowsTitled;

class ToolBarWalk : public toolbarwalk::BarWalk<::testing::TestWithParam<const char*>> {
protected:
    void SetUp() override {
        installed.write("apps.lst", std::string("Client|") + DX_TEST_CLIENT + " Client|0|False|False\r\n");
        start(GetParam());
    }
    void keep(const std::string& name) {
        walk_->keepScreen(DX_ARTIFACTS_DIR, name);
        const char* update = std::getenv("DX_UPDATE_SCREENSHOTS");
        if (update != nullptr && *update != '\0') {
            walk_->keepScreen(DX_DOCS_SCREENSHOTS_DIR, name);
        }
    }
};

TEST_P(ToolBarWalk, StartsMovesSwapsAndCloses) {
    int width = 0, height = 0;
    std::sscanf(GetParam(), "%dx%d", &width, &height);
    touchApps(width, height);
    Shown s = choose();
    ASSERT_EQ(s["bar"], "0 0 464 57") << s.dump() << context();
    ASSERT_TRUE(walk_->waitFor([&] { return windowsTitled(dpy_, "Client") == 1; }));
    EXPECT_TRUE(walk_->waitFor([&] { return placeOf(dpy_, s["barwin"]) == s["bar"]; }))
        << "the bar's own window at its place: " << placeOf(dpy_, s["barwin"]) << "\n"
        << s.dump();
    const std::string client = s["pid"];

    // Clockwise round the screen and back.
    const std::string places[] = {std::to_string(width - 464) + " 0",
                                  std::to_string(width - 464) + " " + std::to_string(height - 57),
                                  "0 " + std::to_string(height - 57), "0 0"};
    for (const std::string& place : places) {
        touchBarButton(s, toolbarwalk::kMoveButton);
        s = walk_->until([&](const Shown& n) { return n["bar"].rfind(place, 0) == 0; });
        EXPECT_EQ(s["bar"].rfind(place, 0), 0u) << place << "\n" << s.dump();
        EXPECT_TRUE(walk_->waitFor([&] { return placeOf(dpy_, s["barwin"]) == s["bar"]; })) << place;
    }
    touchBarButton(s, toolbarwalk::kMoveButton);
    s = walk_->until([&](const Shown& n) { return n["corner"] == "1"; });
    // What the bar uncovered is painted again on the next turns.
    std::this_thread::sleep_for(300ms);
    keep(std::string("toolbar-") + GetParam() + ".png");

    // Swap: the library hands back to the menu, the program and its record
    // stay; chosen again it gets the bar without a second start.
    touchBarButton(s, toolbarwalk::kSwapButton);
    s = walk_->until([](const Shown& n) { return n["bar"].empty() && n["front"] == core::form::kMainMenu; });
    EXPECT_EQ(s["apps"], "1") << s.dump();
    EXPECT_NE(installed.read("apps.lst").find("|1|"), std::string::npos) << "the corner saved";
    touchApps(width, height);
    s = choose("LOADED: Client");  // the list marks it running
    EXPECT_EQ(s["pid"], client);
    EXPECT_EQ(s["bar"].rfind(std::to_string(width - 464) + " 0", 0), 0u) << s.dump();
    EXPECT_EQ(windowsTitled(dpy_, "Client"), 1) << "no second copy";
    EXPECT_TRUE(walk_->waitFor([&] { return placeOf(dpy_, s["barwin"]) == s["bar"]; })) << s.dump();

    // Close: the client ends on WM_DELETE_WINDOW, the record goes.
    touchBarButton(s, toolbarwalk::kCloseButton);
    s = walk_->until([](const Shown& n) { return n["apps"] == "0" && n["bar"].empty(); });
    EXPECT_EQ(s["apps"], "0") << s.dump() << context();
    EXPECT_TRUE(walk_->waitFor([&] { return windowsTitled(dpy_, "Client") == 0; }));
    EXPECT_EQ(context().find("attempting to kill PID"), std::string::npos) << "it closed when asked";
    EXPECT_EQ(finish(), std::optional<int>(0)) << program_->errors();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ToolBarWalk, ::testing::Values("800x480", "1280x720"));

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        toolbarwalk::frontEnd(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
