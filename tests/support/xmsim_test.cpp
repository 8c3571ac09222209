/*
 * Drives the simulated XM receiver from the program's end of a pseudo-terminal and checks framing,
 * answers, faults, delivery patterns and its listing as a COM port. Small builders make command
 * payloads; the client frames and writes them, then reassembles replies from whatever pieces the
 * reads return. Replies come out strictly in arrival order, so a test has to take the notices one
 * command causes before it asks the next. The simulator has to outlive the client that holds its
 * device open.
 */
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/event/EventLoop.h"
#include "platform/registry/Registry.h"
#include "support/ProgramFolder.h"
#include "support/XmSimulator.h"

using namespace std::chrono_literals;
using testsupport::XmSimulator;
using testsupport::xmsim::Bytes;
using testsupport::xmsim::Frame;

namespace {

// Bare payloads: the header, length and trailer are added when they are sent. The first byte is
// the command code, and the answer's code is that plus 0x80, so 0x43 is answered by 0xC3 and 0x31
// by 0xB1.
const Bytes kPowerOn{0x00, 0x10, 0x10, 0x10, 0x01};
const Bytes kPowerOff{0x01, 0x00};
const Bytes kSignal{0x43};
const Bytes kRadioId{0x31};
Bytes select(int ch) {
    return {0x10, 0x02, uint8_t(ch), 0x00, 0x00, 0x01};
}
// Shares code 0x25 with next(); the second byte, 0x08 here and 0x09 there, tells the two requests
// apart.
Bytes info(int ch) {
    return {0x25, 0x08, uint8_t(ch), 0x00};
}
// Asks for the channel after `ch`, so 0 asks for the first one.
Bytes next(int ch) {
    return {0x25, 0x09, uint8_t(ch), 0x00};
}
// The channel is at byte 1 here, not at byte 2 as in the other channel commands.
Bytes monitor(int ch) {
    return {0x50, uint8_t(ch), 0x01, 0x01, 0x01, 0x01};
}

// Cuts out a fixed-width field with its padding. The payload must reach at least to offset +
// width.
std::string text(const Bytes& p, size_t offset, size_t width) {
    return std::string(p.begin() + long(offset), p.begin() + long(offset + width));
}

// The program's end of the cable, driven by hand.
class Client {
public:
    // Non-blocking, so a read can't hang a test; O_NOCTTY keeps the device from becoming the test
    // process's controlling terminal.
    explicit Client(const std::string& device) : fd_(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        // Raw mode switches off echo, line buffering and CR/LF translation, which would alter
        // binary frames or hold them back.
        termios t{};
        ::tcgetattr(fd_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd_, TCSANOW, &t);
    }
    ~Client() { ::close(fd_); }

    // The default trailer is the one of ordinary commands; pre-init frames pass 0x74 0x0D instead.
    void send(const Bytes& payload, uint8_t t0 = 0xED, uint8_t t1 = 0xED) {
        write(testsupport::xmsim::frame(payload, t0, t1));
    }
    void write(const Bytes& bytes) {
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // What one read returns once bytes are there; empty after `ms` of silence.
    Bytes readOnce(int ms = 2000) {
        pollfd p{fd_, POLLIN, 0};
        Bytes out(4096);
        // A timeout and a failed read both end as an empty result, since a negative count is
        // turned into size 0.
        ssize_t n = ::poll(&p, 1, ms) > 0 ? ::read(fd_, out.data(), out.size()) : 0;
        out.resize(n > 0 ? size_t(n) : 0);
        return out;
    }
    // Hands out a frame already buffered before it reads again, so two frames from one read become
    // two replies. `ms` limits each wait for more bytes, not the whole call: a frame arriving in
    // pieces may take longer.
    std::optional<Frame> reply(int ms = 2000) {
        for (;;) {
            if (auto f = testsupport::xmsim::takeFrame(pending_)) {
                return f;
            }
            Bytes more = readOnce(ms);
            if (more.empty()) {
                return std::nullopt;
            }
            // Counts only non-empty reads made here; bytes fetched through readOnce() directly are
            // neither counted nor buffered.
            ++reads_;
            pending_.insert(pending_.end(), more.begin(), more.end());
        }
    }
    int reads() const { return reads_; }
    const Bytes& pending() const { return pending_; }

private:
    int fd_;
    // Bytes read but not yet returned as a frame: a partial frame, or whole ones behind the last
    // reply.
    Bytes pending_;
    int reads_ = 0;
};

struct Simulated : ::testing::Test {
    // Declared before the client, so it is built first and destroyed last: the device is closed
    // while the simulator still exists.
    XmSimulator sim;
    Client client{sim.devicePath()};

