/*
 * Runs Navit as a child process and steers it over D-Bus. start writes the configuration, launches
 * the program and waits until its bus name, window and map view are there; the operations that
 * need Navit then go through bus(), which throws once the process is gone. GPS bytes take a path
 * of their own, from the NMEA source to the data handler, and need no running Navit. NavitSystem
 * finds the program and its settings once and hands each navigator a copy. The free functions at
 * the end convert coordinates and read the version text.
 */
#include "platform/nav/NavitNavigator.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/event/EventLoop.h"
#include "platform/extwin/Windows.h"
#include "platform/io/UniqueFd.h"
#include "platform/io/UnixSocket.h"
#include "platform/nav/NavitBus.h"
#include "platform/nav/NavitConfig.h"
#include "platform/runtime/Error.h"

namespace nav {

namespace {

constexpr const char* kWindowTitle = "Navit";

// Navit's tilt when its 3-D view is on.
constexpr int32_t kPitch3d = 20;

[[noreturn]] void notRunning() {
    throw runtime::Error(err::kNotRunning, "Navit is not running", "navit");
}

// What `navit -v` says of itself; empty when it says nothing in time.
std::string navitVersion(const std::filesystem::path& program) {
    using namespace std::chrono;
    // Used twice, for the output and then for the exit, so a program that hangs can cost about 4 s
    // before it is terminated.
    constexpr milliseconds kBound{2000};
    int ends[2];
    // Close-on-exec keeps these ends out of other programs started meanwhile, which would
    // otherwise hold the pipe open.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return {};
    }
    io::UniqueFd reading(ends[0]);
    io::UniqueFd writing(ends[1]);
    int32_t pid = 0;
    try {
        pid = process::start({program, {"-v"}, {}, {}}, writing.get());
    } catch (const runtime::Error&) {
        return {};
    }
    // Our copy of the writing end has to go, or read would never report the end of the output
    // after the program exits.
    writing.reset();
    std::string output;
    const auto end = steady_clock::now() + kBound;
    while (output.find('\n') == std::string::npos) {
        // Counted anew each round, so output arriving in small pieces cannot stretch the bound.
        const auto left = duration_cast<milliseconds>(end - steady_clock::now()).count();
        pollfd ready{reading.get(), POLLIN, 0};
        if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) {
            break;
        }
        char buffer[256];
        const ssize_t n = ::read(reading.get(), buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(n));
    }
    if (!process::waitUntil([pid] { return !process::isRunning(pid); }, kBound)) {
        if (auto navit = process::identityOf(pid)) {
            process::terminate(*navit);
        }
    }
    return navitVersionIn(output);
}

}  // namespace

NavitNavigator::NavitNavigator(event::EventLoop& loop, NavitOptions options)
    : loop_(loop), options_(std::move(options)) {}

// shutDown may throw, and an exception must not leave a destructor.
NavitNavigator::~NavitNavigator() {
    try {
        shutDown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "navit: %s\n", e.what());
    }
}

// The gate for operations that need Navit: it wants a connection, a started process and that
// process still there. It looks at the process each time, so a Navit the user has closed is
// noticed at the next call.
NavitBus& NavitNavigator::bus() {
    if (!bus_ || !navit_ || !process::identityOf(navit_->pid)) {
        notRunning();
    }
    return *bus_;
}

bool NavitNavigator::hasWindow() const {
    auto& windows = extwin::system();
    if (!windows.available()) {
        return true;  // nothing to wait for without a display
    }
    for (extwin::Handle h : windows.topLevelWindows()) {
        // Its map window, not the hidden leader window that comes first.
        if (auto info = windows.info(h);
            info && info->processId == navit_->pid && info->visible && info->title == kWindowTitle) {
            return true;
        }
    }
    return false;
}

bool NavitNavigator::mapReady() {
    // Until its map view is set up Navit answers its tilt with whatever is
    // in memory and drops changes to it.
    try {
        const int32_t pitch = bus_->getInt("pitch");
        // Only a tilt from 0 to 90 degrees is believed. An error counts as not ready yet, so start
        // keeps waiting instead of failing.
        return pitch >= 0 && pitch <= 90;
    } catch (const runtime::Error&) {
        return false;
    }
}

