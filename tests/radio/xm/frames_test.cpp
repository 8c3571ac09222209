/*
 * Pins the exact bytes of the receiver commands and checks the functions that recognise a frame's
 * kind. Builder results are turned into text by HexDump and compared with a literal dump, so a
 * changed byte fails under its row's label. The recognisers are mostly fed frames from the same
 * builders.
 */
#include <gtest/gtest.h>

#include "radio/xm/frames.h"

namespace {

using radio::xm::Bytes;

struct FrameCase {
    const char* what;
    Bytes frame;
    const char* dump;
};

TEST(XmFrames, EveryCommandByteForByte) {
    // The dumps start with 5A A5 and a two-byte length that counts the payload only: power off has
    // 00 02 for 01 00. Pre-init frames end in 74 0D, the others in ED ED.
    const FrameCase cases[] = {
        {"pre-init 1", radio::xm::PreInit1Frame(), "5A A5 00 03 74 00 01 74 0D"},
        {"pre-init 2", radio::xm::PreInit2Frame(), "5A A5 00 04 74 02 01 01 74 0D"},
        {"pre-init 3", radio::xm::PreInit3Frame(), "5A A5 00 03 74 0B 00 74 0D"},
        {"power on", radio::xm::PowerOnFrame(), "5A A5 00 05 00 10 10 10 01 ED ED"},
        {"power off", radio::xm::PowerOffFrame(), "5A A5 00 02 01 00 ED ED"},
        {"select 255", radio::xm::SelectChannelFrame(255), "5A A5 00 06 10 02 FF 00 00 01 ED ED"},
        {"channel info", radio::xm::ChannelInfoFrame(12), "5A A5 00 04 25 08 0C 00 ED ED"},
        {"next channel info", radio::xm::NextChannelInfoFrame(0), "5A A5 00 04 25 09 00 00 ED ED"},
        {"monitor", radio::xm::MonitorChannelFrame(7), "5A A5 00 06 50 07 01 01 01 01 ED ED"},
        {"radio id", radio::xm::RadioIdRequestFrame(), "5A A5 00 01 31 ED ED"},
        {"signal", radio::xm::SignalRequestFrame(), "5A A5 00 01 43 ED ED"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(radio::xm::HexDump(c.frame), c.dump) << c.what;
    }
}

TEST(XmFrames, KindsAreToldByTheirPayload) {
    EXPECT_TRUE(radio::xm::isPowerOffFrame(radio::xm::PowerOffFrame()));
    EXPECT_FALSE(radio::xm::isPowerOffFrame(radio::xm::PowerOnFrame()));
    EXPECT_TRUE(radio::xm::isChannelInfoRequest(radio::xm::ChannelInfoFrame(3)));
    // The two channel requests differ in the second payload byte, 08 against 09, so the first byte
    // alone cannot decide.
    EXPECT_FALSE(radio::xm::isChannelInfoRequest(radio::xm::NextChannelInfoFrame(3)));
    EXPECT_TRUE(radio::xm::isPreInitFrame(radio::xm::PreInit2Frame()));
    // The two sync bytes alone carry no payload that could mark a pre-init frame.
    EXPECT_FALSE(radio::xm::isPreInitFrame(Bytes{0x5A, 0xA5}));
    EXPECT_EQ(radio::xm::HexDump(Bytes{}), "");
}

}  // namespace
