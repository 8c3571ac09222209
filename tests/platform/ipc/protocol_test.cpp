/*
 * Checks the byte format between clients and an endpoint without opening a socket. Requests and
 * replies are encoded to payloads and decoded again, and damaged payloads must be refused. A frame
 * reader cuts the incoming byte stream back into payloads, and the last test covers how class
 * names become socket file names.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/io/UnixSocket.h"
#include "platform/ipc/Protocol.h"

using io::FrameReader;

TEST(IpcProtocol, RequestsAndRepliesCrossUnchanged) {
    // The cases take the largest serial, negative parameters and text with quotes, a newline and a
    // NUL. The length 20 counts the 19 characters written plus the literal's closing NUL.
    const ipc::Request cases[] = {
        {7, {ipc::kWmUser, 1, 105, {}, false}},
        {0xFFFFFFFFu, {ipc::kWmCommand, -40001, -1, {}, true}},
        {3, {ipc::kWmCopyData, 1, 0, std::string("/music/a \"b\"\n\0c.wav", 20), false}},
    };
    for (const auto& r : cases) {
        auto back = ipc::decodeRequest(ipc::encodeRequest(r));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->serial, r.serial);
        EXPECT_EQ(back->message.msg, r.message.msg);
        EXPECT_EQ(back->message.wParam, r.message.wParam);
        EXPECT_EQ(back->message.lParam, r.message.lParam);
        EXPECT_EQ(back->message.text, r.message.text);
        EXPECT_EQ(back->message.posted, r.message.posted);
    }
    auto reply = ipc::decodeReply(ipc::encodeReply({9, -1}));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->serial, 9u);
    EXPECT_EQ(reply->result, -1);
}

TEST(IpcProtocol, MalformedPayloadsAreRefused) {
    std::string good = ipc::encodeRequest({1, {ipc::kWmUser, 0, 0, {}, false}});
    std::string badKind = good;
    // The first byte holds the kind of request, and 3 is not a known one.
    badKind[0] = 3;
    EXPECT_FALSE(ipc::decodeRequest(good.substr(0, 16)));
    EXPECT_FALSE(ipc::decodeRequest(badKind));
    EXPECT_FALSE(ipc::decodeRequest(good + std::string(ipc::kMaxText + 1, 'x')));
    // Replies have one exact size, eight bytes, so seven and nine are both refused.
    EXPECT_FALSE(ipc::decodeReply("1234567"));
    EXPECT_FALSE(ipc::decodeReply("123456789"));
}

TEST(IpcProtocol, FramesAreCutFromBytesAsTheyArrive) {
    // Four length bytes, lowest first, precede the payload. The explicit sizes keep the NULs in,
    // and the middle frame is valid with an empty payload.
    const std::string frames =
        std::string("\x03\0\0\0abc", 7) + std::string("\0\0\0\0", 4) + std::string("\x02\0\0\0xy", 6);
    // Byte by byte and all at once give the same frames.
    for (size_t chunk : {size_t{1}, frames.size()}) {
        FrameReader reader(16);
        std::vector<std::string> got;
        std::string payload;
        for (size_t i = 0; i < frames.size(); i += chunk) {
            reader.append(std::string_view(frames).substr(i, chunk));
            // One append can complete several frames or none, so the reader is drained after each.
            while (reader.next(payload) == FrameReader::Status::Frame) {
                got.push_back(payload);
            }
        }
        EXPECT_EQ(got, (std::vector<std::string>{"abc", "", "xy"}));
    }
    FrameReader reader(16);
    // Hex 11 is 17, one above the reader's limit of 16, so the length alone is enough to refuse
    // it.
    reader.append(std::string("\x11\0\0\0", 4));
    std::string payload;
    EXPECT_EQ(reader.next(payload), FrameReader::Status::Invalid);
}

TEST(IpcProtocol, SocketNamesKeepOnlyPlainCharacters) {
    // Spaces and slashes turn into their hex codes, so a name with slashes stays a single file
    // name inside the folder.
    EXPECT_EQ(ipc::socketName("Winamp v1.x"), "window-Winamp%20v1.x");
    EXPECT_EQ(ipc::socketName("../a/b"), "window-..%2Fa%2Fb");
}
