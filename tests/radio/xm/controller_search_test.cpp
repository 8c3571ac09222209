/*
 * Tests how the controller looks for its receiver: the configured port first, then ports 1 to 16,
 * ending with the found port stored in the settings or with no port open. The rig stands in for
 * the serial ports and records the frames written to them. Settings must be in the file before
 * load, which reads them and does not return until the search is over. A test that wants to step
 * in during the search therefore needs a timer on the same loop.
 */
#include <gtest/gtest.h>

#include "XmRig.h"
#include "core/ini.h"
#include "shell/FormSet.h"
#include "shell/startup/shellforms.h"

namespace {

using xmtest::Rig;

// Only tells whether the text occurs somewhere. It says nothing about the order of log lines.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(XmControllerSearch, ConfiguredPortPowersOnInOrder) {
    Rig r;
    r.load();
    ASSERT_TRUE(r.xm->powerOn);
    EXPECT_EQ(r.xm->xmComPort, 3);
    EXPECT_EQ(r.xm->xmID, "RADIO-ID");
    // The step counter is back at -1 once the power-on sequence is complete.
    EXPECT_EQ(r.xm->state().initStep, -1);
    ASSERT_GE(r.written.size(), 4u);
    // Three 74 commands prepare the receiver and the 00 command powers it on. The list is compared
    // whole, so an added or swapped command fails.
    EXPECT_EQ(r.commands(),
              (std::vector<std::string>{"74 00 01", "74 02 01 01", "74 0B 00", "00 10 10 10 01"}));
    const std::string log = r.log();
    EXPECT_TRUE(has(log, "sending init command to: Communications Port(COM3)")) << log;
    EXPECT_TRUE(has(log, "XM PowerOn response on: Communications Port(COM3)")) << log;
    EXPECT_EQ(core::ReadINI(r.folder.file("settings.ini"), "xmpcr_tuner", "port", core::iniText).toString(),
              "3");
    // The line is muted while the search runs and the earlier mute state is put back afterwards.
    // The exact list also catches a mute that is left without its restore.
    EXPECT_EQ(r.calls, (xmtest::Calls{"MuteLine 2 keep", "RestoreMuteState 2", "RestoreMuteState 2"}));
    const auto& line = r.ports.state(3);
    EXPECT_TRUE(line.open);
    EXPECT_EQ(line.settings.baud, 9600);
    // The first command after the power-on reply is the signal request.
    r.advance(150);
    // The power-on sequence took places 0 to 3, so the next command is at index 4. The assert
    // stops the test before that index could run past the end.
    ASSERT_EQ(r.written.size(), 5u);
    EXPECT_EQ(xmtest::HexDumpOf(r.written[4]), "43");
    EXPECT_EQ(r.xm->signalStrength, 1);
}

TEST(XmControllerSearch, WalksThePorts) {
    struct Case {
        const char* what;
        const char* ini;
        // Port that has the receiver, or 0 for none. In the same way busy is 0 when no port is in
        // use.
        int receiver;
        int busy;
        int16_t found;  // 0: none
        // Messages that must occur somewhere in the log. The scan begins at port 1 whatever port
        // was configured, so a silent port 5 is followed by a search of COM1.
        std::vector<const char*> logged;
    } cases[] = {
        {"no port configured: from port 1 up to 16",
         "[xmpcr_tuner]\ntimeout=500\n",
         16,
         0,
         16,
         {"searching: Communications Port(COM1) for xmpcr", "searching: Communications Port(COM16) for xmpcr",
          "XM PowerOn response on: Communications Port(COM16)"}},
        {"a silent configured port",
         "[xmpcr_tuner]\nport=5\ntimeout=500\n",
         2,
         0,
         2,
         {"sending init command to: Communications Port(COM5)",
          "response timeout on port: Communications Port (COM5)",
          "xm port value from settings invalid, scanning for receiver",
          "searching: Communications Port(COM1) for xmpcr"}},
        {"a configured port in use",
         "[xmpcr_tuner]\nport=5\ntimeout=500\n",
         1,
         5,
         1,
         {"error opening port: Communications Port while searching for xmpcr",
          "searching: Communications Port(COM1) for xmpcr"}},
        {"no receiver",
         "[xmpcr_tuner]\ntimeout=500\n",
         0,
         0,
         0,
         {"response timeout on port: Communications Port (COM16)"}},
    };
    for (const auto& c : cases) {
        Rig r(c.receiver);
        // Replaces the rig's settings, and has to happen before load reads them.
        r.folder.write("settings.ini", c.ini);
        if (c.busy != 0) {
            // A port in use cannot be opened, so the log shows an open error instead of a response
            // timeout, and the scan follows just the same.
            r.ports.state(c.busy).busy = true;
        }
        r.load();
        EXPECT_EQ(r.xm->powerOn, c.found != 0) << c.what;
        const std::string log = r.log();
        for (const char* line : c.logged) {
            EXPECT_TRUE(has(log, line)) << c.what << ": " << line << "\n" << log;
        }
        if (c.found != 0) {
            EXPECT_EQ(r.xm->xmComPort, c.found) << c.what;
            EXPECT_EQ(core::ReadINI(r.folder.file("settings.ini"), "xmpcr_tuner", "port", core::iniInteger)
                          .toInteger(),
                      c.found)
                << c.what;
        } else {
            // Each port that was tried must be closed again, including the last one.
            EXPECT_FALSE(r.xm->port().PortOpen()) << c.what;
        }
    }
}

