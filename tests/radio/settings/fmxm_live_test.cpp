// The page with the real XM control against simulated receivers on
// pseudo-terminals, on the real loop: what the control writes into the page
// while it is in front. Real I/O, so waits are bounded in real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/comenum.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "radio/settings/settingsFMXM.h"
#include "radio/xm/frmXMCtl.h"
#include "shell/FormSet.h"
#include "shell/startup/shellforms.h"
#include "support/ProgramFolder.h"
#include "support/WidgetDriver.h"
#include "support/XmSimulator.h"

namespace {

using namespace std::chrono_literals;
using testsupport::XmSimulator;

// The page, keeping every text the control wrote into it.
class RecordingPage final : public radio::settingsFMXM {
public:
    using radio::settingsFMXM::settingsFMXM;
    std::vector<std::string> statuses, ports, ids, debug;

    // The text is recorded first and then passed to the base, so the label still changes. The list
    // is needed because the control overwrites the same label during one tap, and the caption
    // keeps just the last text.
    void setXMStatus(const std::string& t) override {
        statuses.push_back(t);
        settingsFMXM::setXMStatus(t);
    }
    void setXMPort(const std::string& t) override {
        ports.push_back(t);
        settingsFMXM::setXMPort(t);
    }
    void setXMID(const std::string& t) override {
        ids.push_back(t);
        settingsFMXM::setXMID(t);
    }
    void setDebug(const std::string& t) override {
        debug.push_back(t);
        settingsFMXM::setDebug(t);
    }
};

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// With a start position of 0, rfind can match only at the beginning of the text. This suits debug
// texts whose endings the test leaves open.
bool hasPrefix(const std::vector<std::string>& texts, const std::string& prefix) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
}

// The loop, form set and page are members, so they exist before the constructor body names the
// ports; the page is loaded only at the end of that body, when ports, file and variables are
// ready.
struct LiveRig {
    // A receiver on COM3 and a silent one on COM2; the search starts at COM1.
    LiveRig() {
        silent.assignComPort(2);
        receiver.assignComPort(3);
        silent.setSilent(true);
        // The ports are named in the registry before the serial system is made.
        comPorts.emplace();
        core::EnumComPortsNT();
        // Both values are milliseconds. The short timeout lets the search give up on a silent port
        // after 300 ms, well within the 3 s bounds of the waits below.
        folder.write("settings.ini", "[xmpcr_tuner]\ntimeout=300\ncommandInterval=40\n");
        core::Settings& s = core::settings();
        // XM starts switched off, so the first tap on the box is a switch-on and starts the
        // search.
        s.XMEnabled = s.DlinkEnabled = false;
        s.XMAudioInput = 1;
        page.Load();
        page.embedIn(host, {0, 60, 1024, 600});
    }
    // savedNames was copied while the members were initialized, before EnumComPortsNT ran in the
    // constructor body, so this restores the list as it was before the rig.
    ~LiveRig() { core::ComPortNames() = savedNames; }

    shell::ScreenFactories factories() {
        return {{core::form::kXMControl, [this] { return std::make_unique<radio::xm::frmXMCtl>(loop); }}};
    }
    std::string ini(const std::string& key) const {
        return core::ReadINI(core::settingsFile(), "xmpcr_tuner", key, core::iniText).toString();
    }
    radio::xm::frmXMCtl* xm() const { return shell::formNamed<radio::xm::frmXMCtl>(core::form::kXMControl); }

    // Declared first: the receivers outlive the ports that have them open.
    XmSimulator silent;
    XmSimulator receiver;
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder system{folder.path()};
    // Optional so that the constructor body can build it after the receivers have been given their
    // ports; a plain member would be built too early.
    std::optional<testsupport::ScopedComPorts> comPorts;
    event::EventLoop loop;
    ui::Desktop desktop{loop, ui::makeHeadlessBackend({1024, 768})};
    ui::ScopedDesktop installed{desktop};
    shell::FormSet forms{loop, shell::withShellForms(factories())};
    ui::Form host{"fmxmHost"};
    RecordingPage page{loop};
    std::vector<std::string> savedNames = core::ComPortNames();
};

