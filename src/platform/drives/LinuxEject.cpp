// Opening an optical drive's tray: the disc is released first, since the
// kernel refuses CDROMEJECT while a mount holds the device.
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/drives/LinuxDrives.h"

namespace drives {

namespace {

// udisks2 names a block device's object by its kernel name, every byte
// other than a letter or digit written as _xx.
std::string udisksObjectPath(const std::string& device) {
    std::string path = "/org/freedesktop/UDisks2/block_devices/";
    for (unsigned char c : std::filesystem::path(device).filename().string()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            path.push_back(char(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "_%02x", c);
            path += hex;
        }
    }
    return path;
}

// The same call `udisksctl unmount` makes; udisks2 decides by polkit, which
// lets the active local session unmount the discs it mounted.
bool unmountThroughUdisks(const std::string& device) {
    sd_bus* bus = nullptr;
    if (int r = sd_bus_open_system(&bus); r < 0) {
        std::fprintf(stderr, "drives: no system bus to release %s: %s\n", device.c_str(), std::strerror(-r));
        return false;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const std::string object = udisksObjectPath(device);
    const int r =
        sd_bus_call_method(bus, "org.freedesktop.UDisks2", object.c_str(),
                           "org.freedesktop.UDisks2.Filesystem", "Unmount", &error, nullptr, "a{sv}", 0);
    if (r < 0) {
        std::fprintf(stderr, "drives: udisks2 did not release %s: %s\n", device.c_str(),
                     error.message != nullptr ? error.message : std::strerror(-r));
    }
    sd_bus_error_free(&error);
    sd_bus_flush_close_unref(bus);
    return r >= 0;
}

}  // namespace

bool LinuxDrives::eject(const std::string& root) {
    const std::string key = rootOf(root);
    const std::vector<DriveInfo> all = list();
    const auto drive =
        std::find_if(all.begin(), all.end(), [&](const DriveInfo& d) { return d.root == key; });
    if (drive == all.end() || drive->type != DriveType::Optical || drive->device.empty()) {
        std::fprintf(stderr, "drives: %s is no optical drive to open\n", key.c_str());
        return false;
    }
    if (mountAt(key).has_value() && !unmountThroughUdisks(drive->device)) {
        return false;
    }
    // Non-blocking, so an empty or open tray does not make open() wait for a medium.
    const int fd = ::open(drive->device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "drives: open %s: %s\n", drive->device.c_str(), std::strerror(errno));
        return false;
    }
    // Returns once the tray is open.
    const bool opened = ::ioctl(fd, CDROMEJECT, 0) == 0;
    if (!opened) {
        std::fprintf(stderr, "drives: CDROMEJECT on %s: %s\n", drive->device.c_str(), std::strerror(errno));
    }
    ::close(fd);
    return opened;
}

}  // namespace drives
