#include <gtest/gtest.h>

#include "platform/event/EventLoop.h"
#include "platform/runtime/Error.h"
#include "platform/serial/PseudoTerminal.h"
#include "platform/serial/SysfsPorts.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;

TEST(TermiosPort, BytesBothWaysOverAPseudoTerminal) {
    serial::PseudoTerminal far;
    testsupport::TempDir noTty;
    serial::SysfsPorts ports({noTty.path().string(), "/dev"});
    ports.setAssignments({{3, far.devicePath()}});
    event::EventLoop loop;

    auto port = ports.open(3, loop);
    std::string received;
    int carrierEvents = 0;
    port->setListener({[&](std::string_view b) { received.append(b); }, [&](bool) { ++carrierEvents; }});
    ASSERT_TRUE(port->configure(*serial::parseLineSettings("2400,n,8,1"), serial::Handshake::None));
    EXPECT_FALSE(port->configure({1234, 'n', 8, 10}, serial::Handshake::None));

    // Every byte value, NUL and 0xFF among them, arrives unchanged.
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<char>(i));
    }
    far.send(all);
    EXPECT_TRUE(loop.waitFor([&] { return received.size() >= all.size(); }, 2000ms));
    EXPECT_EQ(received, all);

    ASSERT_TRUE(port->write(std::string("I\0R\xff", 4)));
    EXPECT_EQ(far.receive(), std::string("I\0R\xff", 4));

    // A pseudo-terminal has no modem lines: no carrier, and it never changes.
    port->setDtr(true);
    port->setRts(false);
    EXPECT_FALSE(port->carrierDetect());
    EXPECT_EQ(carrierEvents, 0);

    // Waiting input the device still holds can be dropped.
    port->discardInput();
}
