/*
 * Tests how serial ports are found in a sysfs tree and given COM numbers and readable names.
 * FakeTty builds such a tree in a temporary folder, and SysfsPorts is pointed at it through its
 * constructor, so the machine's real ports play no part. Numbers come from assignments, from the
 * fixed scheme by device kind, or from 13 upwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/event/EventLoop.h"
#include "platform/runtime/Error.h"
#include "platform/serial/SysfsPorts.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;
using serial::PortDescription;

namespace {

void writeFile(const fs::path& p, const std::string& text) {
    // ofstream creates no folders, so the parents have to exist first.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// /sys/class/tty as the kernel lays it out, in a folder of the test's own.
struct FakeTty {
    // Must stay above tty and devices: members are initialised in declaration order, and both
    // paths are built from dir.
    testsupport::TempDir dir;
    fs::path tty = dir.path() / "sys/class/tty";
    fs::path devices = dir.path() / "sys/devices";

    FakeTty() {
        fs::create_directories(tty);
        uart("ttyS0", "4");
        uart("ttyS1", "0");                    // no UART there
        fs::create_directories(tty / "tty0");  // a virtual terminal: no device
        // The product file lies two folders above this device folder but one above that of
        // ttyACM0, so the lookup has to climb from where the device link leads.
        usb("ttyUSB0", "usb1/1-1/1-1:1.0/ttyUSB0", "usb1/1-1/product", "FT232R USB UART (rev2)\n");
        usb("ttyACM0", "usb1/1-2/1-2:1.0", "usb1/1-2/product", "GPS receiver\n");
        usb("ttyUSB7", "usb1/1-3/1-3:1.0/ttyUSB7", "", "");
        usb("ttyAMA0", "platform/uart0", "", "");
    }
    void uart(const std::string& name, const std::string& type) {
        fs::create_directories(devices / "serial8250" / name);
        fs::create_directories(tty / name);
        fs::create_directory_symlink(devices / "serial8250" / name, tty / name / "device");
        writeFile(tty / name / "type", type + "\n");
    }
    void usb(const std::string& name, const std::string& devicePath, const std::string& productFile,
             const std::string& product) {
        fs::create_directories(devices / devicePath);
        // An empty path means that the device has no product file, which tests the fallback name.
        if (!productFile.empty()) {
            writeFile(devices / productFile, product);
        }
        fs::create_directories(tty / name);
        fs::create_directory_symlink(devices / devicePath, tty / name / "device");
    }
};

}  // namespace

TEST(SysfsPorts, FixedNumbersByKind) {
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    // Each kind has four numbers: ttyS0 to ttyS3 give 1 to 4, ttyUSB0 to ttyUSB3 give 5 to 8, and
    // ttyACM0 to ttyACM3 give 9 to 12. A higher index has no fixed number, nor has a name without
    // one.
    const Case cases[] = {{"ttyS0", 1},
                          {"ttyS3", 4},
                          {"ttyS4", std::nullopt},
                          {"ttyUSB0", 5},
                          {"ttyUSB3", 8},
                          {"ttyACM0", 9},
                          {"ttyACM3", 12},
                          {"ttyUSB", std::nullopt},
                          {"ttyAMA0", std::nullopt},
                          {"ttyUSB10", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(serial::fixedPortNumber(c.name), c.number) << c.name;
    }
}

TEST(SysfsPorts, ListsPortsWithNumbersAndFriendlyNames) {
    FakeTty fake;
    serial::SysfsPorts ports({fake.tty.string(), "/dev"});
    // ttyS1 and tty0 are missing because they have no hardware behind them. ttyAMA0 and ttyUSB7
    // have no fixed number and get 13 and 14. The parentheses of "(rev2)" are dropped from the
    // product text, leaving the COM number as the one part in parentheses.
    const std::vector<PortDescription> expected{
        {1, "/dev/ttyS0", "Communications Port (COM1)"}, {5, "/dev/ttyUSB0", "FT232R USB UART rev2 (COM5)"},
        {9, "/dev/ttyACM0", "GPS receiver (COM9)"},      {13, "/dev/ttyAMA0", "Serial Port (COM13)"},
        {14, "/dev/ttyUSB7", "USB Serial Port (COM14)"},
    };
    EXPECT_EQ(ports.list(), expected);

    // Assignments win: COM5 names another device, ttyUSB0 is moved to COM3.
    ports.setAssignments({{5, "/dev/rfcomm0"}, {3, "/dev/ttyUSB0"}});
    // rfcomm0 is listed although the fake tree has no such device; the assignment is enough.
    // ttyAMA0 and ttyUSB7 keep 13 and 14, since free lower numbers such as 2 are not handed out.
    const std::vector<PortDescription> assigned{
        {1, "/dev/ttyS0", "Communications Port (COM1)"}, {3, "/dev/ttyUSB0", "FT232R USB UART rev2 (COM3)"},
        {5, "/dev/rfcomm0", "Serial Port (COM5)"},       {9, "/dev/ttyACM0", "GPS receiver (COM9)"},
        {13, "/dev/ttyAMA0", "Serial Port (COM13)"},     {14, "/dev/ttyUSB7", "USB Serial Port (COM14)"},
    };
    EXPECT_EQ(ports.list(), assigned);
}

TEST(SysfsPorts, NoPortsAndUnknownNumbers) {
    testsupport::TempDir empty;
    serial::SysfsPorts ports({empty.path().string(), "/dev"});
    EXPECT_TRUE(ports.list().empty());
    event::EventLoop loop;
    try {
        ports.open(1, loop);
        // FAIL leaves the test at once, and this line is reached just when open returned without
        // throwing.
        FAIL() << "opened a port that does not exist";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), serial::err::kInvalidPortNumber);
    }
}