    // Returns the next frame in line, whatever its code, so earlier replies must have been taken.
    // Silence is recorded as a failure and gives an empty Frame, and the test runs on.
    Frame ask(const Bytes& command) {
        client.send(command);
        auto r = client.reply();
        EXPECT_TRUE(r.has_value()) << "no answer to " << int(command[0]);
        return r.value_or(Frame{});
    }
};

}  // namespace

TEST(XmSimFrames, TakesWholeFramesAndSkipsWhatComesBefore) {
    using testsupport::xmsim::takeFrame;
    struct Case {
        const char* what;
        Bytes in;
        std::optional<Bytes> payload;
        Bytes left;
    };
    // A frame is 5A A5, a two-byte length with the high byte first, the payload and two trailer
    // bytes. In "junk first" the lone 5A 00 is skipped as no header. A final 5A is kept because it
    // may begin the next header, and an incomplete frame leaves the buffer as it was.
    const Case cases[] = {
        {"whole", {0x5A, 0xA5, 0, 1, 0x43, 0xED, 0xED}, Bytes{0x43}, {}},
        {"junk first", {0x13, 0x5A, 0x00, 0x5A, 0xA5, 0, 1, 0x31, 0xED, 0xED, 0x5A}, Bytes{0x31}, {0x5A}},
        {"not yet whole", {0x5A, 0xA5, 0, 2, 0x01}, std::nullopt, {0x5A, 0xA5, 0, 2, 0x01}},
        {"only junk", {0x01, 0xA5, 0x5A}, std::nullopt, {0x5A}},
        {"empty payload", {0x5A, 0xA5, 0, 0, 0x74, 0x0D}, Bytes{}, {}},
    };
    for (const auto& c : cases) {
        Bytes buffer = c.in;
        auto f = takeFrame(buffer);
        // Comparing optionals keeps a frame with an empty payload apart from no frame at all.
        EXPECT_EQ(f ? std::optional(f->payload) : std::nullopt, c.payload) << c.what;
        EXPECT_EQ(buffer, c.left) << c.what;
    }
    Bytes framed = testsupport::xmsim::frame({0x74, 0x0B, 0x00}, 0x74, 0x0D);
    EXPECT_EQ(framed, (Bytes{0x5A, 0xA5, 0x00, 0x03, 0x74, 0x0B, 0x00, 0x74, 0x0D}));
}

TEST_F(Simulated, AnswersEveryCommandFromTheLineup) {
    // Sent without waiting for a reply. Had it drawn one, the next ask() would get that instead of
    // 0x80.
    client.send({0x74, 0x00, 0x01}, 0x74, 0x0D);  // pre-init: no answer
    Frame on = ask(kPowerOn);
    EXPECT_EQ(on.code(), 0x80);
    EXPECT_EQ(text(on.payload, 19, 8), "XMSIM001");
    EXPECT_TRUE(sim.poweredOn());

    Frame id = ask(kRadioId);
    EXPECT_EQ(id.code(), 0xB1);
    EXPECT_EQ(text(id.payload, 4, 8), "XMSIM001");

    Frame signal = ask(kSignal);
    EXPECT_EQ(signal.code(), 0xC3);
    // Byte 3 carries the signal and byte 4 the antenna; the fault cases further down set each to
    // 0.
    EXPECT_GE(signal.payload.at(3), 1);
    EXPECT_EQ(signal.payload.at(4), 1);

    Frame chosen = ask(select(12));
    EXPECT_EQ(chosen.code(), 0x90);
    // Byte 2 is 0 when the select succeeded, and byte 4 is the channel now tuned.
    EXPECT_EQ(chosen.payload.at(2), 0);
    EXPECT_EQ(chosen.payload.at(4), 12);

    Frame current = ask(info(12));
    EXPECT_EQ(current.code(), 0xA5);
    EXPECT_EQ(current.payload.at(3), 12);
    // Text fields are 16 bytes, filled up with blanks: "Highway Songs" has 13 characters and gets
    // three. "Long Gravel Road" fills its field exactly.
    EXPECT_EQ(text(current.payload, 6, 16), "Highway Songs   ");
    EXPECT_EQ(text(current.payload, 24, 16), "Country         ");
    EXPECT_EQ(text(current.payload, 41, 16), "Dale Morrow     ");
    EXPECT_EQ(text(current.payload, 57, 16), "Long Gravel Road");

    Frame accepted = ask(monitor(12));
    EXPECT_EQ(accepted.code(), 0xD0);
    EXPECT_EQ(accepted.payload.at(1), 1);
    EXPECT_EQ(accepted.payload.at(3), 12);
    for (uint8_t code = 0xD1; code <= 0xD6; ++code) {
        auto n = client.reply();
        ASSERT_TRUE(n);
        EXPECT_EQ(n->code(), code);
        EXPECT_EQ(n->payload.at(1), 12);
    }
    EXPECT_EQ(sim.monitoredChannel(), 12);

    EXPECT_EQ(ask(kPowerOff).code(), 0x81);
    EXPECT_FALSE(sim.poweredOn());
    EXPECT_FALSE(client.reply(100)) << "nothing unasked";

    // Every command recorded in order, trailers included.
    auto got = sim.commands();
    // Pre-init, power on, radio id, signal, select, info, monitor and power off make eight, which
    // puts the select at index 4.
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0].payload, (Bytes{0x74, 0x00, 0x01}));
    EXPECT_EQ(got[0].trailer, (Bytes{0x74, 0x0D}));
    EXPECT_EQ(got[4].payload, select(12));
    EXPECT_EQ(got[4].trailer, (Bytes{0xED, 0xED}));
    EXPECT_EQ(sim.count(0x25), 1);
}