int32_t NavitNavigator::start(int32_t) {
    // The whole identity is compared, not just the number, since the system may have given an
    // ended Navit's pid to another process.
    if (navit_ && process::identityOf(navit_->pid) == navit_) {
        return 0;
    }
    // Ours, else the maps installed beside Navit (its share folder's maps/), when there are any.
    std::filesystem::path maps = options_.maps;
    std::error_code ec;
    if (maps.empty()) {
        // Two steps up from the program: /usr/bin/navit leads to /usr/share/navit/maps.
        maps = options_.program.parent_path().parent_path() / "share" / "navit" / "maps";
        if (!std::filesystem::is_directory(maps, ec)) {
            maps.clear();
        }
    }
    if (!folder_) {
        // A fresh folder of ours for this navigator: one found under a known
        // name may be someone else's, with links planted in it.
        folder_.emplace(options_.runtimeFolder.empty() ? io::runtimeFolder() : options_.runtimeFolder,
                        "navit-");
    }
    const std::filesystem::path& folder = folder_->path();
    // writeNavitConfig refuses an existing file, so a second start would fail without this. On the
    // first start there is nothing to remove, and `ec` keeps that quiet.
    std::filesystem::remove(folder / "navit.xml", ec);  // the one an earlier start wrote
    const auto config = writeNavitConfig(folder, options_.source, maps);
    // Connected before the launch, so a missing session bus throws while there is no process to
    // clean up. The connection is kept for later starts.
    if (!bus_) {
        bus_ = std::make_unique<NavitBus>();
    }
    // Navit keeps its own files (centre, destinations) beside the configuration.
    const int32_t pid = process::start(
        {options_.program, {"-c", config.string()}, folder, {"NAVIT_USER_DATADIR=" + folder.string()}});
    // Empty when the process has ended already; the wait is then skipped and the start fails.
    navit_ = process::identityOf(pid);
    // The wait also stops when the process ends, so a crash at startup does not use up the whole
    // timeout. The loop's pending events are handled meanwhile, which keeps the program's own
    // windows alive.
    const bool up =
        navit_ &&
        process::waitUntil(
            [&] { return !process::isRunning(pid) || (bus_->navitPresent() && hasWindow() && mapReady()); },
            options_.startTimeout, [&] { loop_.pumpPending(); });
    // `up` is also true when the wait stopped because Navit ended, hence the second look.
    if (!up || !process::isRunning(pid)) {
        if (navit_) {
            process::terminate(*navit_);
        }
        // Forgotten, so the next start launches afresh and bus() reports that Navit is not
        // running.
        navit_.reset();
        throw runtime::Error(err::kCallFailed, "Navit did not come up", "navit");
    }
    return 0;
}

int32_t NavitNavigator::showCurrentRoute() {
    bus().call("zoom_to_route");
    return 0;
}

Position NavitNavigator::currentPosition() {
    // The vehicle's position, longitude then latitude.
    std::istringstream text(bus().evaluate("vehicle.position_coord_geo"));
    Position p;
    // Both numbers must be there; a text with none or only one means there is no position to give.
    if (!(text >> p.first >> p.second)) {
        throw runtime::Error(err::kCallFailed, "Navit has no position", "navit");
    }
    return p;
}

// Four of the eight values have a counterpart here; the others keep their 0. An orientation of -1
// is heading up, and any other angle reads as 0.
Settings NavitNavigator::readSettings() {
    auto& b = bus();
    Settings s;
    s.carOrManual = b.getInt("tracking");
    s.autoZoom = b.getInt("autozoom_active");
    s.headingUp = b.getInt("orientation") == -1 ? 1 : 0;
    s.kilometresOrMiles = b.getInt("imperial");
    return s;
}

// The reverse of readSettings for the same four values; the other four are not sent. They go out
// one by one, so when a call throws, those before it have already taken effect.
void NavitNavigator::writeSettings(const Settings& s) {
    auto& b = bus();
    b.setInt("tracking", 'b', s.carOrManual);
    b.setInt("autozoom_active", 'b', s.autoZoom);
    b.setInt("orientation", 'i', s.headingUp != 0 ? -1 : 0);
    b.setInt("imperial", 'i', s.kilometresOrMiles != 0 ? 1 : 0);
}

