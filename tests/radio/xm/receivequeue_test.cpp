/*
 * Checks how a byte stream from the receiver is cut into messages. Bytes go into a queue in chunks
 * of a chosen size, and frames are taken until none is complete; a result is the payload without
 * sync bytes, length and end bytes. What stays in the queue is compared as well, since an
 * unfinished frame must be kept while noise must go. The size limit and the log lines have tests
 * of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/xm/ReceiveQueue.h"
#include "support/XmSimFrames.h"

namespace {

using radio::xm::Bytes;
using radio::xm::ReceiveQueue;
using testsupport::xmsim::frame;

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Feeds the bytes in chunks of `chunk` (0: all at once) and takes every
// complete frame after each chunk, as the receive event does.
std::vector<Bytes> feed(ReceiveQueue& q, const Bytes& bytes, size_t chunk) {
    std::vector<Bytes> got;
    // With no bytes and chunk 0 the step is 0, but the loop ends at once because i already equals
    // the size.
    const size_t step = chunk == 0 ? bytes.size() : chunk;
    for (size_t i = 0; i < bytes.size(); i += step) {
        const size_t n = std::min(step, bytes.size() - i);
        q.append(std::span<const uint8_t>(bytes.data() + i, n));
        while (auto m = q.takeFrame()) {
            got.push_back(*m);
        }
    }
    return got;
}

struct QueueCase {
    const char* what;
    Bytes bytes;
    size_t chunk;
    std::vector<Bytes> messages;
    // Bytes still queued after the last takeFrame found nothing complete.
    Bytes left;
};

TEST(XmReceiveQueue, CutsFramesOutOfTheStream) {
    const Bytes a = frame({0x81, 0x00, 0x00});
    const Bytes b = frame({0xC3, 0x00, 0x00, 0x01, 0x01});
    // Built by hand because its length field does not match its payload: 0x27 is 39, yet 87 bytes
    // follow. With 4 bytes in front and 2 at the end the frame is 93 bytes long, so the row that
    // cuts it at 92 must wait.
    const Bytes longPayload(87, 0x11);
    const Bytes quirk = cat({Bytes{0x5A, 0xA5, 0x00, 0x27}, longPayload, Bytes{0xED, 0xED}});
    // A last 5A may be the first half of a sync pair, so it is kept, while a 42 cannot be and is
    // dropped. In the last row the length 0x0100 is 256, past the bound, so that sync pair is
    // skipped and the real frame behind it is still found.
    const QueueCase cases[] = {
        {"one byte at a time", a, 1, {{0x81, 0x00, 0x00}}, {}},
        {"two frames in one read", cat({a, b}), 0, {{0x81, 0x00, 0x00}, {0xC3, 0x00, 0x00, 0x01, 0x01}}, {}},
        {"a frame and a half",
         cat({a, Bytes(b.begin(), b.begin() + 5)}),
         0,
         {{0x81, 0x00, 0x00}},
         Bytes(b.begin(), b.begin() + 5)},
        {"length 0 and 1 and 2 are taken too",
         cat({frame({}), frame({0x90}), frame({0x90, 0x01})}),
         0,
         {{}, {0x90}, {0x90, 0x01}},
         {}},
        {"noise before a frame is skipped",
         cat({Bytes{0x00, 0x13, 0x5A, 0x00, 0xA5}, a}),
         0,
         {{0x81, 0x00, 0x00}},
         {}},
        {"noise between frames is skipped",
         cat({a, Bytes{0xFF, 0x5A}, b}),
         3,
         {{0x81, 0x00, 0x00}, {0xC3, 0x00, 0x00, 0x01, 0x01}},
         {}},
        {"a lone sync byte waits", Bytes{0x5A}, 0, {}, {0x5A}},
        {"a lone other byte is dropped", Bytes{0x42}, 0, {}, {}},
        {"length 0x0027 stands for 87", quirk, 0, {longPayload}, {}},
        {"0x0027 waits for all 93 bytes",
         Bytes(quirk.begin(), quirk.begin() + 92),
         0,
         {},
         Bytes(quirk.begin(), quirk.begin() + 92)},
        {"a length past the bound is noise",
         cat({Bytes{0x5A, 0xA5, 0x01, 0x00, 0x00}, a}),
         0,
         {{0x81, 0x00, 0x00}},
         {}},
    };
    for (const auto& c : cases) {
        ReceiveQueue q;
        EXPECT_EQ(feed(q, c.bytes, c.chunk), c.messages) << c.what;
        EXPECT_EQ(q.bytes(), c.left) << c.what;
    }
}

TEST(XmReceiveQueue, NeverHoldsMoreThanItsCapacity) {
    ReceiveQueue q;
    // Any 5A could open a sync pair, but one followed by another 5A does not. After takeFrame only
    // the final byte can still be waiting for its A5.
    Bytes noise(ReceiveQueue::kCapacity * 3, 0x5A);
    q.append(noise);
    EXPECT_LE(q.bytes().size(), ReceiveQueue::kCapacity);
    EXPECT_FALSE(q.takeFrame());
    EXPECT_LE(q.bytes().size(), 1u);
    // Still in step afterwards.
    const Bytes a = frame({0x81, 0x00, 0x00});
    EXPECT_EQ(feed(q, a, 0), (std::vector<Bytes>{{0x81, 0x00, 0x00}}));
}

TEST(XmReceiveQueue, LogsTheCutAndTheSkippedBytes) {
    ReceiveQueue q;
    std::vector<std::string> lines;
    const ReceiveQueue::Log log = [&](const std::string& l) { lines.push_back(l); };
    // The queue starts with 1 + 9 + 7 bytes. The 07 is skipped first, so the "before" dump no
    // longer shows it. The logged size of 6 is one less than the seven bytes in the "after" dump.
    const Bytes two = cat({Bytes{0x07}, frame({0x81, 0x00, 0x00}), frame({0x43})});
    q.append(two);
    ASSERT_TRUE(q.takeFrame(log));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "skipping bad bytes: 07",
                         "truncating inputQueue",
                         "before: 5A A5 00 03 81 00 00 ED ED 5A A5 00 01 43 ED ED",
                         "new queue size: 6",
                         "after: 5A A5 00 01 43 ED ED",
                     }));
    lines.clear();
    ASSERT_TRUE(q.takeFrame(log));
    // The second frame stands at the front and nothing follows it, so there is neither a skip nor
    // a cut to log.
    EXPECT_TRUE(lines.empty());
}

}  // namespace
