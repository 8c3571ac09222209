// The serial receivers on a pseudo-terminal made COM7, on the real clock:
// the line speed the port really gets, the greeting's timing, a frame.
#include <gtest/gtest.h>

#include <termios.h>

#include <chrono>
#include <string>
#include <thread>

#include "RemoteRig.h"
#include "core/comenum.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "platform/io/UniqueFd.h"
#include "platform/registry/Registry.h"
#include "platform/serial/PseudoTerminal.h"
#include "shell/ScreenForm.h"
#include "shell/startup/services.h"
#include "support/XmSimulator.h"

#include <fcntl.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Stands in for the main menu and counts the up moves, by which the frame test sees that a code
// was dispatched.
struct Menu final : shell::ScreenForm {
    Menu() : shell::ScreenForm(core::form::kMainMenu) {}
    void MoveUp() override { ++ups; }
    int ups = 0;
};

// Members are built in declared order, and the rig depends on it: the pty exists before the
// registry names it, and the registry is written before the constructor lists the ports. assigned
// is a member so that the write happens between its neighbours.
struct PtyRig {
    explicit PtyRig(const std::string& type) {
        core::EnumComPortsNT();
        core::WriteINI(core::settingsFile(), "remote", "type", type);
        core::Settings& s = core::settings();
        s.RemoteStatus = true;
        s.RemoteComPort = 7;
        s.RemoteDelay = 700;
        s.RemoteSpeed = 171;
        s.CurrentForm = core::form::kMainMenu;
        s.irUp = "123456";
        // This rig joins the port's event to the receivers itself; without this line, arriving
        // bytes would not be announced to them.
        MSComm1.OnComm = [this] { receivers.MSComm1_OnComm(); };
    }
    speed_t speed() const {
        // Opening the same terminal again shows the speed the receivers set, because the settings
        // belong to the device and not to one descriptor. O_NOCTTY keeps it from becoming the
        // test's controlling terminal.
        io::UniqueFd fd(::open(pty.devicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
        termios t{};
        ::tcgetattr(fd.get(), &t);
        return cfgetospeed(&t);
    }

    serial::PseudoTerminal pty;
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder{folder.path()};
    // The pty is COM7 before the ports are looked at.
    bool assigned = registry::systemRegistry().setValue(registry::Root::LocalMachine, shell::kComPortsKey,
                                                        "COM7", registry::Value::text(pty.devicePath()));
    testsupport::ScopedComPorts ports;
    event::EventLoop loop;
    Menu menu;
    remote::RemoteFields fields;
    remotetest::FakeHost host{loop};
    controls::MSComm MSComm1{loop};
    remote::Receivers receivers{loop, MSComm1, fields, host};
};

TEST(SerialReceiversOnAPty, TheLineSpeedAndTheGreetingAreWhatTheReceiverNeeds) {
    struct Case {
        const char* type;
        speed_t speed;
    };
    for (const Case c : {Case{"IRMAN", B9600}, Case{"CREATIVE", B2400}}) {
        PtyRig r(c.type);
        std::string first, second;
        Clock::duration between{};
        // InitRemote returns only when the greeting is over, so the far side has to be read and
        // timed on another thread meanwhile.
        std::thread device([&] {
            first = r.pty.receive(3000);
            const auto at = Clock::now();
            second = r.pty.receive(3000);
            between = Clock::now() - at;
        });
        const bool started = r.receivers.InitRemote();
        // Joined before the first assertion: a failing ASSERT returns from the test, and
        // destroying a thread that is still joinable ends the program. Only after the join may
        // first, second and between be read here.
        device.join();
        ASSERT_TRUE(started) << c.type;
        EXPECT_EQ(r.speed(), c.speed) << c.type;
        EXPECT_EQ(first, "I");
        EXPECT_EQ(second, "R");
        EXPECT_GE(between, 190ms) << c.type;
    }
}

// Frames in pieces are gathered on the manual clock (receivers_test); here
// the real port hands a whole frame over.
TEST(SerialReceiversOnAPty, AFrameIsOneCode) {
    PtyRig r("IRMAN");
    ASSERT_TRUE(r.receivers.InitRemote());
    r.pty.send("\x01\x02\x03\x04\x05\x06");
    EXPECT_TRUE(r.loop.waitFor([&] { return r.menu.ups == 1; }, 2s));
    // The condition never holds, so the loop runs for 50 ms more, time in which a second code from
    // the same frame would raise the count.
    r.loop.waitFor([] { return false; }, 50ms);
    EXPECT_EQ(r.menu.ups, 1);
}

}  // namespace
