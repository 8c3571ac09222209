/*
 * Searches a folder for an input device by part of its name and hands the open descriptor to the
 * caller. eventDevices lists the candidates in number order; openInputDevice opens them one after
 * another, asks libevdev for the name and stops at the first match, closing those it passes over.
 */
#include "platform/irdev/EvdevFinder.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace irdev {

namespace {

struct EvdevDeleter {
    void operator()(libevdev* dev) const noexcept { libevdev_free(dev); }
};
using EvdevPtr = std::unique_ptr<libevdev, EvdevDeleter>;

constexpr std::string_view kEventPrefix = "event";

// The event devices in `dir` by their number.
std::vector<std::pair<unsigned, std::filesystem::path>> eventDevices(const std::filesystem::path& dir) {
    std::vector<std::pair<unsigned, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kEventPrefix)) {
            continue;
        }
        const char* first = name.data() + kEventPrefix.size();
        const char* last = name.data() + name.size();
        unsigned number = 0;
        const auto [ptr, err] = std::from_chars(first, last, number);
        // Takes names that are digits to the end: "event7" passes, "event" and "event7x" do not,
        // nor does a number too large for unsigned.
        if (err == std::errc{} && ptr == last && first != last) {
            found.emplace_back(number, it->path());
        }
    }
    // Sorting by number puts event2 before event10, which sorting by name would not.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

io::UniqueFd openInputDevice(const std::filesystem::path& dir, std::string_view nameHolds) {
    for (const auto& [number, path] : eventDevices(dir)) {
        io::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!fd) {
            continue;
        }
        libevdev* raw = nullptr;
        if (libevdev_new_from_fd(fd.get(), &raw) != 0) {
            continue;
        }
        const EvdevPtr dev(raw);
        const char* name = libevdev_get_name(dev.get());
        if (name != nullptr && std::string_view(name).find(nameHolds) != std::string_view::npos) {
            // libevdev_free leaves the descriptor open, so fd can outlive dev.
            return fd;
        }
    }
    return {};
}

}  // namespace irdev
