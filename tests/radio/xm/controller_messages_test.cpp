/*
 * Drives the controller through Rig and checks how it reacts to the receiver's messages. A test
 * scripts `answer`, loads, then tunes or sends a message, advances the clock and looks at the
 * controller's fields, the channel table, the player's calls, the page's labels or the log. A
 * script that must shape start-up has to be set before loading. loadRunning() empties `written`,
 * so indexes into it count from the test's own first command. Text for the settings page needs a
 * live page and CurrentForm set to its id.
 */
#include <gtest/gtest.h>

#include "XmRig.h"
#include "platform/runtime/Error.h"

namespace {

using xmtest::Bytes;
using xmtest::payload;
using xmtest::Rig;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A reference into the global settings, so tests can preset an entry as well as read it; at()
// throws for a channel outside the table.
core::XMChannel& entry(int ch) {
    return core::settings().XMChannels.at(ch);
}

TEST(XmControllerMessages, StandbyPowerOnReplyOnlyClearsTheRequest) {
    Rig r;
    r.loadRunning();
    r.xm->SetStandbyXM();
    EXPECT_TRUE(r.xm->requestStandby);
    // The request stays up until the receiver has answered, which takes a tick of the clock; the
    // flag is therefore still set just before this.
    r.advance(200);
    EXPECT_FALSE(r.xm->requestStandby);
    EXPECT_TRUE(r.xm->powerOn);
    EXPECT_TRUE(r.xm->state().clearToSend);
    // Nothing the power-on reply would send when it powers on.
    for (const Bytes& p : r.written) {
        EXPECT_NE(p.at(0), 0x31);
    }
}

TEST(XmControllerMessages, BlankIdAsksForTheRadioId) {
    Rig r;
    xmtest::RecordingPage page;
    // An id of eight zero bytes reads as eight spaces. That counts as blank, so the controller
    // asks with 0x31 and takes the id from bytes 4 to 11 of the 0xB1 reply.
    r.answer = [](const Bytes& p) {
        if (p.at(0) == 0x00) {
            return std::vector<Bytes>{xmtest::powerOnReply(std::string(8, '\0'))};
        }
        return Rig::standardAnswer(p);
    };
    r.load();
    EXPECT_EQ(r.xm->xmID, "        ");
    // Set before the clock moves, so that the 0xB1 reply finds the page current and shows the id
    // on it.
    core::settings().CurrentForm = core::form::kFMXMSettings;
    r.advance(400);
    EXPECT_EQ(r.xm->xmID, "RADIO-ID");
    EXPECT_EQ(page.labels["lblXMID"], "Receiver ID: RADIO-ID");
}

// A settings page that fails while a reply is shown on it.
struct FailingPage : xmtest::RecordingPage {
    // Error 5 supplies the "Invalid procedure call or argument" text looked for in the log.
    void setXMID(const std::string&) override { throw runtime::makeError(5); }
};

TEST(XmControllerMessages, AFaultInHandlingAReplyGoesToTheFatalReportNotToTheAbort) {
    Rig r;
    r.loadRunning();
    FailingPage page;
    core::settings().CurrentForm = core::form::kFMXMSettings;
    // A select has just been asked for when the message arrives, so the last check shows that a
    // fault in the handler does not leave sending blocked.
    r.xm->SetChannel(7);
    r.send(payload({0xB1, 0, 0, 0, 'R', 'A', 'D', 'I', 'O', '-', 'I', 'D'}, 12));
    EXPECT_TRUE(
        has(r.log(),
            "error in frmXMCtl.ProcessMessage()   : Invalid procedure call or argument :  Error number 5"))
        << r.log();
    EXPECT_FALSE(has(r.log(), "unrecoverable serial error")) << r.log();
    EXPECT_EQ(r.folder.messageBox().shown().size(), 1u);
    EXPECT_TRUE(r.xm->state().clearToSend);
}

TEST(XmControllerMessages, SelectFollowsWithInfoAndMonitor) {
    Rig r;
    r.loadRunning();
    r.xm->SetChannel(7);
    EXPECT_TRUE(has(r.log(), "requesting xm channel set 7"));
    r.advance(600);
    EXPECT_EQ(r.xm->xmChannel, 7);
    EXPECT_EQ(r.xm->lastChannel, 7);
    EXPECT_EQ(r.xm->state().monitorChannel, 7);
    // The order is select, monitor, info, with the channel at byte 2, 1 and 2 of the payloads.
    // Other commands may follow within the 600 ms, so the count is a minimum, checked before the
    // indexing.
    ASSERT_GE(r.written.size(), 3u);
    EXPECT_EQ(xmtest::HexDumpOf(r.written[0]), "10 02 07 00 00 01");
    EXPECT_EQ(xmtest::HexDumpOf(r.written[1]), "50 07 01 01 01 01");
    EXPECT_EQ(xmtest::HexDumpOf(r.written[2]), "25 08 07 00");
}

TEST(XmControllerMessages, RefusedSelectFallsBackOnceThenStops) {
    Rig r;
    r.loadRunning();
    int refusals = 0;
    r.answer = [&](const Bytes& p) {
        if (p.at(0) == 0x10) {
            ++refusals;
            // Byte 2 is 1 here, where the standard answer has 0, and that makes it a refusal.
            // Channel 9 is refused, channel 1 is tried once and refused too, and then the
            // controller stops. Without the stop, the 3000 ms below would bring a third select.
            return std::vector<Bytes>{payload({0x90, 0, 1, 0, p.at(2)}, 5)};
        }
        return Rig::standardAnswer(p);
    };
    r.xm->SetChannel(9);
    r.advance(3000);
    EXPECT_EQ(refusals, 2);  // the channel asked for, then channel 1 once
    EXPECT_EQ(xmtest::HexDumpOf(r.written.at(1)), "10 02 01 00 00 01");
    EXPECT_TRUE(has(r.log(), "xm channel select refused again"));
    EXPECT_FALSE(r.xm->state().channelChangePending);
}

TEST(XmControllerMessages, NoSignalKeepsTheChannelForTheFirstSignal) {
    Rig r;
    // Set before loading so that the first signal reply already reports no signal. SetChannel(12)
    // then only stores the channel, and the select goes out when a later poll reports a signal.
    r.answer = [](const Bytes& p) {
        if (p.at(0) == 0x43) {
            return std::vector<Bytes>{xmtest::signalReply(0, 1)};
        }
        return Rig::standardAnswer(p);
    };
    r.loadRunning();
    r.xm->SetChannel(12);
    EXPECT_FALSE(has(r.log(), "requesting xm channel set"));
    r.answer = [](const Bytes& p) { return Rig::standardAnswer(p); };
    r.advance(2500);  // the next signal poll finds the signal
    EXPECT_EQ(r.xm->xmChannel, 12);
    EXPECT_TRUE(has(r.log(), "requesting xm channel set 12"));
}

TEST(XmControllerMessages, ChannelInfo) {
    Rig r;
    r.loadRunning();
    r.xm->SetChannel(20);
    r.advance(600);
    r.calls.clear();
    // The name is trimmed. The artist field holds 16 characters, so "Howard Stern Show" arrives
    // without its last letter and the controller completes it. The player's call lacks "current"
    // although channel 20 is tuned; notifications are what set that.
    r.send(xmtest::channelInfo(20, "  Twenty ", "Jazz", "Howard Stern Sho", "Song"));
    EXPECT_EQ(entry(20).ChanName, "Twenty");
    EXPECT_EQ(entry(20).ChanCategory, "Jazz");
    EXPECT_EQ(entry(20).ChanArtist, "Howard Stern Show");
    EXPECT_EQ(entry(20).ChanTitle, "Song");
    EXPECT_TRUE(entry(20).ChanValid);
    EXPECT_EQ(r.calls, (xmtest::Calls{"UpdateChanInfo 20"}));
    // The same texts again: nothing to update; an empty name keeps the stored one.
    r.calls.clear();
    r.send(xmtest::channelInfo(20, "", "Jazz", "Howard Stern Sho", "Song"));
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(entry(20).ChanName, "Twenty");
    // Channel 1 keeps its category.
    entry(1).ChanCategory = "Preview";
    r.send(xmtest::channelInfo(1, "One", "Other"));
    EXPECT_EQ(entry(1).ChanCategory, "Preview");
    // Gone.
    Bytes gone = payload({0xA5, 0, 9, 20}, 4);
    // Byte 2 is 9, which marks the channel as gone. Four bytes are enough for this form, while
    // other channel info this short is ignored.
    r.send(gone);
    EXPECT_FALSE(entry(20).ChanValid);
    EXPECT_EQ(entry(20).ChanName, "");
    // Only the last call is compared, because the message for channel 1 may have logged one as
    // well.
    EXPECT_EQ(r.calls.back(), "RemoveChannel 20");
    EXPECT_TRUE(has(r.log(), "xm channel 20 has been moved / removed"));
}

TEST(XmControllerMessages, AScanFillsTheTable) {
    Rig r;
    const std::map<int, std::string> lineUp{{1, "Preview"}, {7, "Seven"}, {20, "Twenty"}};
    r.answer = [&](const Bytes& p) {
        if (p.at(0) == 0x25 && p.at(1) == 0x09) {
            // Gives the first channel above the one named in the command: 0 leads to 1, 1 to 7, 7
            // to 20. Above 20 there is none, and the reply for channel 0 ends the scan.
            auto next = lineUp.upper_bound(p.at(2));
            return std::vector<Bytes>{next == lineUp.end()
                                          ? xmtest::channelInfo(0, "")
                                          : xmtest::channelInfo(next->first, next->second, "Cat")};
        }
        return Rig::standardAnswer(p);
    };
    core::settings().showXMTime = true;
    r.loadRunning();
    EXPECT_FALSE(r.xm->hasChannelList);
    r.advance(7000);
    EXPECT_TRUE(has(r.log(), "starting channel scan"));
    EXPECT_TRUE(has(r.log(), "channel scan completed"));
    EXPECT_TRUE(r.xm->hasChannelList);
    EXPECT_FALSE(r.xm->state().scanning);
    EXPECT_EQ(entry(7).ChanName, "Seven");
    EXPECT_EQ(entry(7).ChanCategory, "Cat");
    EXPECT_EQ(entry(20).ChanName, "Twenty");
    EXPECT_TRUE(entry(1).ChanValid);
    std::vector<std::string> scan;
    for (const auto& c : r.commands()) {
        // True only when the dump starts with "25 09", which leaves out the "25 08" requests for a
        // single channel.
        if (c.rfind("25 09", 0) == 0) {
            scan.push_back(c);
        }
    }
    ASSERT_GE(scan.size(), 4u);
    // Each request names the channel found last, 14 being 20 in hex. Later requests, if there are
    // any, are not compared.
    EXPECT_EQ(std::vector<std::string>(scan.begin(), scan.begin() + 4),
              (std::vector<std::string>{"25 09 00 00", "25 09 01 00", "25 09 07 00", "25 09 14 00"}));
}

TEST(XmControllerMessages, SignalLossOnThePlayer) {
    Rig r;
    r.loadRunning();
    r.player.MediaType = shell::mediatype::kXmRadio;
    r.xm->xmArtist = "Artist";
    r.player.artist = "Artist";
    r.calls.clear();
    struct Step {
        uint8_t signal, antenna;
        std::string shown;
    } steps[] = {
        {0, 1, "-No Signal-"},
        {0, 0, "-No Signal-"},
        {1, 1, "Artist"},
        {0, 0, "-Antenna Disconnected-"},
    };
    for (const auto& s : steps) {
        r.send(xmtest::signalReply(s.signal, s.antenna));
        EXPECT_EQ(r.player.artist, s.shown);
    }
    EXPECT_EQ(r.calls, (xmtest::Calls{"MuteLine 2", "artist -No Signal-", "UnMuteLine 2", "artist Artist",
                                      "MuteLine 2", "artist -Antenna Disconnected-"}));
}

TEST(XmControllerMessages, SignalOnTheSettingsPage) {
    Rig r;
    r.loadRunning();
    xmtest::RecordingPage page;
    core::settings().CurrentForm = core::form::kFMXMSettings;
    r.send(xmtest::signalReply(1, 1));
    EXPECT_EQ(page.meter, 100);
    EXPECT_EQ(page.labels["lblXMSigStrength"], "Signal Strength: 100%");
    // Unlike the player's caption, the page's text follows each reply. Antenna 0 reads as
    // disconnected, while 3, like 1, leaves plain loss of signal.
    r.send(xmtest::signalReply(0, 0));
    EXPECT_EQ(page.labels["lblXMSigStrength"], "Antenna Disconnected");
    r.send(xmtest::signalReply(0, 3));
    EXPECT_EQ(page.labels["lblXMSigStrength"], "No Signal");
}

TEST(XmControllerMessages, NotificationsOnlyForTheTunedChannel) {
    Rig r;
    r.loadRunning();
    r.xm->SetChannel(7);
    r.advance(600);
    r.calls.clear();
    // Byte 1 is the channel, the artist takes bytes 3 to 18 and the title 19 to 34. This one is
    // for channel 8 while 7 is tuned, so neither the player nor xmArtist may change.
    Bytes other = payload({0xD3, 8, 1}, 35);
    xmtest::put(other, 3, "Elsewhere");
    r.send(other);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(r.xm->xmArtist, "");
    Bytes ours = payload({0xD3, 7, 1}, 35);
    xmtest::put(ours, 3, "The Opie & Antho");
    xmtest::put(ours, 19, "  Title  ");
    r.send(ours);
    EXPECT_EQ(r.xm->xmArtist, "The Opie & Anthony");
    EXPECT_EQ(r.xm->xmTitle, "Title");
    EXPECT_EQ(entry(7).ChanArtist, "The Opie & Anthony");
    EXPECT_EQ(r.calls, (xmtest::Calls{"UpdateChanInfo 7 current"}));
    Bytes extended = payload({0xD5, 7, 1}, 20);
    xmtest::put(extended, 3, "A longer title");
    r.send(extended);
    EXPECT_EQ(r.xm->xmTitle, "A longer title");
    Bytes station = payload({0xD1, 7, 1}, 19);
    xmtest::put(station, 3, "Station ");
    r.send(station);
    // The station text keeps its trailing space, where artist and title are trimmed.
    EXPECT_EQ(r.xm->xmStation, "Station ");
    r.send(payload({0xA2, 0, 0, 0, 1}, 74));
    // The artist is taken at a fixed width of 32, so a field of zeros replaces the old artist with
    // 32 zero bytes, not with an empty string.
    EXPECT_EQ(r.xm->xmArtist, std::string(32, '\0'));
}

TEST(XmControllerMessages, MonitorRefusalAsksForTheChannelInfo) {
    Rig r;
    r.loadRunning();
    r.answer = [](const Bytes& p) {
        if (p.at(0) == 0x50) {
            // Byte 3, the monitored channel, is 0 instead of 7.
            return std::vector<Bytes>{payload({0xD0, 7, 0, 0}, 4)};
        }
        return Rig::standardAnswer(p);
    };
    r.xm->SetChannel(7);
    r.advance(600);
    EXPECT_EQ(r.xm->state().monitorChannel, 0);
    const auto c = r.commands();
    // Skips the select and the monitor command, so the info request found is one sent after them.
    EXPECT_NE(std::find(c.begin() + 2, c.end(), "25 08 07 00"), c.end());
}

TEST(XmControllerMessages, TrackTimeAndProgress) {
    Rig r;
    r.loadRunning();
    r.xm->SetChannel(7);
    r.advance(600);
    // Byte 6 is the length and byte 8 the time played. Progress then counts with the clock: 5 s
    // more would make 7, but it is held at 4.
    r.send(payload({0xD6, 7, 0, 0, 0, 0, 4, 0, 2}, 9));  // 4 s long, 2 s played
    EXPECT_EQ(r.xm->songDuration, 4);
    EXPECT_EQ(r.xm->songProgress, 2);
    r.advance(5000);
    EXPECT_EQ(r.xm->songProgress, 4);                    // stops at the length
    r.send(payload({0xD6, 8, 0, 0, 0, 0, 9, 0, 1}, 9));  // another channel's
    EXPECT_EQ(r.xm->songDuration, 4);
}

TEST(XmControllerMessages, ShortRepliesAreIgnoredAndLogged) {
    Rig r;
    core::settings().XMDataLogging = true;
    r.loadRunning();
    // Each message ends before a field its handler needs: the signal reply has no antenna at byte
    // 4, and the track time stops before bytes 6 and 8. A short power-on reply must not change
    // powerOn either.
    const struct {
        const char* what;
        Bytes message;
    } cases[] = {
        {"signal", payload({0xC3, 0, 0, 1}, 4)},        {"power-on", payload({0x80, 0, 0}, 5)},
        {"channel info", payload({0xA5, 0, 0, 5}, 20)}, {"artist and title", payload({0xA2, 0, 0, 0, 1}, 10)},
        {"track time", payload({0xD6, 7, 0}, 4)},
    };
    for (const auto& c : cases) {
        r.send(c.message);
        EXPECT_TRUE(has(r.log(), "short reply ignored: " + xmtest::HexDumpOf(c.message))) << c.what;
        EXPECT_TRUE(r.xm->powerOn) << c.what;
    }
}

TEST(XmControllerMessages, AShortSelectReplyEndsTheChangeSoTheNextTuneGoesOut) {
    Rig r;
    r.loadRunning();
    r.answer = [](const Bytes& p) {
        // Three bytes, without the channel at byte 4. If such a reply left the change pending, the
        // tune to 9 below would be held back.
        return p.at(0) == 0x10 ? std::vector<Bytes>{payload({0x90, 0, 0})} : Rig::standardAnswer(p);
    };
    r.xm->SetChannel(7);
    r.advance(300);
    EXPECT_FALSE(r.xm->state().channelChangePending);
    r.answer = [](const Bytes& p) { return Rig::standardAnswer(p); };
    r.xm->SetChannel(9);
    r.advance(600);
    EXPECT_EQ(r.xm->xmChannel, 9);
}

TEST(XmControllerMessages, FrameLoggingOnlyWhenAskedFor) {
    for (const bool logging : {false, true}) {
        // A new Rig for each pass brings its own folder and log. The flag is set before loading so
        // that the start-up signal poll, code 43, is logged or left out as well.
        Rig r;
        core::settings().XMDataLogging = logging;
        r.loadRunning();
        r.send(xmtest::channelInfo(5, "Five"));
        const std::string log = r.log();
        EXPECT_EQ(has(log, "sendbytes: 5A A5 00 01 43 ED ED"), logging);
        EXPECT_EQ(has(log, " ms recv: C3 00 00 01 01"), logging);
        EXPECT_EQ(has(log, "got channel info for ch: 5"), logging);
    }
}

TEST(XmControllerMessages, EveryFrameOfAReadIsTaken) {
    Rig r;
    r.loadRunning();
    const Bytes a = radio::xm::commandFrame(xmtest::channelInfo(5, "Five"));
    const Bytes b = radio::xm::commandFrame(xmtest::channelInfo(6, "Six"));
    // Two stray bytes come before the frames. The reader has to skip them, find the first frame
    // and go on to the second within the same read.
    std::string bytes = "\x13\x37";
    bytes.append(a.begin(), a.end());
    bytes.append(b.begin(), b.end());
    r.sendRaw(bytes);
    EXPECT_EQ(entry(5).ChanName, "Five");
    EXPECT_EQ(entry(6).ChanName, "Six");
}

}  // namespace
