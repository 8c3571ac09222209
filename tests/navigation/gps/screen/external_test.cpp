/*
 * Runs the GPS screen in module 2, where the navigator is a separate program, with a real child
 * process and a simulated window table. The fixture's timer looks through /proc on the event loop;
 * when a new child turns up, it adds a window owned by that process id, and the ReShow that
 * started the program finds and adopts it. Timer and screen share one loop, so the start is over
 * when ReShow returns. The tests then follow the window's adoptedBy and visible state; the last
 * one sets process id and dialogs by hand and starts no program.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "GpsFixture.h"
#include "platform/event/Timer.h"
#include "platform/process/Process.h"

using namespace std::chrono_literals;
using testsupport::gps::GpsFixture;

namespace {

// Our children's process ids, from /proc.
std::set<int32_t> children() {
    std::set<int32_t> found;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(e.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The command name stands in parentheses and may hold blanks or ')' itself, so the last
        // ')' is the one that counts: "42 (a) b) S 7" leaves "S 7", state S and parent 7.
        const size_t close = line.rfind(')');
        // A process that ended after the directory was listed gives an empty line, which has no
        // ')'.
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        int ppid = 0;
        rest >> state >> ppid;
        // A killed child keeps its /proc entry as a zombie until it is reaped, and must not count
        // as running.
        if (ppid == ::getpid() && state != 'Z') {
            found.insert(std::stoi(name));
        }
    }
    return found;
}

// The external navigator: a process of ours whose window the test client
// puts in the simulated window table as soon as it runs.
struct ExternalFixture : GpsFixture {
    ExternalFixture() : GpsFixture(2) {
        core::Settings& s = core::settings();
        // sleep opens no window of its own, so the only one with its process id is the one onTick
        // adds.
        s.EXTGPSexeName = "/bin/sleep";
        s.ExtGPSexeParams = "30";
        // Taken before the program starts: a child that is not in this set is the navigator.
        before = children();
        appears.setInterval(10);
        appears.setEnabled(true);
    }
    ~ExternalFixture() {
        // kill with pid 0 would signal the test's whole process group.
        if (pid > 0) {
            ::kill(pid, SIGKILL);
        }
    }
    void onTick() {
        if (pid != 0) {
            return;
        }
        for (int32_t c : children()) {
            if (before.count(c) == 0) {
                // Set before onAppear runs, so that a tick arriving meanwhile returns at once and
                // adds no second window.
                pid = c;
                f.machine.windows.add(kWindow, "Nav Map", "navmap", pid);
                if (onAppear) {
                    onAppear();
                }
            }
        }
    }
    static constexpr extwin::Handle kWindow = 0x700;
    std::set<int32_t> before;
    int32_t pid = 0;
    // Called from the timer while ReShow is still waiting for the window, which lets a test act in
    // the middle of a start.
    std::function<void()> onAppear;
    // Declared last and so destroyed first: its tick uses the members above.
    event::Timer appears{f.loop, [this] { onTick(); }};
};

TEST(GpsScreenExternal, AdoptedHandedBackAdoptedAgainAndLeftWhenItEnds) {
    ExternalFixture t;
    t.load();
    t.gps.ReShow(0);
    ASSERT_GT(t.pid, 0);
    EXPECT_EQ(t.gps.gps_PID, t.pid);
    ASSERT_TRUE(t.gps.gpsProgram.has_value());
    EXPECT_EQ(t.gps.GPSHwnd, ExternalFixture::kWindow);
    const auto form = static_cast<extwin::Handle>(t.gps.hWnd());
    EXPECT_EQ(t.f.machine.windows.find(ExternalFixture::kWindow)->adoptedBy, form);
    EXPECT_EQ(t.f.machine.windows.find(ExternalFixture::kWindow)->rect, (extwin::Rect{0, 32, 800, 380}));
    EXPECT_FALSE(t.gps.lbGPSStatus.visible());
    EXPECT_TRUE(t.gps.lbGPSVolume.visible());

    // The program's window would cover the message bar: it goes meanwhile.
    t.gps.PopulateGPSList();
    EXPECT_FALSE(t.f.machine.windows.find(ExternalFixture::kWindow)->info.visible);
    t.f.loop.advance(4s);
    EXPECT_TRUE(t.f.machine.windows.find(ExternalFixture::kWindow)->info.visible);

    t.gps.doquit();
    EXPECT_EQ(t.f.machine.windows.find(ExternalFixture::kWindow)->adoptedBy, 0);
    EXPECT_EQ(t.gps.lSavedParent, -1);
    EXPECT_EQ(core::settings().CurrentForm, "playmp3");

    // Leaving the screen did not end the program, so this ReShow takes back the window that is
    // still in the table.
    t.gps.ReShow(0);
    EXPECT_EQ(t.f.machine.windows.find(ExternalFixture::kWindow)->adoptedBy, form);
    EXPECT_EQ(t.gps.gps_PID, t.pid) << "no second copy";

    // The program ends: within a tick the screen is left.
    ::kill(t.pid, SIGKILL);
    ASSERT_TRUE(process::waitUntil([&] { return !process::isRunning(t.pid); }, 5s));
    // The window table is simulated and does not notice that the process died.
    t.f.machine.windows.remove(ExternalFixture::kWindow);
    t.f.loop.advance(1s);
    EXPECT_EQ(t.gps.GPSHwnd, 0);
    EXPECT_EQ(core::settings().CurrentForm, "playmp3");
}

TEST(GpsScreenExternal, AQuitWhileTheProgramStartsLeavesTheScreenAndHandsTheWindowBack) {
    ExternalFixture t;
    t.load();
    // The quit comes when the window is already in the table but ReShow has not returned, so the
    // start must not go on to keep it.
    t.onAppear = [&] { t.gps.doquit(); };
    t.gps.ReShow(0);
    ASSERT_GT(t.pid, 0);
    EXPECT_EQ(core::settings().CurrentForm, "playmp3");
    EXPECT_EQ(t.f.machine.windows.find(ExternalFixture::kWindow)->adoptedBy, 0);
    EXPECT_EQ(t.gps.lSavedParent, -1);
    EXPECT_FALSE(t.gps.Timer1.enabled()) << "the screen's tick stays off";

    t.onAppear = nullptr;
    t.gps.ReShow(0);
    EXPECT_EQ(t.f.machine.windows.find(ExternalFixture::kWindow)->adoptedBy,
              static_cast<extwin::Handle>(t.gps.hWnd()));
    EXPECT_EQ(t.gps.gps_PID, t.pid) << "no second copy";
}

// The program's path is one word, blanks and all; its arguments are split.
TEST(GpsScreenExternal, AProgramPathWithBlanksStarts) {
    ExternalFixture t;
    const std::filesystem::path program = t.f.folder.path() / "my nav" / "nav start";
    std::filesystem::create_directories(program.parent_path());
    // The script writes its arguments to a .tmp file and renames it, so once the .args file exists
    // it is complete. exec keeps the process id, so the fixture's kill reaches the sleep itself.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.tmp\"\nmv \"$0.tmp\" \"$0.args\"\n"
                              "exec sleep 30\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    core::settings().EXTGPSexeName = program.string();
    // The quotes hold "Big City" together: three arguments arrive, and the script ends each with
    // '|'.
    core::settings().ExtGPSexeParams = "--map \"Big City\" -x";
    t.load();
    t.gps.ReShow(0);
    ASSERT_GT(t.pid, 0);
    EXPECT_EQ(t.gps.gps_PID, t.pid);
    const auto args = program.string() + ".args";
    ASSERT_TRUE(process::waitUntil([&] { return std::filesystem::exists(args); }, 5s));
    std::ifstream in(args);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "--map|Big City|-x|");
}

TEST(GpsScreenExternal, StartDialogPressedOnlyInTheProgramsOwnWindows) {
    GpsFixture t(2);
    t.load();
    t.gps.gps_PID = 4242;
    auto& other = t.f.machine.windows.add(0x801, "", "#32770", 4343);
    other.children.push_back({0x802, "Button", "OK"});
    t.gps.pressIGuidanceDialogs();
    auto clicks = [&](const std::string& h) {
        // The table records handles in decimal, so a click on 0x802 reads "click 2050 1".
        return std::count(t.f.machine.windows.actions.begin(), t.f.machine.windows.actions.end(),
                          "click " + h + " 1");
    };
    EXPECT_EQ(clicks(std::to_string(0x802)), 0);

    auto& own = t.f.machine.windows.add(0x901, "", "#32770", 4242);
    own.children.push_back({0x902, "Button", "OK"});
    t.gps.pressIGuidanceDialogs();
    EXPECT_GT(clicks(std::to_string(0x902)), 0);
    EXPECT_EQ(clicks(std::to_string(0x802)), 0);
    // The simulated dialog stays in the table after the click, so the wait has to give up and log
    // it.
    EXPECT_NE(t.log().find("did not go away"), std::string::npos) << "a dialog that stays ends the wait";
}

}  // namespace
