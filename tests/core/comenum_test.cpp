/*
 * Checks how the names of serial ports are split into a number and a display name, and how the
 * table of ports is filled from them. A fake port system lists the names a test chooses;
 * EnumComPortsNT reads that list and leaves its results in the shared table behind ComPortNames,
 * indexed by port number.
 */
#include <gtest/gtest.h>

#include "core/comenum.h"
#include "platform/runtime/Error.h"
#include "platform/serial/SerialPort.h"

namespace {

// Ports listed under the names a test gives them.
class NamedPorts final : public serial::PortSystem {
public:
    explicit NamedPorts(std::vector<std::string> names) : names_(std::move(names)) {}
    std::vector<serial::PortDescription> list() override {
        std::vector<serial::PortDescription> out;
        for (const auto& n : names_) {
            // Number and device path are the same for every entry, so the port number can come
            // only from the name.
            out.push_back({0, "/dev/null", n});
        }
        return out;
    }
    std::unique_ptr<serial::Port> open(int, event::EventLoop&) override {
        throw runtime::Error(serial::err::kInvalidPortNumber, "Invalid Port Number");
    }

private:
    std::vector<std::string> names_;
};

}  // namespace

TEST(ParsePortEntry, FriendlyNamesTakenApart) {
    struct Case {
        const char* name;
        int number;  // 0: nothing stored
        const char* display;
    };
    // COM0 and COM17 lie just outside the range 1 to 16 and are refused, like a name with no
    // digits or no brackets.
    const Case cases[] = {
        {"Communications Port (COM1)", 1, "Communications Port"},
        {"USB Serial Port (COM3)", 3, "USB Serial Port"},
        {"  Printer Port  (COM12)", 12, "Printer Port"},
        {"Odd (COM 7)", 7, "Odd"},  // the two characters are " 7", trimmed
        {"Modem (COMX)", 0, ""},
        {"Bluetooth Link (COM17)", 0, ""},
        {"Gadget (COM0)", 0, ""},
        {"No bracket COM5", 0, ""},
        {"Plain (ttyS0)", 0, ""},
    };
    for (const auto& c : cases) {
        auto e = core::ParsePortEntry(c.name);
        if (c.number == 0) {
            EXPECT_FALSE(e) << c.name;
        } else {
            ASSERT_TRUE(e) << c.name;
            EXPECT_EQ(e->number, c.number);
            EXPECT_EQ(e->displayName, c.display);
        }
    }
}

TEST(EnumComPortsNT, SkipsBadDevicesAndGoesOn) {
    NamedPorts ports({"Communications Port (COM1)", "Bluetooth Link (COM17)", "Broken COM5 device",
                      "USB Serial Port (COM3)", "Second Adapter (COM3)", "Modem (COMA)",
                      "Last Port (COM16)"});
    serial::ScopedSystem installed(ports);
    // Old text in all 17 entries, 0 to 16, shows whether the call clears what it doesn't fill.
    core::ComPortNames().assign(17, "stale");
    core::EnumComPortsNT();
    const auto& names = core::ComPortNames();
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names[1], "Communications Port");
    EXPECT_EQ(names[3], "Second Adapter");  // the later of two wins
    EXPECT_EQ(names[16], "Last Port");
    // Entry 5 stays empty because "Broken COM5 device" has no brackets around its port.
    for (size_t i : {0u, 2u, 4u, 5u, 15u}) {
        EXPECT_EQ(names[i], "") << i;
    }
}

TEST(EnumComPortsNT, NoPortsLeavesEveryEntryEmpty) {
    NamedPorts none({});
    serial::ScopedSystem installed(none);
    core::EnumComPortsNT();
    EXPECT_EQ(core::ComPortNames(), std::vector<std::string>(17));
}
