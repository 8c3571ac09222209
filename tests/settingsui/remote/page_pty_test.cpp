// The remote page with an IRman on a pseudo-terminal made COM7, on the real
// clock: started from the page, a remote button learnt into keys.ini, and
// the port closed again by the page's stop.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "RemoteRig.h"
#include "core/app.h"
#include "core/comenum.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "platform/registry/Registry.h"
#include "platform/serial/PseudoTerminal.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "settingsui/remote/settingsRemote.h"
#include "shell/startup/services.h"
#include "support/XmSimulator.h"

namespace {

using namespace std::chrono_literals;

// Drives the remote page through a real serial path: bytes written to a pseudo-terminal arrive at
// MSComm1, whose OnComm passes them to the receivers. Member order carries the setup, as the
// terminal must exist before its device path is registered as COM7, and that entry must be there
// before the constructor body enumerates the ports. The page comes last because it holds on to the
// fields, receivers and port above it, and the destructor unloads it while they are still alive.
struct PtyPage {
    PtyPage() {
        core::EnumComPortsNT();
        for (const auto& [key, value] : {std::pair{"type", "IRMAN"}, {"comport", "7"}, {"learn", "40"}}) {
            core::WriteINI(core::settingsFile(), "remote", key, value);
        }
        core::Settings& s = core::settings();
        s.RemoteDelay = 700;
        s.RemoteSpeed = 171;
        MSComm1.OnComm = [this] { receivers.MSComm1_OnComm(); };
    }
    ~PtyPage() { page.Unload(); }

    serial::PseudoTerminal pty;
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder{folder.path()};
    bool assigned = registry::systemRegistry().setValue(registry::Root::LocalMachine, shell::kComPortsKey,
                                                        "COM7", registry::Value::text(pty.devicePath()));
    testsupport::ScopedComPorts ports;
    event::EventLoop loop;
    ui::Desktop desktop{loop, ui::makeHeadlessBackend()};
    ui::ScopedDesktop desktopInstalled{desktop};
    remote::RemoteFields fields;
    remotetest::FakeHost host{loop};
    controls::MSComm MSComm1{loop};
    remote::Receivers receivers{loop, MSComm1, fields, host};
    remote::settingsRemote page{fields, receivers, MSComm1};
};

TEST(RemotePageOnAPty, StartsTheIRmanLearnsAButtonAndClosesThePort) {
    PtyPage r;
    r.page.Load();
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // description in brackets open.
    ASSERT_EQ(r.page.comboIRportnum.Text().rfind("COM7 (", 0), 0u) << r.page.comboIRportnum.Text();
    r.page.btnEnableIR_Click();
    ASSERT_TRUE(core::settings().RemoteStatus);
    ASSERT_TRUE(r.MSComm1.PortOpen());
    r.page.learn_Click(18);  // Play
    // The six byte values are written one after another to form the keycode, so 1 to 6 give
    // "123456".
    r.pty.send("\x01\x02\x03\x04\x05\x06");
    // The bytes come in on the real clock, so the loop runs until learning ends, for two seconds
    // at most.
    ASSERT_TRUE(r.loop.waitFor([&] { return !r.page.programmingkeys; }, 2s));
    EXPECT_EQ(core::ReadINI(core::appFile("keys.ini"), "remote_keys", "PLAY", core::iniText).toString(),
              "123456");
    // Counted from the end, because starting the receiver and the learn prompt may already have
    // added lines.
    const int n = r.page.lstbxIRoutput.ListCount();
    EXPECT_EQ(r.page.lstbxIRoutput.List(n - 2), "123456");
    EXPECT_EQ(r.page.lstbxIRoutput.List(n - 1), "PLAY has been programmed to keycode 123456");

    r.page.btnDisableIR_Click();
    EXPECT_FALSE(r.MSComm1.PortOpen());
    EXPECT_EQ(r.page.lstbxIRoutput.List(r.page.lstbxIRoutput.ListCount() - 1), "IRMAN disabled");
}

}  // namespace
