/*
 * Finds serial ports by scanning the tty class directory, and opens one by looking its number up
 * in a fresh scan. Numbers are given in three passes over one map: the program's assignments, then
 * the fixed numbers of known names, then the free numbers for the rest. A later pass does not take
 * a number an earlier one has used, and the map's order sorts the result by number.
 */
#include "platform/serial/SysfsPorts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/runtime/Error.h"
#include "platform/serial/TermiosPort.h"

namespace serial {

namespace fs = std::filesystem;

namespace {

// One past the last fixed number, since ttyACM3 gets 9 + 3 = 12.
constexpr int kFirstFreeNumber = 13;

// A missing file gives an empty string: friendlyBase() then tries its next path, and a ttyS entry
// without a type stays listed.
std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// A product name as a listed name: no parentheses, which the port number follows.
std::string cleanName(std::string name) {
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '(' || c == ')'; }),
               name.end());
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name;
}

std::string friendlyBase(const fs::path& ttyEntry, const std::string& name) {
    if (name.rfind("ttyS", 0) == 0) {
        return "Communications Port";
    }
    const bool usbSerial = name.rfind("ttyUSB", 0) == 0;
    if (usbSerial || name.rfind("ttyACM", 0) == 0) {
        // ttyUSB's device is the port below the interface; ttyACM's is the interface.
        for (const char* up : {"device/../product", "device/../../product"}) {
            std::string product = cleanName(firstLine(ttyEntry / up));
            if (!product.empty()) {
                return product;
            }
        }
        return usbSerial ? "USB Serial Port" : "USB Serial Device";
    }
    return "Serial Port";
}

}  // namespace

std::optional<int> fixedPortNumber(std::string_view name) {
    struct Band {
        std::string_view prefix;
        int first;
    };
    // For example, ttyUSB1 gives 5 + 1 = 6. Accepting just the digits 0 to 3 keeps the bands
    // apart, as ttyUSB4 would otherwise reach 9, the number of ttyACM0.
    for (const Band b : {Band{"ttyUSB", 5}, Band{"ttyACM", 9}, Band{"ttyS", 1}}) {
        if (name.substr(0, b.prefix.size()) != b.prefix || name.size() == b.prefix.size()) {
            continue;
        }
        std::string_view digits = name.substr(b.prefix.size());
        if (digits.size() != 1 || digits[0] < '0' || digits[0] > '3') {
            return std::nullopt;
        }
        return b.first + (digits[0] - '0');
    }
    return std::nullopt;
}

std::vector<PortDescription> SysfsPorts::list() {
    struct Found {
        std::string name;
        std::string base;
    };
    std::vector<Found> found;
    std::error_code ec;
    // With the error code passed in, a missing directory means no ports found rather than an
    // exception.
    for (const auto& e : fs::directory_iterator(paths_.sysClassTty, ec)) {
        const std::string name = e.path().filename().string();
        std::error_code ec2;
        if (!fs::exists(e.path() / "device", ec2)) {
            continue;  // virtual terminals, pseudo-terminals
        }
        // The kernel keeps placeholder ttyS entries for UARTs it did not find.
        if (name.rfind("ttyS", 0) == 0 && firstLine(e.path() / "type") == "0") {
            continue;
        }
        found.push_back({name, friendlyBase(e.path(), name)});
    }
    // Plain string order, so ttyUSB10 comes before ttyUSB4 when the free numbers are handed out.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.name < b.name; });

    std::map<int, PortDescription> ports;
    std::set<std::string> assignedDevices;
    // Assigned devices are listed whether or not the scan found them. With COM1 assigned to
    // /dev/ttyUSB0, that adapter is listed as COM1 and not as COM5, and ttyS0 finds 1 taken and
    // moves on to the free numbers.
    for (const auto& [n, device] : assigned_) {
        ports[n] = {n, device, "Serial Port"};
        assignedDevices.insert(device);
    }
    std::vector<const Found*> unnumbered;
    for (const auto& f : found) {
        const std::string device = (fs::path(paths_.dev) / f.name).string();
        if (assignedDevices.count(device) != 0) {
            // The search cannot fail, because each path in assignedDevices was entered in ports as
            // well.
            auto at =
                std::find_if(ports.begin(), ports.end(), [&](auto& p) { return p.second.device == device; });
            at->second.friendlyName = f.base;
            continue;
        }
        auto n = fixedPortNumber(f.name);
        if (n && ports.count(*n) == 0) {
            ports[*n] = {*n, device, f.base};
        } else {
            // The pointer stays good because found no longer grows.
            unnumbered.push_back(&f);
        }
    }
    int next = kFirstFreeNumber;
    for (const Found* f : unnumbered) {
        while (ports.count(next) != 0) {
            ++next;
        }
        ports[next] = {next, (fs::path(paths_.dev) / f->name).string(), f->base};
    }
    std::vector<PortDescription> out;
    for (auto& [n, p] : ports) {
        p.friendlyName += " (COM" + std::to_string(n) + ")";
        out.push_back(std::move(p));
    }
    return out;
}

std::unique_ptr<Port> SysfsPorts::open(int number, event::EventLoop& loop) {
    for (const auto& p : list()) {
        if (p.number == number) {
            return std::make_unique<TermiosPort>(p.device, loop);
        }
    }
    throw runtime::Error(err::kInvalidPortNumber, "Invalid Port Number");
}

}  // namespace serial
