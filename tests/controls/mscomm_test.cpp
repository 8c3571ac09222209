/*
 * Drives MSComm against simulated ports, and once over a pseudo-terminal, checking line states,
 * bytes, events and error numbers. Received bytes and carrier changes reach OnComm only when the
 * event loop is pumped, so the tests feed a port first, pump next and then look at the recorded
 * events.
 */
#include <gtest/gtest.h>

#include "controls/mscomm.h"
#include "core/formnames.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Error.h"
#include "platform/serial/PseudoTerminal.h"
#include "platform/serial/SimPorts.h"
#include "platform/serial/SysfsPorts.h"
#include "platform/ui/Form.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;

namespace {

// Declaration order matters: the simulated ports are installed before comm is built and stay
// installed until it is destroyed.
struct Bench {
    testsupport::ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    serial::SimPorts ports;
    serial::ScopedSystem installed{ports};
    controls::MSComm comm{loop};
    std::vector<int16_t> events;

    Bench() {
        ports.addPort(1);
        ports.addPort(2);
        comm.OnComm = [this] { events.push_back(comm.CommEvent()); };
    }
};

// Gives 0 when the body throws nothing; an exception of another type passes through and fails the
// test.
int32_t errorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const runtime::Error& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(MSComm, OpensWithSettingsAndLines) {
    Bench b;
    b.comm.CommPort(2);
    b.comm.Settings("2400,n,8,1");
    b.comm.DTREnable(true);
    b.comm.RTSEnable(true);
    b.comm.PortOpen(true);
    // Kept as a reference, so the checks further down see what later calls do to the port.
    const auto& line = b.ports.state(2);
    EXPECT_TRUE(line.open);
    EXPECT_TRUE(line.dtr);
    EXPECT_TRUE(line.rts);
    EXPECT_EQ(line.settings.baud, 2400);

    b.comm.Output("I");
    b.comm.Output("R");
    const uint8_t frame[] = {0x5A, 0xA5, 0x00, 0x01};
    b.comm.Output(frame);
    // Text and byte output join one stream, where 0x5A is the letter Z; the explicit length 6
    // keeps the zero byte in the expected string.
    EXPECT_EQ(line.written, std::string("IRZ\xA5\0\x01", 6));
    b.comm.DTREnable(false);
    EXPECT_FALSE(line.dtr);

    // While the port is open, neither its number can change nor can it be opened again.
    EXPECT_EQ(errorOf([&] { b.comm.CommPort(1); }), 8005);
    EXPECT_EQ(errorOf([&] { b.comm.PortOpen(true); }), 8005);
    // A rejected string leaves the previous settings in force, while a valid one reaches the open
    // line at once.
    EXPECT_EQ(errorOf([&] { b.comm.Settings("9600,q,8,1"); }), 380);
    EXPECT_EQ(b.comm.Settings(), "2400,n,8,1");
    b.comm.Settings("9600,N,8,1");
    EXPECT_EQ(line.settings.baud, 9600);

    b.comm.PortOpen(false);
    EXPECT_FALSE(b.comm.PortOpen());
    EXPECT_FALSE(line.open);
    b.comm.PortOpen(false);  // closing a closed port is harmless
    EXPECT_EQ(errorOf([&] { b.comm.Input(); }), 8012);
    EXPECT_EQ(errorOf([&] { b.comm.Output("x"); }), 8012);
    EXPECT_EQ(errorOf([&] { (void)b.comm.CDHolding(); }), 8012);
}

TEST(MSComm, ReceiveThresholdAndCarrierEvents) {
    Bench b;
    // With a threshold of 6, the first three bytes only wait in the buffer; the next three
    // complete it and raise a single event.
    b.comm.RThreshold(6);
    b.comm.PortOpen(true);

    b.ports.receive(1, "abc");
    b.loop.pumpPending();
    EXPECT_TRUE(b.events.empty());
    EXPECT_EQ(b.comm.InBufferCount(), 3);
    b.ports.receive(1, "def");
    EXPECT_TRUE(b.events.empty());  // delivered on the loop, not inside the device
    b.loop.pumpPending();
    EXPECT_EQ(b.events, (std::vector<int16_t>{controls::comEvReceive}));

    // Reading until the count is 0 ends.
    std::string got;
    while (b.comm.InBufferCount() > 0) {
        got += b.comm.Input();
    }
    EXPECT_EQ(got, "abcdef");

    // A carrier change raises OnComm whatever the threshold.
    b.events.clear();
    // A threshold of 0 turns receive events off, so the two bytes add nothing to the list and only
    // the carrier change shows.
    b.comm.RThreshold(0);
    b.ports.receive(1, "zz");
    b.ports.setCarrier(1, true);
    b.loop.pumpPending();
    EXPECT_EQ(b.events, (std::vector<int16_t>{controls::comEvCD}));
    EXPECT_TRUE(b.comm.CDHolding());
    b.ports.setCarrier(1, false);
    b.loop.pumpPending();
    EXPECT_EQ(b.events.back(), controls::comEvCD);
    EXPECT_FALSE(b.comm.CDHolding());

    // Setting the count to 0 drops the unread bytes, and the port sees exactly one discard.
    b.comm.InBufferCount(0);
    EXPECT_EQ(b.comm.InBufferCount(), 0);
    EXPECT_EQ(b.ports.state(1).discards, 1);
}

TEST(MSComm, AFailingHandlerIsLoggedAndTheLoopGoesOn) {
    Bench b;
    b.comm.RThreshold(1);
    // Error 13 must not escape pumpPending; its text, Type mismatch, ends up in the log.
    b.comm.OnComm = [] { throw runtime::makeError(13); };
    b.comm.PortOpen(true);
    b.ports.receive(1, "x");
    b.loop.pumpPending();
    EXPECT_NE(b.folder.read("debug.log").find("An error occured in MSComm.OnComm   : Type mismatch"),
              std::string::npos);
}

TEST(MSComm, APortThatCannotBeOpened) {
    Bench b;
    ui::Form start(core::form::kStartUp);
    start.Load();
    // Port 9 was never added, which gives 8002; port 2 exists but is busy, which gives 8005.
    b.comm.CommPort(9);
    EXPECT_EQ(errorOf([&] { b.comm.PortOpen(true); }), 8002);
    b.ports.state(2).busy = true;
    b.comm.CommPort(2);
    EXPECT_EQ(errorOf([&] { b.comm.PortOpen(true); }), 8005);

    // Where only the port is wanted, the failure is logged and the program runs on.
    b.comm.CommPort(9);
    EXPECT_FALSE(controls::OpenPortOrLog(b.comm, "An error occured in astart.initAccSense()  "));
    EXPECT_NE(
        b.folder.read("debug.log")
            .find("An error occured in astart.initAccSense()    : Invalid Port Number :  Error number 8002"),
        std::string::npos);
    // Besides returning false, the failure shows no message box and leaves the start form loaded.
    EXPECT_TRUE(b.folder.messageBox().shown().empty());
    EXPECT_TRUE(start.loaded());
    b.comm.CommPort(1);
    EXPECT_TRUE(controls::OpenPortOrLog(b.comm, "unused "));
}

TEST(MSComm, BytesOverAPseudoTerminal) {
    testsupport::ProgramFolder folder;
    serial::PseudoTerminal far;
    testsupport::TempDir noTty;
    serial::SysfsPorts ports({noTty.path().string(), "/dev"});
    // Port 4 is mapped to the pseudo-terminal's device path, so the test needs no serial hardware.
    ports.setAssignments({{4, far.devicePath()}});
    serial::ScopedSystem installed(ports);
    event::EventLoop loop;
    controls::MSComm comm(loop);
    int onComm = 0;
    comm.OnComm = [&] { ++onComm; };
    comm.CommPort(4);
    comm.Settings("9600,N,8,1");
    comm.RThreshold(1);
    comm.InputMode(1);
    comm.PortOpen(true);

    far.send(std::string("\xA5\x5A\x00\x10", 4));
    // This loop has no manual clock, so the wait is in real time, up to two seconds. The four
    // bytes may arrive in pieces, hence at least one event rather than an exact count.
    ASSERT_TRUE(loop.waitFor([&] { return comm.InBufferCount() >= 4; }, 2000ms));
    EXPECT_GE(onComm, 1);
    EXPECT_EQ(comm.InputBytes(), (std::vector<uint8_t>{0xA5, 0x5A, 0x00, 0x10}));
    comm.Output("I");
    EXPECT_EQ(far.receive(), "I");
    // Asking for the carrier here must answer false, not raise an error.
    EXPECT_FALSE(comm.CDHolding());
    comm.PortOpen(false);
}
