/*
 * Tries the finder and the remote on a real kernel input device, which the test creates through
 * uinput. The device must exist before the finder looks through /dev/input, and the remote's
 * descriptor must be open before any key is written, since an event device gives a reader only
 * what happens after it opened. Where uinput cannot be used, the test is skipped.
 */
#include <gtest/gtest.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/irdev/EvdevFinder.h"
#include "platform/irdev/EvdevX10Remote.h"

namespace {

struct EvdevDeleter {
    void operator()(libevdev* d) const noexcept { libevdev_free(d); }
};
// Destroying the uinput handle also removes the device from the kernel, so nothing is left in
// /dev/input.
struct UinputDeleter {
    void operator()(libevdev_uinput* u) const noexcept { libevdev_uinput_destroy(u); }
};

// A kernel input device made for the test, gone at its end.
std::unique_ptr<libevdev_uinput, UinputDeleter> makeRemoteDevice(const char* name) {
    // Only a description to build from: it is freed on return, while the kernel device made from
    // it lives on.
    std::unique_ptr<libevdev, EvdevDeleter> dev(libevdev_new());
    libevdev_set_name(dev.get(), name);
    libevdev_enable_event_type(dev.get(), EV_KEY);
    // The kernel drops events for codes a device has not declared, so each key the test presses
    // has to be enabled here.
    libevdev_enable_event_code(dev.get(), EV_KEY, KEY_PLAY, nullptr);
    libevdev_enable_event_code(dev.get(), EV_KEY, KEY_STOP, nullptr);
    libevdev_uinput* raw = nullptr;
    // The managed mode lets libevdev open /dev/uinput itself and close it again on destroy.
    if (libevdev_uinput_create_from_device(dev.get(), LIBEVDEV_UINPUT_OPEN_MANAGED, &raw) != 0) {
        return nullptr;
    }
    return std::unique_ptr<libevdev_uinput, UinputDeleter>(raw);
}

TEST(EvdevX10Remote, AKernelDeviceNamedX10IsFoundAndItsPressesArrive) {
    if (::access("/dev/uinput", W_OK) != 0) {
        GTEST_SKIP() << "/dev/uinput is not writable here";
    }
    const auto device = makeRemoteDevice("X10 test remote");
    // A writable node is no promise that the kernel will create a device, so this failure skips
    // the test too.
    if (!device) {
        GTEST_SKIP() << "uinput would not make a device";
    }
    io::UniqueFd fd = irdev::openInputDevice("/dev/input", "X10 test remote");
    ASSERT_TRUE(fd) << "the finder passed over " << libevdev_uinput_get_devnode(device.get());

    event::EventLoop loop;
    irdev::EvdevX10Remote remote(loop, std::move(fd));
    std::vector<std::pair<std::string, int32_t>> heard;
    remote.X10Command = [&](const std::string& text, int32_t sequence) {
        heard.emplace_back(text, sequence);
    };

    libevdev_uinput_write_event(device.get(), EV_KEY, KEY_PLAY, 1);
    // The report ends the packet; until it is written, the kernel does not wake readers for the
    // key event before it.
    libevdev_uinput_write_event(device.get(), EV_SYN, SYN_REPORT, 0);
    libevdev_uinput_write_event(device.get(), EV_KEY, KEY_PLAY, 0);
    libevdev_uinput_write_event(device.get(), EV_SYN, SYN_REPORT, 0);
    ASSERT_TRUE(loop.waitFor([&] { return !heard.empty(); }, std::chrono::seconds(5)));
    // The wait ends at the first command. Pumping once more handles what is already waiting, so a
    // release wrongly raised as a command could still show up.
    loop.pumpPending();
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int32_t>>{{"KEY_PLAY", 0}}));
}

}  // namespace