TEST(XmControllerSearch, TellsTheSettingsPage) {
    Rig r(0);
    r.folder.write("settings.ini", "[xmpcr_tuner]\ntimeout=450\n");
    // The page has to exist and be the current form before the load, since the search reports to
    // it while it runs.
    xmtest::RecordingPage page;
    core::settings().CurrentForm = core::form::kFMXMSettings;
    r.load();
    EXPECT_EQ(page.labels["lbXMStatus"], "No XMPCR Found");
    // The label ends after the colon because there is no port number to show.
    EXPECT_EQ(page.labels["lbXMPort"], "XM Com Port: ");
    EXPECT_TRUE(page.xmEnabledCleared);
    EXPECT_TRUE(has(page.labels["lbDebug"], "response timeout on port: Communications Port (COM16)"));
}

TEST(XmControllerSearch, UnloadDuringTheSearchStopsItAfterTheCurrentPort) {
    Rig r(0);
    r.folder.write("settings.ini", "[xmpcr_tuner]\ntimeout=450\n");
    bool unloaded = false;
    bool inUseMeanwhile = false;
    // The timer fires inside load, which runs the loop while it waits for a reply. It repeats, so
    // the flag keeps Unload to a single call.
    event::Timer unloader(r.loop, [&] {
        if (!unloaded) {
            unloaded = true;
            // Read before Unload, to show that the controller counts as in use during its search.
            inUseMeanwhile = r.xm->inUse();
            r.xm->Unload();
        }
    });
    // Each silent port takes 450, so the first lasts until 450 and the second until 900, and 700
    // falls within the second.
    unloader.setInterval(700);  // on the second port
    unloader.setEnabled(true);
    r.load();
    unloader.setEnabled(false);
    EXPECT_TRUE(unloaded);
    EXPECT_TRUE(inUseMeanwhile);
    EXPECT_TRUE(r.xm->state().abortRequested);
    EXPECT_FALSE(r.xm->inUse());
    const std::string log = r.log();
    EXPECT_TRUE(has(log, "searching: Communications Port(COM2) for xmpcr"));
    // The port being tried at the time of the unload still finishes, but COM3 must not be started.
    EXPECT_FALSE(has(log, "searching: Communications Port(COM3) for xmpcr"));
}

TEST(XmControllerSearch, ReleasedDuringItsLoadItGoesOnceTheLoadReturns) {
    Rig r(0);
    r.folder.write("settings.ini", "[xmpcr_tuner]\ntimeout=450\n");
    // The form set owns the controller here, so release can be asked for while the controller's
    // own load is still on the stack.
    shell::FormSet forms(
        r.loop, shell::withShellForms({{core::form::kXMControl,
                                        [&] { return std::make_unique<radio::xm::frmXMCtl>(r.loop); }}}));
    // As the settings page's check box does when the search finds nothing
    // on the first port: power down and let the form go.
    event::Timer release(r.loop, [&] {
        // The timer repeats, so the form may already be gone when it fires again, and the lookup
        // then gives null.
        if (auto* xm = shell::formNamed<radio::xm::frmXMCtl>(core::form::kXMControl)) {
            xm->PowerDown();
            forms.release(core::form::kXMControl);
        }
    });
    // Falls between 450 and 900, while the second port is being tried.
    release.setInterval(600);
    release.setEnabled(true);
    forms.create(core::form::kXMControl);  // the load outlives the release (ASan would tell)
    release.setEnabled(false);
    EXPECT_EQ(shell::formNamed<radio::xm::frmXMCtl>(core::form::kXMControl), nullptr);
    // Runs what is still queued on the loop, so a leftover callback into the destroyed form would
    // show up here.
    r.loop.pumpPending();
    const std::string log = r.log();
    EXPECT_TRUE(has(log, "searching: Communications Port(COM2) for xmpcr"));
    EXPECT_FALSE(has(log, "searching: Communications Port(COM3) for xmpcr"));
}

TEST(XmControllerSearch, SettingsDefaults) {
    Rig r;
    // A zero in either setting counts as not set, and the controller falls back to 140 and 4000.
    // The port is the one with the receiver, so the load ends without a scan.
    r.folder.write("settings.ini", "[xmpcr_tuner]\nport=3\ncommandInterval=0\ntimeout=0\n");
    r.load();
    EXPECT_EQ(r.xm->xmCmdInterval, 140);
    EXPECT_EQ(r.xm->xmTimeOut, 4000);
}

}  // namespace
