/*
 * Checks the path of NMEA text from three kinds of source, a gpsd socket, a serial port and a
 * recorded file, to the callback that takes the bytes. A source text is parsed into a choice
 * first, and opening the source ties it to an event loop, which the tests then turn until the
 * bytes are there. The serial case goes through the navigator and a pseudo terminal, the gpsd case
 * through a loopback listener served by the test's own thread, and the file case runs on a manual
 * clock.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/io/UniqueFd.h"
#include "platform/nav/FileNmeaSource.h"
#include "platform/nav/GpsdNmeaSource.h"
#include "platform/nav/NavitNavigator.h"
#include "platform/nav/NmeaSource.h"
#include "platform/runtime/Error.h"
#include "platform/serial/PseudoTerminal.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;
using Kind = nav::NmeaSourceChoice::Kind;

namespace {

// The CR LF belongs to the text, so comparing received bytes with it also shows that line ends
// pass through unchanged.
constexpr const char* kRmc = "$GPRMC,120000,A,4807.038,N,01131.000,E,022.4,084.4,170626,003.1,W*6F\r\n";

}  // namespace

TEST(NmeaSource, SourceTexts) {
    struct Case {
        const char* text;
        nav::NmeaSourceChoice choice;
    };
    // The whole struct is compared, so each expected choice also spells out the fields its text
    // leaves alone: a serial path still carries localhost and 2947, a gpsd address still carries
    // 4800,n,8,1. The empty text and plain "gpsd" both give the default choice.
    const Case cases[] = {
        {"", {}},
        {"gpsd", {}},
        {"gpsd://gps.local", {Kind::Gpsd, "gps.local", "2947", "", "4800,n,8,1"}},
        {"gpsd://127.0.0.1:3000", {Kind::Gpsd, "127.0.0.1", "3000", "", "4800,n,8,1"}},
        {"/dev/ttyUSB0", {Kind::Serial, "localhost", "2947", "/dev/ttyUSB0", "4800,n,8,1"}},
        {"/dev/ttyS1@9600,n,8,1", {Kind::Serial, "localhost", "2947", "/dev/ttyS1", "9600,n,8,1"}},
        {"file:/demo/drive.nmea", {Kind::File, "localhost", "2947", "/demo/drive.nmea", "4800,n,8,1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nav::parseNmeaSource(c.text), c.choice) << c.text;
    }
    for (const char* bad : {"COM1", "gpsd://host:", "ttyUSB0", "file:"}) {
        EXPECT_THROW(nav::parseNmeaSource(bad), runtime::Error) << bad;
    }
}

TEST(NmeaSource, GpsdFilterKeepsNmeaLinesAcrossBatches) {
    nav::GpsdLineFilter filter;
    std::string out;
    // The cuts fall inside "$GPRMC", between CR and LF, and inside a JSON line, so the filter has
    // to carry an unfinished line from one call to the next. Only the joined output is compared;
    // which call hands out a line is left open.
    for (const char* batch :
         {"{\"class\":\"VERSION\"}\n$GPR", "MC,1\r", "\n{\"class\":\"DEV", "ICES\"}\n$GPGGA,2\n"}) {
        out += filter.feed(batch);
    }
    EXPECT_EQ(out, "$GPRMC,1\r\n$GPGGA,2\n");

    // A line without end is dropped whole once it passes the cap; the next line counts again.
    EXPECT_EQ(filter.feed(std::string(nav::GpsdLineFilter::kMaxLine + 10, 'x')), "");
    // "tail" still belongs to the overlong line and goes with it up to the line feed; the sentence
    // after that is the first one kept.
    EXPECT_EQ(filter.feed("tail\n$GPRMC,3\n"), "$GPRMC,3\n");
}

TEST(NmeaSource, SerialPortOnAPseudoTerminalThroughTheNavigatorEvent) {
    serial::PseudoTerminal receiver;
    event::EventLoop loop;
    nav::NavitOptions options;
    options.source = nav::parseNmeaSource(receiver.devicePath() + "@4800,n,8,1");
    nav::NavitNavigator navigator(loop, options);
    std::string received;
    int events = 0;
    navigator.setOnGetDataFromCOMPort([&](int32_t count, const std::vector<uint8_t>& bytes) {
        // The count and the vector's length travel separately to the handler and must agree.
        EXPECT_EQ(static_cast<std::size_t>(count), bytes.size());
        received.append(bytes.begin(), bytes.end());
        ++events;
    });

    navigator.openGpsPort();
    navigator.openGpsPort();  // a second open keeps the one port
    receiver.send(kRmc);
    // A serial line may deliver one sentence in several pieces, so the wait is for the full
    // length, and below at least one event is expected, not exactly one.
    ASSERT_TRUE(loop.waitFor([&] { return received.size() >= std::string(kRmc).size(); }, 2000ms));
    EXPECT_EQ(received, kRmc);
    EXPECT_GE(events, 1);

    navigator.closeGpsPort();
    received.clear();
    receiver.send(kRmc);
    // A condition that stays false makes the loop run for the whole 100 ms, time enough for bytes
    // sent after the close to show up if the port were still read.
    loop.waitFor([] { return false; }, 100ms);
    EXPECT_EQ(received, "");

    // No device there: the open fails and says so.
    nav::NavitOptions missing;
    // Parsing looks only at the text, so a path with no device behind it is accepted here and
    // fails at the open.
    missing.source = nav::parseNmeaSource("/dev/no-such-receiver");
    nav::NavitNavigator lost(loop, missing);
    EXPECT_THROW(lost.openGpsPort(), runtime::Error);
}

TEST(NmeaSource, GpsdWatchOverItsSocket) {
    // A stand-in gpsd on a loopback port.
    io::UniqueFd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // The zeroed address leaves the port at 0, which lets the kernel pick a free one; getsockname
    // reads it back in network byte order, hence the ntohs below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener.get(), 1), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&addr), &len);

    event::EventLoop loop;
    nav::GpsdNmeaSource source("127.0.0.1", std::to_string(ntohs(addr.sin_port)));
    std::string received;
    // The kernel completes the connection from the listen backlog, so connecting and accepting can
    // follow each other in one thread. The loop is not turned before the request has been read, so
    // the request must go out without it.
    source.open(loop, [&](std::string_view b) { received.append(b); });
    io::UniqueFd client(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    ASSERT_TRUE(client);

    // It asks for the NMEA watch.
    std::string request;
    pollfd p{client.get(), POLLIN, 0};
    // TCP may split the request, so reading goes on to its line feed. The two second limit lets a
    // missing request fail the checks below instead of hanging the test.
    while (request.find('\n') == std::string::npos && ::poll(&p, 1, 2000) > 0) {
        char buf[256];
        const ssize_t n = ::read(client.get(), buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        request.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_NE(request.find("?WATCH="), std::string::npos);
    EXPECT_NE(request.find("\"nmea\":true"), std::string::npos);

    // The VERSION line is gpsd's own JSON and must be filtered out, leaving exactly the one
    // sentence.
    const std::string reply = std::string("{\"class\":\"VERSION\",\"release\":\"3.22\"}\n") + kRmc;
    ASSERT_EQ(::write(client.get(), reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
    ASSERT_TRUE(loop.waitFor([&] { return received.size() >= std::string(kRmc).size(); }, 2000ms));
    EXPECT_EQ(received, kRmc);

    // gpsd going away closes the source; nothing is there to connect to later.
    client.reset();
    // The source learns of the closed connection while the loop runs, so its state is polled
    // through the loop.
    EXPECT_TRUE(loop.waitFor([&] { return !source.isOpen(); }, 2000ms));
    listener.reset();
    // With the listener gone the connection is refused, and opening the same source again has to
    // throw.
    EXPECT_THROW(source.open(loop, [](std::string_view) {}), runtime::Error);
}

TEST(NmeaSource, ARecordedDriveIsToldOneFixATick) {
    struct Case {
        const char* why;
        const char* text;
        std::vector<std::string> fixes;
    };
    const Case cases[] = {
        {"a fix is an RMC with what follows it",
         "$GPRMC,1*00\r\n$GPGGA,1*00\r\n$GPRMC,2*00\r\n$GPGGA,2*00\r\n",
         {"$GPRMC,1*00\r\n$GPGGA,1*00\r\n", "$GPRMC,2*00\r\n$GPGGA,2*00\r\n"}},
        {"any talker's RMC; bare line ends get CR LF",
         "$GNRMC,1\n$GPRMC,2",
         {"$GNRMC,1\r\n", "$GPRMC,2\r\n"}},
        {"what comes before the first RMC is a fix of its own",
         "$GPGSV,0\r\n$GPRMC,1\r\n",
         {"$GPGSV,0\r\n", "$GPRMC,1\r\n"}},
        {"lines that are no sentence go", "# drive\r\n\r\n$GPRMC,1\r\nnoise\r\n", {"$GPRMC,1\r\n"}},
        {"nothing", "", {}},
    };
    // A fix runs from one RMC line up to the next. In the first case the GGA after "$GPRMC,1"
    // joins that fix, and "$GPRMC,2" begins the second.
    for (const auto& c : cases) {
        EXPECT_EQ(nav::nmeaFixes(c.text), c.fixes) << c.why;
    }

    testsupport::TempDir dir;
    const auto file = dir.path() / "drive.nmea";
    std::ofstream(file) << "$GPRMC,1\r\n$GPGGA,1\r\n$GPRMC,2\r\n";
    // Time moves only when the test advances it, so the ticks can be counted exactly.
    event::ManualClock clock;
    event::EventLoop loop(clock);
    auto source = nav::makeNmeaSource(nav::parseNmeaSource("file:" + file.string()));
    std::vector<std::string> told;
    source->open(loop, [&](std::string_view b) { told.emplace_back(b); });
    EXPECT_TRUE(told.empty()) << "the first fix a second after the open";
    // Ticks fall at 1, 2 and 3 seconds. The file holds two fixes, so the third tick tells the
    // first one again.
    loop.advance(3000ms);
    EXPECT_EQ(told, (std::vector<std::string>{"$GPRMC,1\r\n$GPGGA,1\r\n", "$GPRMC,2\r\n",
                                              "$GPRMC,1\r\n$GPGGA,1\r\n"}))
        << "from the start again after the last";
    source->close();
    loop.advance(3000ms);
    EXPECT_EQ(told.size(), 3u);

    // A file that can be read but yields no fix must fail at the open just like a missing one, and
    // leave the source closed.
    std::ofstream(dir.path() / "empty.nmea") << "no sentences\n";
    for (const auto& bad : {dir.path() / "missing.nmea", dir.path() / "empty.nmea"}) {
        nav::FileNmeaSource none(bad.string());
        EXPECT_THROW(none.open(loop, [](std::string_view) {}), runtime::Error) << bad;
        EXPECT_FALSE(none.isOpen());
    }
}
