/*
 * Tests the sending side of the controller: one command at a time waits for its reply, and the
 * others stay in a queue until that reply or a timeout. The rig's answer function decides what the
 * receiver replies to each payload, and an empty list means silence. Time moves on with advance,
 * which lets the signal poll, the command interval and the receive timeout take effect. Power-down
 * is the exception to the queue, as it is sent at once, closes the port and saves the channel
 * table.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "XmRig.h"
#include "core/ini.h"

namespace {

using xmtest::Bytes;
using xmtest::Rig;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(XmControllerSend, OneCommandOutstandingQueuedInOrder) {
    Rig r;
    // The long timeout keeps the retry, which clears the queue, away from the 2300 that pass here
    // without a reply.
    r.folder.write("settings.ini", "[xmpcr_tuner]\nport=3\ntimeout=9000\n");
    r.loadRunning();
    std::vector<Bytes> held;
    r.answer = [&](const Bytes& p) {
        held.push_back(p);
        return std::vector<Bytes>{};
    };
    r.xm->SetChannel(7);   // written: outstanding
    r.xm->SetStandbyXM();  // prepended
    r.advance(2300);       // the signal poll, prepended
    ASSERT_EQ(r.xm->outputQueue().size(), 2u);
    // A frame is 5A A5, a length of two bytes, the payload and ED ED. The payload 43 has length 1,
    // and the standby payload below has length 5. The poll stands first because it was prepended
    // last.
    EXPECT_EQ(xmtest::HexDumpOf(r.xm->outputQueue()[0]), "5A A5 00 01 43 ED ED");
    EXPECT_EQ(xmtest::HexDumpOf(r.xm->outputQueue()[1]), "5A A5 00 05 00 10 10 10 01 ED ED");
    EXPECT_EQ(r.written.size(), 1u);
    // Each reply lets the next one go, one timer run later.
    r.answer = [](const Bytes& p) { return Rig::standardAnswer(p); };
    // The reply to the select is sent by hand, with channel 7 in its last byte.
    r.send(xmtest::payload({0x90, 0, 0, 0, 7}, 5));
    r.advance(150);
    EXPECT_EQ(r.written.size(), 2u);
    EXPECT_EQ(xmtest::HexDumpOf(r.written[1]), "50 07 01 01 01 01");  // the select's own follow-up goes first
    r.advance(1000);
    const auto c = r.commands();
    const auto signal = std::find(c.begin(), c.end(), "43");
    const auto standby = std::find(c.begin(), c.end(), "00 10 10 10 01");
    ASSERT_NE(signal, c.end());
    ASSERT_NE(standby, c.end());
    // Both iterators come from the same local copy of the commands, so comparing them gives the
    // order of sending.
    EXPECT_LT(signal, standby);
    EXPECT_TRUE(r.xm->outputQueue().empty());
}

TEST(XmControllerSend, PowerDownGoesOutAtOnceAndSaves) {
    Rig r;
    r.folder.write("settings.ini", "[xmpcr_tuner]\nport=3\ntimeout=9000\ncommandInterval=100\n");
    r.loadRunning();
    // Puts one known channel into the table, so the saved file has exactly one record.
    r.send(xmtest::channelInfo(5, "Five", "Pop"));
    r.answer = [](const Bytes&) { return std::vector<Bytes>{}; };  // not even the power-off reply
    r.xm->SetChannel(7);
    r.xm->SetStandbyXM();
    // Something must be waiting here, or the check for an empty queue after PowerDown would prove
    // nothing.
    ASSERT_FALSE(r.xm->outputQueue().empty());
    r.xm->PowerDown();
    // Written although the select for channel 7 was never answered, so PowerDown does not wait for
    // the outstanding command.
    EXPECT_EQ(xmtest::HexDumpOf(r.written.back()), "01 00");
    EXPECT_TRUE(r.xm->outputQueue().empty());
    EXPECT_FALSE(r.xm->port().PortOpen());
    EXPECT_FALSE(r.xm->powerOn);
    EXPECT_FALSE(r.xm->requestStandby);
    EXPECT_EQ(r.xm->xmChannel, 0);
    const std::string saved = r.folder.read("xm_channels.dat");
    // A record is the channel number as one byte, the name, a zero byte, the category and a line
    // end. "\x05" stands alone because a hex escape would take in the F of "Five", and the zero is
    // added as a char because a literal would end there.
    EXPECT_EQ(saved, std::string("\x05") + "Five" + '\0' + "Pop\r\n");
    const std::string ini = r.folder.file("settings.ini");
    EXPECT_EQ(core::ReadINI(ini, "xmpcr_tuner", "timeout", core::iniText).toString(), "9000");
    EXPECT_EQ(core::ReadINI(ini, "xmpcr_tuner", "commandInterval", core::iniText).toString(), "100");
    // Later calls find a receiver that is off.
    const size_t before = r.written.size();
    r.xm->SetStandbyXM();
    r.xm->SetChannel(3);
    r.advance(5000);
    EXPECT_EQ(r.written.size(), before);
}

TEST(XmControllerSend, TheNextLoadReadsTheSavedTable) {
    Rig r;
    // Channel 13 is the byte 0x0D, which is also a carriage return, so a reader that ended lines
    // at a lone carriage return would lose this record.
    r.folder.write("xm_channels.dat", std::string("\x0D") + "Thirteen" + '\0' + "Talk\r\n");
    r.load();
    EXPECT_TRUE(r.xm->hasChannelList);
    EXPECT_EQ(core::settings().XMChannels.at(13).ChanName, "Thirteen");
    r.xm->PowerDown();
    r.xm->Unload();
    // This record has no zero byte and no category. It is written after PowerDown, which saves the
    // table and would otherwise overwrite it.
    r.folder.write("xm_channels.dat", std::string("\x0D") + "Thirteen\r\n");
    r.xm->Load();
    EXPECT_FALSE(r.xm->hasChannelList);
    // The channel from the first load must be gone too, and a bad file must not keep the receiver
    // from powering on.
    EXPECT_FALSE(core::settings().XMChannels.at(13).ChanValid);
    EXPECT_TRUE(r.xm->powerOn);
}

TEST(XmControllerSend, SilenceRetriesThenAborts) {
    Rig r;
    r.loadRunning();
    r.player.MediaType = shell::mediatype::kXmRadio;
    core::settings().CurrentForm = core::form::kAudioPlayer;
    r.calls.clear();
    r.answer = [](const Bytes&) { return std::vector<Bytes>{}; };
    r.advance(2200);  // the signal poll goes out and is not answered
    r.advance(1200);
    EXPECT_TRUE(has(r.log(), "XM receive timeout - clearing queues and retrying"));
    // The first timeout only sets this flag and leaves the power on. A second one while it is set
    // ends the session.
    EXPECT_TRUE(r.xm->state().retrying);
    EXPECT_TRUE(r.xm->powerOn);
    r.advance(3000);
    EXPECT_TRUE(has(r.log(), "XM receive timeout has occured - aborting"));
    EXPECT_FALSE(r.xm->powerOn);
    EXPECT_FALSE(r.xm->port().PortOpen());
    EXPECT_EQ(r.calls.front(), "doquit");
    // The timer stays off: nothing more is written.
    const size_t before = r.written.size();
    r.advance(10000);
    EXPECT_EQ(r.written.size(), before);
}

TEST(XmControllerSend, ARetryAnsweredCarriesOn) {
    Rig r;
    r.loadRunning();
    r.xm->SetChannel(7);
    r.advance(600);
    int dropped = 0;
    r.answer = [&](const Bytes& p) {
        // The counter only moves for a 43 payload, because the left side is tested first. So just
        // the first signal poll goes unanswered, and the later ones get the standard reply.
        if (p.at(0) == 0x43 && dropped++ == 0) {
            return std::vector<Bytes>{};
        }
        return Rig::standardAnswer(p);
    };
    r.advance(5000);
    EXPECT_TRUE(has(r.log(), "XM receive timeout - clearing queues and retrying"));
    EXPECT_FALSE(has(r.log(), "aborting"));
    EXPECT_FALSE(r.xm->state().retrying);
    EXPECT_TRUE(r.xm->powerOn);
    // The retry clears the queues but must not lose the channel that was tuned before.
    EXPECT_EQ(r.xm->xmChannel, 7);
}

}  // namespace
