/*
 * Runs the XM controller against simulated receivers on numbered ports and checks what reaches the
 * wire, the log and the channel table. A test builds a rig from the ports that have a receiver,
 * changes the simulator's behaviour, loads the controller and then waits with until for a
 * condition, because replies arrive while the loop runs. Simulator changes made before the load
 * shape the port search or the first scan, and those made after it act on a running receiver. The
 * settings are reached through core::settings(), so a test changes them only once its rig exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "PtyRig.h"
#include "core/app.h"
#include "core/ini.h"
#include "radio/xm/channelfile.h"

namespace {

using xmpty::codes;
using xmpty::loggedInOrder;
using xmpty::PtyRig;
using xmpty::XmSimulator;
using namespace std::chrono_literals;

const std::vector<int> kInitCodes{0x74, 0x74, 0x74, 0x00};

TEST(XmControllerPty, FindsTheReceiverAndWritesThePortBack) {
    struct Case {
        const char* what;
        // Ports that get a simulator, in the order the scan is expected to log them. When ini
        // names a port, the first entry must be that same port, since the expected lines take it
        // from front().
        std::vector<int> receivers;
        std::vector<int> silent;
        const char* ini;
        int found;  // 0: none
        std::vector<std::string> logged;
    };
    // Short times keep the silent ports cheap, as each one costs a full timeout before the search
    // moves on.
    const std::string kTimeout = "timeout=300\ncommandInterval=40\n";
    // The log writes a port in two ways, and these helpers must match both: here the name runs
    // straight into "(COM7)", while the timeout message below has a space before the parenthesis.
    const auto n = [](int port) { return PtyRig::name(port) + "(COM" + std::to_string(port) + ")"; };
    const auto t = [](int port) {
        return "response timeout on port: " + PtyRig::name(port) + " (COM" + std::to_string(port) + ")";
    };
    const Case cases[] = {
        {"configured port answers", {7}, {}, "port=7\n", 7, {}},
        {"configured port silent, then the scan", {3, 9}, {3}, "port=3\n", 9, {}},
        {"no port configured: found on port 16", {2, 16}, {2}, "", 16, {}},
        {"nothing answers", {4}, {4}, "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyRig r(c.receivers, "[xmpcr_tuner]\n" + std::string(c.ini) + kTimeout);
        for (int port : c.silent) {
            r.sim(port).setSilent(true);
        }
        r.load();
        const std::string log = r.log();
        std::vector<std::string> lines;
        // Without a configured port the log holds a search line for each receiver and a timeout
        // for those that stay silent. With receivers 2 and 16 that gives searching 2, timeout 2,
        // searching 16, and then the power-on line for 16.
        if (std::string(c.ini).empty()) {
            for (int port : c.receivers) {
                lines.push_back("searching: " + n(port) + " for xmpcr");
                if (port != c.found) {
                    lines.push_back(t(port));
                }
            }
        } else {
            // A silent configured port is tried twice, first by itself and again when the scan
            // comes past it. For port=3 with the receiver on 9 the lines are init 3, timeout 3,
            // settings invalid, searching 3, searching 9, power-on 9.
            const int configured = c.receivers.front();
            lines.push_back("sending init command to: " + n(configured));
            if (configured != c.found) {
                lines.push_back(t(configured));
                lines.push_back("xm port value from settings invalid, scanning for receiver");
                for (int port : c.receivers) {
                    lines.push_back("searching: " + n(port) + " for xmpcr");
                }
            }
        }
        if (c.found != 0) {
            lines.push_back("XM PowerOn response on: " + n(c.found));
        }
        EXPECT_TRUE(loggedInOrder(log, lines));
        EXPECT_EQ(r.xm->powerOn, c.found != 0);
        EXPECT_EQ(r.xm->port().PortOpen(), c.found != 0);
        if (c.found == 0) {
            continue;
        }
        EXPECT_EQ(r.xm->xmComPort, c.found);
        EXPECT_EQ(r.xm->xmID, "XMSIM001");
        // Reads the file rather than the controller's field, so the port must really have been
        // written back. In the second case the file started with port=3 and must now say 9.
        EXPECT_EQ(
            core::ReadINI(r.folder.file("settings.ini"), "xmpcr_tuner", "port", core::iniInteger).toInteger(),
            c.found);
        // Pre-init and power on, then the signal request first of all.
        ASSERT_TRUE(r.until([&] { return r.sim(c.found).count(0x43) >= 1; }));
        auto got = codes(r.sim(c.found));
        // Further commands may have followed by now, so only the first five are compared. A
        // shorter list would be padded with zeros and still fail, because the fifth place must be
        // 0x43.
        got.resize(5);
        EXPECT_EQ(got, (std::vector<int>{0x74, 0x74, 0x74, 0x00, 0x43}));
    }
}

TEST(XmControllerPty, SelectMonitorAndNotifications) {
    PtyRig r({7});
    core::settings().XMDataLogging = true;
    r.loadRunning();
    // Drops what the load sent, so that the order checked below begins with the select.
    r.sim().clearCommands();
    ASSERT_TRUE(r.tune(12, "Dale Morrow", "Long Gravel Road"));
    // The station text keeps the padding of the reply, 13 letters and 3 spaces to make 16, while
    // the name in the channel table is trimmed.
    EXPECT_EQ(r.xm->xmStation, "Highway Songs   ");
    EXPECT_EQ(r.sim().monitoredChannel(), 12);
    EXPECT_EQ(r.sim().tunedChannel(), 12);
    // The select's reply queues channel info, then prepends the monitor:
    // the monitor goes out first.
    ASSERT_TRUE(r.until([&] { return r.sim().count(0x25) >= 1; }));
    std::vector<int> order;
    for (const auto& c : r.sim().commands()) {
        // Signal requests follow their own timer and can fall between any two of the others, so
        // keeping them would make the expected order depend on timing.
        if (c.code() != 0x43) {
            order.push_back(c.code());
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0x10, 0x50, 0x25}));
    EXPECT_TRUE(loggedInOrder(
        r.log(), {"requesting xm channel set 12", "replacing outputQueue", "prepending outputQueue"}));
    const auto& e = core::settings().XMChannels.at(12);
    EXPECT_EQ(e.ChanArtist, "Dale Morrow");
    EXPECT_EQ(e.ChanTitle, "Long Gravel Road");

    // A new song on the monitored channel reaches the player's row.
    r.calls.clear();
    r.sim().setSong(12, "Nora Vale", "Gravel Two");
    ASSERT_TRUE(r.until([&] { return r.xm->xmTitle == "Gravel Two"; }));
    EXPECT_EQ(r.xm->xmArtist, "Nora Vale");
    EXPECT_NE(std::find(r.calls.begin(), r.calls.end(), "UpdateChanInfo 12 current"), r.calls.end());
    // Another channel's news is not ours.
    r.sim().setSong(5, "Elsewhere", "Unheard");
    // The condition is false throughout, so this just runs the loop for the full 200ms. A wrongly
    // accepted update gets that long to show up, and the result of until is of no interest.
    r.until([] { return false; }, 200ms);
    EXPECT_EQ(r.xm->xmArtist, "Nora Vale");
}

TEST(XmControllerPty, AScanFillsTheTableAndDropsAChannelGone) {
    PtyRig r({7});
    core::settings().showXMTime = true;
    // Must come before the load, so that the channel is already gone when the scan asks for it.
    r.sim().removeChannel(20);
    r.loadRunning();
    ASSERT_TRUE(r.tune(33, "The Overpass", "Night Drive"));
    // The table is filled step by step, so the checks wait until the scan has marked the list as
    // complete.
    ASSERT_TRUE(r.until([&] { return r.xm->hasChannelList; }, 10s));
    const auto& table = core::settings().XMChannels;
    for (int ch : {1, 5, 12, 33, 47}) {
        EXPECT_TRUE(table.at(ch).ChanValid) << ch;
    }
    EXPECT_EQ(table.at(47).ChanName, "Talk Now");
    EXPECT_EQ(table.at(12).ChanCategory, "Country");
    // A channel that is gone keeps its place in the table, which is why at(20) still works. It is
    // marked by ChanValid being false and by its cleared name.
    EXPECT_FALSE(table.at(20).ChanValid);
    EXPECT_TRUE(table.at(20).ChanName.empty());
    EXPECT_NE(std::find(r.calls.begin(), r.calls.end(), "RemoveChannel 20"), r.calls.end());
    EXPECT_TRUE(loggedInOrder(r.log(), {"starting channel scan", "xm channel 20 has been moved / removed",
                                        "channel scan completed"}));
}

TEST(XmControllerPty, SignalLossMutesAndRestoresOnce) {
    PtyRig r({7});
    r.player.MediaType = shell::mediatype::kXmRadio;
    r.loadRunning();
    ASSERT_TRUE(r.tune(5, "The Crestones", "Summer Lane"));
    // Gives the row a known artist, which is the text that must come back when the signal returns.
    r.player.artist = "The Crestones";
    r.calls.clear();
    r.sim().setSignal({0, 1});
    ASSERT_TRUE(r.until([&] { return r.player.artist == "-No Signal-"; }, 5s));
    // The first number stays at 0, so the signal is still lost, but the reading itself has
    // changed. Such a change must not mute the line or warn a second time.
    r.sim().setSignal({0, 0});
    // Counted after the change, so one request more is known to have been sent under the new
    // reading.
    const int polls = r.sim().count(0x43);
    ASSERT_TRUE(r.until([&] { return r.sim().count(0x43) > polls; }, 5s));
    EXPECT_EQ(r.player.artist, "-No Signal-") << "one warning while it lasts";
    r.sim().setSignal({3, 1});
    ASSERT_TRUE(r.until([&] { return r.player.artist == "The Crestones"; }, 5s));
    // Waits for two further requests, for example from 4 up to 6, so that a repeated unmute or
    // restore has time to be recorded before the calls are compared.
    const int after = r.sim().count(0x43);
    ASSERT_TRUE(r.until([&] { return r.sim().count(0x43) > after + 1; }, 7s));
    xmtest::Calls muting;
    // Song updates come at their own pace, so calls that begin with "UpdateChanInfo" are left out.
    // The rest must match exactly, which is what proves a single mute and a single restore.
    std::copy_if(r.calls.begin(), r.calls.end(), std::back_inserter(muting),
                 [](const std::string& call) { return call.rfind("UpdateChanInfo", 0) != 0; });
    EXPECT_EQ(muting,
              (xmtest::Calls{"MuteLine 2", "artist -No Signal-", "UnMuteLine 2", "artist The Crestones"}));
}

TEST(XmControllerPty, RetriesThenAbortsWhenTheReceiverFallsSilent) {
    PtyRig r({7});
    r.loadRunning();
    r.sim().setSilent(true);
    // The limit has to cover two timeouts in a row, since the first only clears the queues and
    // retries, and the second gives up.
    ASSERT_TRUE(r.until([&] { return !r.xm->powerOn; }, 8s));
    EXPECT_FALSE(r.xm->port().PortOpen());
    EXPECT_TRUE(loggedInOrder(r.log(), {"XM receive timeout - clearing queues and retrying",
                                        "XM receive timeout has occured - aborting"}));
    EXPECT_EQ(r.sim().commands().back().code(), 0x01) << "powered off last";
}

TEST(XmControllerPty, PowerDownSavesTheTableAndCloses) {
    struct Case {
        const char* what;
        bool powerOffReply;
        // Leaves a select without its reply, so that PowerDown is called while a command is still
        // waiting.
        bool selectOutstanding;
    };
    for (const Case& c : {Case{"answered", true, false}, Case{"no power-off reply", false, false},
                          Case{"a select outstanding", true, true}}) {
        SCOPED_TRACE(c.what);
        PtyRig r({7});
        r.loadRunning();
        ASSERT_TRUE(r.tune(12, "Dale Morrow", "Long Gravel Road"));
        // The name comes with the channel info, which is requested after the select and may arrive
        // after tune has returned. Without this wait the saved file could lack it.
        ASSERT_TRUE(r.until([] { return core::settings().XMChannels.at(12).ChanName == "Highway Songs"; }));
        // The flag is turned round here: the simulator is told which code to leave unanswered,
        // while the case says whether a reply comes.
        r.sim().setUnanswered(0x01, !c.powerOffReply);
        if (c.selectOutstanding) {
            r.sim().setUnanswered(0x10, true);
            r.xm->SetChannel(5);
            // The count is 2 because the tune to channel 12 has already sent the first select.
            ASSERT_TRUE(r.sim().waitForCount(0x10, 2, 2s));
        }
        // The checks follow without a wait, so PowerDown must have sent the command, closed the
        // port and saved the table by the time it returns.
        r.xm->PowerDown();
        EXPECT_FALSE(r.xm->powerOn);
        EXPECT_FALSE(r.xm->requestStandby);
        EXPECT_FALSE(r.xm->port().PortOpen());
        EXPECT_TRUE(r.xm->outputQueue().empty());
        // The simulator's own power state only counts when it answers the power-off. In the case
        // without a reply this check passes whatever that state is.
        EXPECT_FALSE(r.sim().poweredOn() && c.powerOffReply);
        EXPECT_EQ(r.sim().commands().back().code(), 0x01);
        // Starts from an empty table, so the names checked below can only have come from the file.
        radio::xm::ChannelTable saved = radio::xm::EmptyChannelTable();
        ASSERT_TRUE(radio::xm::LoadChannelFile(core::appFile("xm_channels.dat"), saved,
                                               runtime::Date::fromLocal(r.loop.clock().wallNow())));
        EXPECT_EQ(saved.at(12).ChanName, "Highway Songs");
        EXPECT_EQ(saved.at(12).ChanCategory, "Country");
        // Nothing more is said on the closed port.
        r.xm->SetChannel(33);
        r.until([] { return false; }, 300ms);
        EXPECT_EQ(r.sim().commands().back().code(), 0x01);
    }
}

// Each fault while running: a tune under it (when it allows one), then the
// fault gone, a tune that must work.
TEST(XmControllerPty, SurvivesEveryInjectedFault) {
    struct Case {
        const char* what;
        // Called with true to bring the fault on and with false to take it away, on the same
        // simulator.
        std::function<void(XmSimulator&, bool)> fault;
        // False where the fault keeps a select from succeeding. The test then checks that the
        // controller did not move to the new channel.
        bool tunesUnderIt;
        std::string logged;
    };
    const Case cases[] = {
        {"short frames", [](XmSimulator& s, bool on) { s.setShortReplies(on); }, false,
         "short reply ignored: 90"},
        {"garbage", [](XmSimulator& s, bool on) { s.setGarbage(on); }, true, ""},
        {"one byte at a time",
         [](XmSimulator& s, bool on) {
             s.setDelivery(on ? XmSimulator::Delivery::OneByteAtATime : XmSimulator::Delivery::Whole);
         },
         true, ""},
        {"two frames per write",
         [](XmSimulator& s, bool on) {
             s.setDelivery(on ? XmSimulator::Delivery::TwoFramesPerWrite : XmSimulator::Delivery::Whole);
         },
         true, ""},
        {"refused select", [](XmSimulator& s, bool on) { s.setRefuseSelect(on); }, false,
         "xm channel select refused again, staying on channel 0"},
        {"stray bytes unasked",
         [](XmSimulator& s, bool on) {
             if (on) {
                 // These bytes open like a frame, 5A A5 with length 2 and payload 90 13, but go on
                 // with 5A 00 where the controller's own frames close with ED ED. The reader has
                 // to find its way back to the next real frame. They are sent once, so there is
                 // nothing to switch off.
                 s.sendRaw({0x5A, 0xA5, 0x00, 0x02, 0x90, 0x13, 0x5A, 0x00, 0xFF});
             }
         },
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyRig r({7});
        core::settings().XMDataLogging = true;
        r.loadRunning();
        c.fault(r.sim(), true);
        if (c.tunesUnderIt) {
            EXPECT_TRUE(r.tune(33, "The Overpass", "Night Drive"));
        } else {
            r.xm->SetChannel(33);
            // First the select has to reach the simulator, and then the 500ms below leave time for
            // the faulty or refusing reply to be handled. Checking the channel any earlier would
            // prove nothing.
            ASSERT_TRUE(r.sim().waitForCount(0x10, 1, 2s));
            r.until([] { return false; }, 500ms);
            EXPECT_NE(r.xm->xmChannel, 33);
        }
        if (!c.logged.empty()) {
            EXPECT_TRUE(loggedInOrder(r.log(), {c.logged}));
        }
        // Recovery is tested on the same running controller, without a new load, and with a
        // channel other than the one tried under the fault.
        c.fault(r.sim(), false);
        EXPECT_TRUE(r.tune(12, "Dale Morrow", "Long Gravel Road"));
        EXPECT_TRUE(r.xm->powerOn);
    }
}

}  // namespace