TEST_F(Simulated, AScanWalksTheLineupAndEndsWithChannelZero) {
    sim.removeChannel(20);
    std::vector<int> seen;
    int gone = 0;
    // Each answer's channel is the start of the next request: 0 gives 1, 1 gives 5, and so on
    // until 47 gives 0.
    for (int ch = 0;;) {
        Frame f = ask(next(ch));
        ASSERT_EQ(f.code(), 0xA5);
        ch = f.payload.at(3);
        if (ch == 0) {
            break;
        }
        seen.push_back(ch);
        // Adds up the channels marked 9. No other combination of this line-up sums to 20, so the
        // total proves that channel 20 alone was marked, though the scan still lists it.
        gone += f.payload.at(2) == 9 ? ch : 0;
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 5, 12, 20, 33, 47}));
    EXPECT_EQ(gone, 20);
    EXPECT_EQ(ask(info(20)).payload.at(2), 9);
    EXPECT_EQ(ask(info(99)).payload.at(2), 9) << "never in the line-up";
    EXPECT_NE(ask(select(20)).payload.at(2), 0);
}

TEST(XmSimulator, ScriptedFaults) {
    struct Case {
        const char* what;
        std::function<void(XmSimulator&)> fault;
        Bytes command;
        std::function<void(const std::optional<Frame>&)> check;
    };
    const Case cases[] = {
        {"silence", [](auto& s) { s.setSilent(true); }, kSignal, [](auto& r) { EXPECT_FALSE(r); }},
        {"no power-off reply", [](auto& s) { s.setUnanswered(0x01, true); }, kPowerOff,
         [](auto& r) { EXPECT_FALSE(r); }},
        {"short replies", [](auto& s) { s.setShortReplies(true); }, info(12),
         [](auto& r) {
             EXPECT_EQ(r->payload, (Bytes{0xA5, 0x01, 0x00}));
         }},
        {"signal loss",
         [](auto& s) {
             s.setSignal({0, 1});
         },
         kSignal,
         [](auto& r) {
             EXPECT_EQ(r->payload.at(3), 0);
             EXPECT_EQ(r->payload.at(4), 1);
         }},
        {"antenna loss",
         [](auto& s) {
             s.setSignal({0, 0});
         },
         kSignal, [](auto& r) { EXPECT_EQ(r->payload.at(4), 0); }},
        {"refused select", [](auto& s) { s.setRefuseSelect(true); }, select(5),
         [](auto& r) {
             EXPECT_NE(r->payload.at(2), 0);
             // This simulator is new and nothing was selected before, so the tuned channel is 0.
             EXPECT_EQ(r->payload.at(4), 0) << "still on what it was";
         }},
        {"all-zero id", [](auto& s) { s.setPowerOnId(Bytes(8, 0)); }, kPowerOn,
         [](auto& r) { EXPECT_EQ(text(r->payload, 19, 8), std::string(8, '\0')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new simulator and client for each case, so no fault carries over into the next.
        XmSimulator sim;
        Client client(sim.devicePath());
        c.fault(sim);
        client.send(c.command);
        // Waits until the command is recorded. Silence after that comes from the fault and not
        // from a command still on its way.
        ASSERT_TRUE(sim.waitForCount(c.command[0], 1, 2s));
        c.check(client.reply(300));
        EXPECT_FALSE(client.reply(50)) << "one answer only";
    }
}

TEST_F(Simulated, GarbageComesBeforeTheAnswerAndTheLineRecovers) {
    sim.setGarbage(true);
    client.send(kSignal);
    Bytes raw;
    // Garbage and answer may come in separate reads, so bytes are gathered until 38 are there.
    // This uses readOnce() because reply() would drop the garbage unseen.
    while (raw.size() < 6 + 32) {
        Bytes more = client.readOnce();
        ASSERT_FALSE(more.empty());
        raw.insert(raw.end(), more.begin(), more.end());
    }
    EXPECT_NE(raw[0], 0x5A);
    auto f = testsupport::xmsim::takeFrame(raw);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->code(), 0xC3);
    sim.setGarbage(false);
    sim.sendRaw({0x5A});
    EXPECT_EQ(client.readOnce(), Bytes{0x5A});
}

TEST_F(Simulated, DeliveryInPiecesAndInPairs) {
    sim.setDelivery(XmSimulator::Delivery::OneByteAtATime);
    EXPECT_EQ(ask(kPowerOn).code(), 0x80);
    EXPECT_GT(client.reads(), 3) << "a 38-byte frame came in a few reads";

    sim.setDelivery(XmSimulator::Delivery::TwoFramesPerWrite);
    ask(select(33));
    // ask() returned the first frame of the pair and left the other in the client's buffer, so the
    // line itself is quiet. The reply(0) below takes it from there without waiting.
    Bytes one = client.readOnce(100);
    EXPECT_TRUE(one.empty()) << "the second frame came with the first";
    auto unasked = client.reply(0);
    ASSERT_TRUE(unasked);
    EXPECT_EQ(unasked->code(), 0xA2);
    EXPECT_EQ(text(unasked->payload, 5, 11), "The Overpas");

    // Stops cleanly in the middle of a slow answer.
    sim.setDelivery(XmSimulator::Delivery::OneByteAtATime);
    // Channel 33 is tuned, so six notices follow the acceptance at a millisecond a byte. Only the
    // first frame is taken, and the fixture is torn down with the rest outstanding.
    client.send(monitor(33));
    ASSERT_TRUE(client.reply());
}

TEST_F(Simulated, ANewSongOnTheMonitoredChannelIsNotified) {
    ask(select(5));
    ask(monitor(5));
    // Takes the six opening notices, 0xD1 to 0xD6, so that the next reply can only come from
    // setSong().
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(client.reply());
    }
    sim.setSong(5, "Dot Lane", "Moonlit");
    auto n = client.reply();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->code(), 0xD3);
    // The artist starts at byte 3 and is 16 wide, which puts the title at 19.
    EXPECT_EQ(text(n->payload, 3, 8), "Dot Lane");
    EXPECT_EQ(text(n->payload, 19, 7), "Moonlit");
    sim.setSong(12, "Elsewhere", "Unheard");
    EXPECT_FALSE(client.reply(100));
    // An accepted monitor has 1 in this byte. Channel 5 is still tuned, so 12 is turned down.
    EXPECT_EQ(ask(monitor(12)).payload.at(1), 12) << "refused: not the tuned channel";
}