int32_t NavitNavigator::routeToAddress(const std::string& city, const std::string& street,
                                       const std::string& houseNumber, const std::string&,
                                       const std::string&) {
    auto& b = bus();
    // A saved position without an address (see reverseGeocode) is its coordinates.
    if (const auto at = coordinatesIn(street); at && city.empty()) {
        b.setDestination(navitCoordOf(at->first, at->second), street);
        return result::kOk;
    }
    const std::string list = b.newSearch();
    // Ends the search on every way out, by return or by exception. It is declared after `list`,
    // which it refers to, and so is destroyed before it.
    struct Destroy {
        NavitBus& b;
        const std::string& list;
        ~Destroy() { b.destroySearch(list); }
    } destroy{b, list};
    // A town is searched in the countries selected before it: all of them,
    // since a map may hold towns of any (or, as the demo's, of none).
    b.selectAllCountries(list);
    // Town, then street, then house number, each narrowing the one before.
    std::optional<std::pair<int32_t, NavitCoord>> found;
    const char* const attrs[] = {"town_name", "street_name", "house_number"};
    const std::string* const values[] = {&city, &street, &houseNumber};
    // Stops at the first empty part: a town without a street is routed to as a town, and a house
    // number without a street is not looked at.
    for (std::size_t i = 0; i < 3 && !values[i]->empty(); ++i) {
        if (found) {
            // Narrows to the result of the level before. `found` is still empty in the first
            // round, so i - 1 is never below 0. With town and street given the order is: search
            // town, select it, search street.
            b.select(list, attrs[i - 1], found->first);
        }
        b.search(list, attrs[i], *values[i]);
        found = b.firstResult(list);
        if (!found) {
            return result::kNotRoutable;
        }
    }
    // Reached when the town was empty and the street was no coordinates, so the loop never ran.
    if (!found) {
        return result::kNotRoutable;  // no town
    }
    std::string description = city + ", " + street;
    if (!houseNumber.empty()) {
        description += " " + houseNumber;
    }
    b.setDestination(found->second, description);
    return result::kOk;
}

// A text that does not begin with a number gives 0.
int32_t NavitNavigator::routeStatus() {
    const std::string status = bus().evaluate("route.route_status");
    int32_t value = 0;
    std::istringstream(status) >> value;
    return value;
}

Address NavitNavigator::reverseGeocode(double first, double second) {
    // Called only for its exception when Navit is not running.
    bus();
    Address a;
    // The arguments come in the order of currentPosition, longitude first, while the text begins
    // with the latitude, hence the swap. The city stays empty, which is how routeToAddress
    // recognises such a street as coordinates.
    a.street = coordinatesText(second, first);
    return a;
}

int32_t NavitNavigator::openGpsPort() {
    // Made at the first opening and kept, so the port can be closed and opened again on the same
    // source.
    if (!source_) {
        source_ = makeNmeaSource(options_.source);
    }
    source_->open(loop_, [this](std::string_view bytes) {
        raiseData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    });
    return 0;
}

void NavitNavigator::closeGpsPort() {
    if (source_) {
        source_->close();
    }
}

// The port is closed even when Navit was never started, and a second call finds nothing left to
// do. Folder and connection stay for another start.
void NavitNavigator::shutDown() {
    closeGpsPort();
    if (!navit_) {
        return;
    }
    try {
        // `bus_` is there whenever `navit_` is, because start makes the connection before it
        // launches.
        bus_->call("quit");
    } catch (const runtime::Error&) {
        // It may end before it answers; the identity check below settles it.
    }
    process::terminate(*navit_);
    navit_.reset();
}

int32_t NavitNavigator::readViewState() {
    // Any tilt but 0 counts as the 3-D view, so one changed inside Navit is recognised too.
    return bus().getInt("pitch") != 0 ? 1 : 0;
}

void NavitNavigator::writeViewState(int32_t state) {
    bus().setInt("pitch", 'i', state != 0 ? kPitch3d : 0);
}

void NavitNavigator::cancelRoute() {
    bus().call("clear_destination");
}

// Takes the first match in the order of PATH, as a shell does; an empty result makes runnable()
// false.
std::filesystem::path findNavit() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / "navit";
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return {};
}

