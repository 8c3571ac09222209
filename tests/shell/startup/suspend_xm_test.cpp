// The suspend and the resume of the start-up form with the real XM
// controller on the receiver simulator on a pseudo-terminal. Real I/O, so
// the loop runs on the real clock and every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "SimMachine.h"
#include "StandInPlayers.h"
#include "core/comenum.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "radio/xm/frmXMCtl.h"
#include "shell/FormSet.h"
#include "shell/startup/astart.h"
#include "shell/startup/bundledfiles.h"
#include "shell/startup/shellforms.h"
#include "support/ProgramFolder.h"
#include "support/XmSimulator.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Calls;
using Texts = std::vector<std::string>;

constexpr int kPort = 7;
constexpr int kSavedChannel = 12;

// The program folder, the simulated machine and a headless display, on
// the real clock.
struct RealLoopMachine {
    RealLoopMachine() {
        shell::InstallBundledFiles({std::filesystem::path(DX_ASSETS_DIR)});
        core::Settings& s = core::settings();
        s.ScreenWidth = 800;
        s.ScreenHeight = 480;
        s.ScreenWidthTwips = 800 * 15;
        s.ScreenHeightTwips = 480 * 15;
        s.ActiveSkin = "Zoveze.skn";
    }
    // Declared first: the receiver outlives the port that has it open.
    testsupport::XmSimulator sim;
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder{folder.path()};
    event::EventLoop loop;
    testsupport::SimMachine machine{loop};
    ui::Desktop desktop{loop, ui::makeHeadlessBackend({800, 480})};
    ui::ScopedDesktop desktopInstalled{desktop};
};

struct SuspendRig : RealLoopMachine {
    SuspendRig() {
        sim.assignComPort(kPort);
        // Installed over the machine's simulated ports: the pty is COM7.
        comPorts.emplace();
        core::EnumComPortsNT();
        folder.write("settings.ini",
                     "[xmpcr_tuner]\nport=7\ntimeout=400\ncommandInterval=40\nCurrentChannel=" +
                         std::to_string(kSavedChannel) + "\n");
        core::Settings& s = core::settings();
        s.XMEnabled = true;
        s.XMAudioInput = 2;
        screens[core::form::kXMControl] = [this] {
            auto made = std::make_unique<radio::xm::frmXMCtl>(loop);
            latest = made.get();
            return made;
        };
        forms.emplace(loop, shell::withShellForms(screens));
        shell::startForm(*forms).HookWindow();
    }
    ~SuspendRig() {
        forms.reset();
        core::ComPortNames() = savedNames;
    }
    shell::astart& start() { return shell::startForm(*forms); }
    testsupport::StandInPlayer& player() {
        return *shell::formNamed<testsupport::StandInPlayer>(core::form::kAudioPlayer);
    }
    bool until(const std::function<bool()>& done, std::chrono::milliseconds bound = 3s) {
        return loop.waitFor(done, bound);
    }

    Texts savedNames = core::ComPortNames();
    std::optional<testsupport::ScopedComPorts> comPorts;
    Calls calls;
    shell::ScreenFactories screens = testsupport::standInScreens(calls);
    radio::xm::frmXMCtl* latest = nullptr;
    std::optional<shell::FormSet> forms;
};

TEST(SuspendWithXMReceiver, TheAlertPowersTheReceiverDownAndTheResumeRetunesTheSavedChannel) {
    SuspendRig r;
    r.forms->create(core::form::kAudioPlayer);
    r.player().MediaType = shell::mediatype::kXmRadio;
    r.player().ReShow();
    r.forms->create(core::form::kXMControl);
    radio::xm::frmXMCtl* first = r.latest;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->powerOn) << r.folder.read("debug.log");
    ASSERT_TRUE(r.until([&] { return first->signalStrength >= 1 && r.sim.poweredOn(); }));

    ASSERT_EQ(r.sim.tunedChannel(), 0) << "the load alone selects nothing";
    // The alert: power off on the wire, the port let go, the form unloaded.
    r.sim.clearCommands();
    r.start().APMAlert();
    EXPECT_FALSE(first->port().PortOpen());
    EXPECT_FALSE(first->powerOn);
    EXPECT_FALSE(first->loaded());
    EXPECT_TRUE(r.sim.waitForCount(0x01, 1, 2s)) << "the power-off command";
    EXPECT_FALSE(r.sim.poweredOn());
    EXPECT_TRUE(core::settings().IsSuspending);
    r.until([] { return false; }, 50ms);  // the computer asleep a moment

    // The resume: the form loads again and powers the receiver on; the
    // resume waits for its signal and selects the saved channel.
    r.sim.clearCommands();
    r.calls.log.clear();
    const auto before = std::chrono::steady_clock::now();
    r.start().APMResume();
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_LT(waited, 10s);
    const std::string log = r.folder.read("debug.log");
    EXPECT_EQ(log.find("No XM signal"), std::string::npos) << log;
    auto* second = shell::formNamed<radio::xm::frmXMCtl>(core::form::kXMControl);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->loaded());
    EXPECT_TRUE(second->powerOn);
    EXPECT_TRUE(second->port().PortOpen());
    EXPECT_GE(second->signalStrength, 1);
    EXPECT_TRUE(r.sim.poweredOn());
    EXPECT_EQ(r.player().LastXMChannel, kSavedChannel);
    EXPECT_TRUE(r.until([&] { return r.sim.tunedChannel() == kSavedChannel; }))
        << "tuned " << r.sim.tunedChannel();
    ASSERT_FALSE(r.calls.log.empty());
    EXPECT_EQ(r.calls.log.back(), "playmp3.UnMuteLine 2") << "the XM line heard again last";
    EXPECT_FALSE(core::settings().IsSuspending);
    EXPECT_TRUE(core::settings().AppReady);
}

}  // namespace
