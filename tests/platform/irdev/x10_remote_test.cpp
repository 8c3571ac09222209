/*
 * Covers the way from raw input_event bytes to X10Command calls, with a pipe in place of a device.
 * The test writes records into the pipe, the remote reads them when the event loop is pumped, a
 * splitter cuts the bytes into whole records, and key presses and repeats are raised as a name and
 * a sequence number. Nothing is heard until pumpPending() runs. The splitter, the device finder
 * and the simulated remote are also tested by themselves.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/irdev/EvdevFinder.h"
#include "platform/irdev/EvdevRecords.h"
#include "platform/irdev/EvdevX10Remote.h"
#include "platform/irdev/X10Remote.h"
#include "support/ProgramFolder.h"

namespace {

using Command = std::pair<std::string, int32_t>;

// Gives the record as the bytes a read from an event device would give, in this machine's own
// struct layout. The timestamp stays zero.
std::vector<uint8_t> record(uint16_t type, uint16_t code, int32_t value) {
    input_event ev{};
    ev.type = type;
    ev.code = code;
    ev.value = value;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&ev);
    return {bytes, bytes + sizeof ev};
}

// A remote read from a pipe the test writes records into.
struct PipeRemote {
    PipeRemote() {
        int fds[2];
        // Non-blocking, so a read from the drained pipe returns at once instead of halting the
        // loop and the test with it.
        EXPECT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
        // The remote owns the read end and the test the write end. While writer stays open, an
        // empty pipe means "nothing yet" and not the end of the file.
        writer = io::UniqueFd(fds[1]);
        remote = std::make_unique<irdev::EvdevX10Remote>(loop, io::UniqueFd(fds[0]));
        remote->X10Command = [this](const std::string& text, int32_t sequence) {
            heard.emplace_back(text, sequence);
        };
    }
    void write(const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(::write(writer.get(), bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // The loop uses the clock and the remote uses the loop, so they are declared in that order and
    // destroyed in reverse.
    event::ManualClock clock;
    event::EventLoop loop{clock};
    io::UniqueFd writer;
    std::unique_ptr<irdev::EvdevX10Remote> remote;
    std::vector<Command> heard;
};

// Puts the records into one buffer, so a single write leaves several of them waiting at once.
std::vector<uint8_t> joined(const std::vector<std::vector<uint8_t>>& records) {
    std::vector<uint8_t> all;
    for (const auto& r : records) {
        all.insert(all.end(), r.begin(), r.end());
    }
    return all;
}

TEST(EvdevX10Remote, KeyPressesAndRepeatsBecomeCommandsAndTheRestIsIgnored) {
    constexpr uint16_t kUnnamedKey = 84;
    PipeRemote p;
    p.write(joined({
        record(EV_MSC, MSC_SCAN, 0x1234),
        record(EV_KEY, KEY_PLAY, 1),
        record(EV_SYN, SYN_REPORT, 0),
        record(EV_KEY, KEY_PLAY, 2),
        record(EV_KEY, KEY_PLAY, 2),
        record(EV_KEY, KEY_PLAY, 0),
        record(EV_REL, REL_X, 1),
        record(EV_KEY, KEY_VOLUMEUP, 1),
        record(EV_KEY, kUnnamedKey, 1),
        record(EV_KEY, BTN_LEFT, 1),
    }));
    EXPECT_TRUE(p.heard.empty()) << "nothing is raised before the loop runs";
    p.loop.pumpPending();
    // Ten records give six commands. A press (value 1) is raised with sequence 0 and a repeat
    // (value 2) with 2; the release and the three records of other types give nothing. A code
    // without a name is spelled with its number, here KEY_84.
    const std::vector<Command> expected = {
        {"KEY_PLAY", 0},     {"KEY_PLAY", 2}, {"KEY_PLAY", 2},
        {"KEY_VOLUMEUP", 0}, {"KEY_84", 0},   {"BTN_LEFT", 0},
    };
    EXPECT_EQ(p.heard, expected);
    EXPECT_TRUE(p.remote->reading());
}

TEST(EvdevX10Remote, ARecordSplitOverWritesIsRaisedWhenItsLastByteArrives) {
    PipeRemote p;
    const auto bytes = joined({record(EV_KEY, KEY_STOP, 1), record(EV_KEY, KEY_NEXT, 1)});
    // With records of 24 bytes the writes end at 1, 29 and 48. After 29 bytes the first record is
    // whole and five bytes of the second must be kept for the next read.
    const std::size_t cuts[] = {1, irdev::EvdevRecordSplitter::recordSize() + 5, bytes.size()};
    const std::vector<std::vector<Command>> heardAfter = {
        {},
        {{"KEY_STOP", 0}},
        {{"KEY_STOP", 0}, {"KEY_NEXT", 0}},
    };
    std::size_t from = 0;
    for (std::size_t i = 0; i < std::size(cuts); ++i) {
        // Each write starts where the last one ended, so every byte is sent exactly once.
        p.write({bytes.begin() + std::ptrdiff_t(from), bytes.begin() + std::ptrdiff_t(cuts[i])});
        from = cuts[i];
        p.loop.pumpPending();
        EXPECT_EQ(p.heard, heardAfter[i]) << "after the write up to byte " << cuts[i];
    }
}

TEST(EvdevX10Remote, StopsReadingQuietlyWhenTheDeviceGoesAway) {
    PipeRemote p;
    p.write(record(EV_KEY, KEY_PLAY, 1));
    // Closing the write end does not discard what is in the pipe: the remote first reads the
    // waiting record and only then meets the end of the file.
    p.writer.reset();
    p.loop.pumpPending();
    EXPECT_EQ(p.heard, (std::vector<Command>{{"KEY_PLAY", 0}}));
    EXPECT_FALSE(p.remote->reading());
    p.loop.pumpPending();  // no busy watch on a closed pipe
}

TEST(EvdevX10Remote, AHandlerMayReleaseTheRemoteWhileRecordsAreWaiting) {
    PipeRemote p;
    p.remote->X10Command = [&p](const std::string& text, int32_t sequence) {
        p.heard.emplace_back(text, sequence);
        // This destroys the remote in the middle of its own call to the handler. It has to be the
        // last statement, as the handler's captures may go with the remote, and the waiting
        // KEY_STOP must not be raised afterwards.
        p.remote.reset();
    };
    p.write(joined({record(EV_KEY, KEY_PLAY, 1), record(EV_KEY, KEY_STOP, 1)}));
    p.loop.pumpPending();
    EXPECT_EQ(p.heard, (std::vector<Command>{{"KEY_PLAY", 0}}));
}

TEST(EvdevRecordSplitter, GivesEveryWholeRecordOnceWhateverTheChunking) {
    const auto bytes = joined({record(EV_KEY, 1, 1), record(EV_SYN, 0, 0), record(EV_KEY, 2, 2)});
    // Seven does not divide the record size, so chunks straddle the record borders: 72 bytes go in
    // as ten chunks of 7 and one of 2.
    for (std::size_t chunk :
         {std::size_t(1), std::size_t(7), irdev::EvdevRecordSplitter::recordSize(), bytes.size()}) {
        irdev::EvdevRecordSplitter splitter;
        std::vector<uint16_t> codes;
        for (std::size_t at = 0; at < bytes.size(); at += chunk) {
            const std::size_t n = std::min(chunk, bytes.size() - at);
            for (const auto& r : splitter.feed(std::span(bytes.data() + at, n))) {
                codes.push_back(r.code);
            }
        }
        EXPECT_EQ(codes, (std::vector<uint16_t>{1, 0, 2})) << "chunk " << chunk;
        // The input ends on a record border, so no bytes may be left over.
        EXPECT_EQ(splitter.pending(), 0u);
    }
}

TEST(EvdevFinder, PassesOverWhatIsNoFittingInputDevice) {
    testsupport::TempDir dir;
    EXPECT_FALSE(irdev::openInputDevice(dir.path(), "X10")) << "empty folder";
    // The names alone look right for event devices, but a plain file and a folder cannot answer as
    // one and must be skipped without an error.
    std::ofstream(dir.path() / "event0") << "not a device";
    std::filesystem::create_directory(dir.path() / "event1");
    std::ofstream(dir.path() / "mouse0") << "";
    EXPECT_FALSE(irdev::openInputDevice(dir.path(), "X10"));
    // A folder that does not exist gives an empty result as well, not an exception.
    EXPECT_FALSE(irdev::openInputDevice(dir.path() / "missing", "X10"));
}

TEST(X10Remote, TheSimulatedRemoteIsChosenByTheEnvironmentAndRaisesWhatTheTestSays) {
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ::setenv("DRIVOLANTIX_X10", "simulated", 1);
    auto remote = irdev::createX10Remote(loop);
    ::unsetenv("DRIVOLANTIX_X10");
    auto* sim = dynamic_cast<irdev::SimulatedX10Remote*>(remote.get());
    // A fatal check, because sim is dereferenced from here on.
    ASSERT_NE(sim, nullptr);
    sim->raise("PLAY", 0);  // no handler yet
    std::vector<Command> heard;
    sim->X10Command = [&](const std::string& text, int32_t sequence) { heard.emplace_back(text, sequence); };
    sim->raise("KEY_PLAY", 1);
    // The raise made before a handler was set is lost, not delivered late.
    EXPECT_EQ(heard, (std::vector<Command>{{"KEY_PLAY", 1}}));
}

}  // namespace