TEST(FmxmPageLive, SearchPortIdAndSignalShowLiveAndTheSwitchOffStopsTheReceiver) {
    LiveRig r;
    // The search runs to its end inside the tap, which is why the checks up to the signal need no
    // turn of the loop.
    widgetdriver::tap(r.page.ckXM_Enabled);
    ASSERT_NE(r.xm(), nullptr);
    ASSERT_TRUE(r.xm()->powerOn);
    EXPECT_TRUE(has(r.page.statuses, "Searching for XMPCR"));
    EXPECT_EQ(r.page.statuses.back(), "Found XMPCR");
    // COM2 stays silent and times out, then COM3 answers, so both port texts are recorded and 3 is
    // the last.
    EXPECT_TRUE(has(r.page.ports, "XM Com Port: 2"));
    EXPECT_EQ(r.page.ports.back(), "XM Com Port: 3");
    EXPECT_TRUE(hasPrefix(r.page.debug, "waiting for power on response: "));
    EXPECT_TRUE(hasPrefix(r.page.debug, "response timeout on port: "));
    EXPECT_EQ(r.page.debug.back(), "XM PowerOn response returned");
    EXPECT_EQ(r.page.lblXMID.caption(), "Receiver ID: XMSIM001");
    EXPECT_EQ(r.ini("port"), "3");
    EXPECT_EQ(r.ini("enabled"), "true");
    EXPECT_FALSE(r.page.cboCmdInterval.enabled());
    // Signal readings arrive later through the loop, so this one is waited for.
    ASSERT_TRUE(r.loop.waitFor([&] { return r.page.pbXMSignal.Value() > 0; }, 3s));
    EXPECT_EQ(r.page.lblXMSigStrength.caption(),
              "Signal Strength: " + std::to_string(r.page.pbXMSignal.Value()) + "%");

    widgetdriver::tap(r.page.ckXM_Enabled);
    EXPECT_FALSE(r.receiver.poweredOn());
    // The form set forgets the control at once, though the object itself is released by the loop
    // turn at the end of the test.
    EXPECT_EQ(r.xm(), nullptr);
    EXPECT_EQ(r.ini("port"), "");
    EXPECT_EQ(r.ini("enabled"), "false");
    EXPECT_EQ(r.page.lbXMStatus.caption(), "XMPCR Disabled");
    EXPECT_EQ(r.page.lbXMPort.caption(), "XM Com Port: ");
    EXPECT_EQ(r.page.pbXMSignal.Value(), 0);
    EXPECT_TRUE(r.page.cboCmdInterval.enabled());
    // Let the released control go.
    r.loop.pumpPending();
}

TEST(FmxmPageLive, NothingFoundClearsTheBoxAndSwitchesXmOffAfterTheSearch) {
    LiveRig r;
    // With both receivers silent no port answers, so the search must fail.
    r.receiver.setSilent(true);
    core::settings().DlinkEnabled = true;
    widgetdriver::tap(r.page.ckXM_Enabled);
    // The switch-off is put off until the search has returned and the loop turns, so the test
    // waits for the control to disappear.
    ASSERT_TRUE(r.loop.waitFor([&] { return r.xm() == nullptr; }, 3s));
    // This text is found only in the recording, as the switch-off then replaces it with "XMPCR
    // Disabled".
    EXPECT_TRUE(has(r.page.statuses, "No XMPCR Found"));
    EXPECT_EQ(r.page.ckXM_Enabled.Value(), 0);
    EXPECT_FALSE(core::settings().XMEnabled);
    EXPECT_EQ(r.ini("enabled"), "false");
    EXPECT_EQ(r.page.lbXMStatus.caption(), "XMPCR Disabled");
    EXPECT_FALSE(r.page.frmMainMenuBtn.visible());
    EXPECT_TRUE(r.page.cboCmdInterval.enabled());
    EXPECT_TRUE(r.page.cboTimeout.enabled());
    r.loop.pumpPending();
}

}  // namespace