NavitSystem::NavitSystem() {
    options_.program = findNavit();
    const char* gps = std::getenv("DRIVOLANTIX_NAV_GPS");
    try {
        // When parsing throws, the assignment does not happen and the default source stays.
        options_.source = parseNmeaSource(gps != nullptr ? gps : "");
    } catch (const runtime::Error& e) {
        std::fprintf(stderr, "nav: %s; gpsd is used\n", e.description().c_str());
    }
    if (const char* maps = std::getenv("DRIVOLANTIX_NAV_MAPS"); maps != nullptr) {
        options_.maps = maps;
    }
}

// The sign becomes a letter: 48.1333 and 11.5666 give "48.13330 N 11.56660 E", and a negative
// latitude gives S. The fifth decimal is about a metre on the ground.
std::string coordinatesText(double latitude, double longitude) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5f %c %.5f %c", std::abs(latitude), latitude < 0 ? 'S' : 'N',
                  std::abs(longitude), longitude < 0 ? 'W' : 'E');
    return text;
}

// The reverse of coordinatesText, and strict, because routeToAddress uses it to tell coordinates
// from street names. %n stores how many characters were read without counting as a field, so
// anything after the last letter makes `used` differ from the length. Numbers must be unsigned in
// effect: the letter alone decides the sign.
std::optional<std::pair<double, double>> coordinatesIn(const std::string& text) {
    double lat = 0, lon = 0;
    char ns = 0, ew = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%lf %c %lf %c%n", &lat, &ns, &lon, &ew, &used) != 4 ||
        static_cast<std::size_t>(used) != text.size() || (ns != 'N' && ns != 'S') ||
        (ew != 'E' && ew != 'W') || lat < 0 || lat > 90 || lon < 0 || lon > 180) {
        return std::nullopt;
    }
    return std::make_pair(ns == 'S' ? -lat : lat, ew == 'W' ? -lon : lon);
}

NavitCoord navitCoordOf(double latitude, double longitude) {
    // Navit's "mg" projection: a sphere of 6371 km, Mercator.
    constexpr double kRadius = 6'371'000.0;
    constexpr double kRadian = M_PI / 180.0;
    NavitCoord c;
    c.projection = 1;
    // One degree of longitude is about 111195 units; 180 degrees give about 20 million, well
    // within int32_t.
    c.x = static_cast<int32_t>(std::lround(longitude * kRadian * kRadius));
    // Mercator stretches northwards: the equator gives 0, and equal steps of latitude grow larger
    // towards the poles.
    c.y = static_cast<int32_t>(std::lround(std::log(std::tan(M_PI / 4 + latitude * kRadian / 2)) * kRadius));
    return c;
}

// Reads the first line only: "navit 0.5.6+git" gives "0.5.6". When the digits and dots run to the
// end, the search finds nothing and substr takes all the rest.
std::string navitVersionIn(std::string_view output) {
    constexpr std::string_view kName = "navit ";
    const std::string_view line = output.substr(0, output.find('\n'));
    if (!line.starts_with(kName)) {
        return {};
    }
    const std::string_view rest = line.substr(kName.size());
    return std::string(rest.substr(0, rest.find_first_not_of("0123456789.")));
}

// Looked at afresh for each question, so a program removed since the search is noticed.
bool NavitSystem::runnable() const {
    return !options_.program.empty() && ::access(options_.program.c_str(), X_OK) == 0;
}

Installation NavitSystem::installation() {
    if (!runnable()) {
        return {};
    }
    // Runs the program at every call, so the answer may take as long as navitVersion's bounds
    // allow. Without a version the text just leaves it out.
    const std::string version = navitVersion(options_.program);
    return {true,
            "2.0 (Navit" + (version.empty() ? "" : " " + version) + " at " + options_.program.string() + ")"};
}

std::string NavitSystem::windowTitle() const {
    return kWindowTitle;
}

std::unique_ptr<Navigator> NavitSystem::create(event::EventLoop& loop) {
    if (!runnable()) {
        throw runtime::makeError(runtime::err::kCannotCreateObject, "navit");
    }
    return std::make_unique<NavitNavigator>(loop, options_);
}

}  // namespace nav
