// The bar's close stages and its watchdog on the real front end with small
// X programs made by this test (see TestClients.h): one that ends only when
// its owned window is asked to close, one that ignores every close and is
// killed, one that replaces its main window (the bar follows it) and then
// ends by itself (the bar hands back to the library).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

// Last: the walk brings the X11 headers.
#include "ToolbarWalk.h"
// After the walk: its own X11 headers come last.
#include "TestClients.h"

namespace {

using namespace std::chrono_literals;
using librarywalk::Shown;
using navwalk::windowsTitled;
using navwalk::windowTitled;

class ClientWalk : public toolbarwalk::BarWalk<::testing::Test> {
protected:
    // The front end with one program "Client" of that kind in its list, the
    // program chosen and under the bar.
    Shown begin(const std::string& kind) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        installed.write("apps.lst", "Client|" + self + " --client " + kind + " Client|0|False|False\r\n");
        start("800x480");
        if (IsSkipped() || HasFatalFailure()) {
            return {};
        }
        touchApps(800, 480);
        Shown s = choose();
        EXPECT_TRUE(walk_->waitFor([&] { return windowsTitled(dpy_, "Client") == 1; })) << context();
        return s;
    }
    // The record gone, the bar too, and the library back at the menu.
    static bool handedBack(const Shown& n) {
        return n["apps"] == "0" && n["bar"].empty() && n["front"] == core::form::kMainMenu &&
               n["busy"] == "0";
    }
};

struct CloseCase {
    const char* kind;
    bool killed;
};
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.kind;
}

class CloseStages : public ClientWalk, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseStages, AskOtherWindowsThenKillOnlyWhenStillThere) {
    const CloseCase c = GetParam();
    Shown s = begin(c.kind);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ASSERT_FALSE(s["bar"].empty()) << s.dump() << context();
    const std::string pid = s["pid"];
    touchBarButton(s, toolbarwalk::kCloseButton);
    s = walk_->until([&](const Shown& n) { return handedBack(n); });
    EXPECT_TRUE(handedBack(s)) << s.dump() << context();
    EXPECT_TRUE(walk_->waitFor([&] { return windowsTitled(dpy_, "Client") == 0; })) << "the program is gone";
    const std::string log = installed.read("debug.log");
    EXPECT_NE(log.find("app still not closed at"), std::string::npos) << "its main window did not close it";
    EXPECT_EQ(log.find("attempting to kill PID " + pid) != std::string::npos, c.killed) << log;
    EXPECT_EQ(finish(), std::optional<int>(0)) << program_->errors();
}

INSTANTIATE_TEST_SUITE_P(Clients, CloseStages,
                         ::testing::Values(CloseCase{"other", false}, CloseCase{"stubborn", true}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(ClientWalk, ReplacedMainWindowIsFollowedAndAnEndByItselfHandsBack) {
    Shown s = begin("plain");
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const Window first = windowTitled(dpy_, "Client");
    s = walk_->until([&](const Shown& n) { return n["main"] == std::to_string(first); });
    ASSERT_EQ(s["main"], std::to_string(first)) << s.dump() << context();
    const std::string pid = s["pid"];

    testclients::send(dpy_, first, testclients::kReplace);
    Window next = 0;
    ASSERT_TRUE(walk_->waitFor([&] { return (next = windowTitled(dpy_, "Client 2")) != 0; }));
    s = walk_->until([&](const Shown& n) { return n["main"] == std::to_string(next); });
    EXPECT_EQ(s["main"], std::to_string(next)) << s.dump() << context();
    EXPECT_EQ(s["pid"], pid);
    EXPECT_FALSE(s["bar"].empty()) << "the bar stays over the program";

    testclients::send(dpy_, next, testclients::kEnd);
    s = walk_->until([&](const Shown& n) { return handedBack(n); });
    EXPECT_TRUE(handedBack(s)) << s.dump() << context();
    EXPECT_EQ(installed.read("debug.log").find("attempting to kill"), std::string::npos);
    EXPECT_EQ(finish(), std::optional<int>(0)) << program_->errors();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        toolbarwalk::frontEnd(argv[2]);
    }
    if (const int code = testclients::runFromArguments(argc, argv); code >= 0) {
        return code;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