TEST(XmSimulatorPort, IsTheProgramsComPortByTheRegistry) {
    testsupport::ProgramFolder folder;
    // Must be in place before assignComPort(), which without a registry argument writes to the
    // program's own registry.
    registry::ScopedSystemFolder systemFolder(folder.path());
    XmSimulator sim;
    sim.assignComPort(7);
    testsupport::ScopedComPorts ports;
    auto listed = serial::system().list();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].number, 7);
    EXPECT_EQ(listed[0].device, sim.devicePath());

    event::EventLoop loop;
    // The port closes at the end of each pass, so the power-off command goes through a second
    // opening of the same device.
    for (const Bytes& command : {kPowerOn, kPowerOff}) {
        // Opened and closed again: the receiver waits out the hang-up.
        auto port = serial::system().open(7, loop);
        Bytes got;
        port->setListener({[&](std::string_view b) { got.insert(got.end(), b.begin(), b.end()); }, nullptr});
        auto f = testsupport::xmsim::frame(command);
        port->write(std::string(f.begin(), f.end()));
        ASSERT_TRUE(loop.waitFor([&] { return testsupport::xmsim::takeFrame(got).has_value(); }, 2s));
    }
    // One of each: reopening neither lost a command nor repeated one.
    EXPECT_EQ(sim.count(0x00), 1);
    EXPECT_EQ(sim.count(0x01), 1);
}
