#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/PrivateFolder.h"
#include "platform/nav/Navigator.h"
#include "platform/nav/NavitBus.h"
#include "platform/nav/NmeaSource.h"
#include "platform/process/Process.h"

namespace nav {

struct NavitOptions {
    std::filesystem::path program;  // the navit executable
    // The folder of ours alone in which a navigator makes Navit's own (for
    // navit.xml and Navit's files); empty: io::runtimeFolder().
    std::filesystem::path runtimeFolder;
    NmeaSourceChoice source;
    // A Navit map file or a folder of maps; empty: those installed beside Navit.
    std::filesystem::path maps;
    std::chrono::milliseconds startTimeout{10'000};
};

// Navit in its own window, driven over the session bus. *start* runs it and
// waits (pumping the loop) until it is on the bus and has a window; *shut
// down* ends it. Navit's binding has no reverse geocoding: the address of a
// position is its coordinates, given as the street, so the driver still
// sees where a saved position lies. Settings without a counterpart read as
// 0 and are not written.
class NavitNavigator final : public Navigator {
public:
    NavitNavigator(event::EventLoop& loop, NavitOptions options);
    ~NavitNavigator() override;

    int32_t start(int32_t mode) override;
    int32_t showCurrentRoute() override;
    Position currentPosition() override;
    Settings readSettings() override;
    void writeSettings(const Settings& settings) override;
    int32_t routeToAddress(const std::string& city, const std::string& street, const std::string& houseNumber,
                           const std::string& fourth, const std::string& fifth) override;
    Address reverseGeocode(double first, double second) override;
    int32_t openGpsPort() override;
    void closeGpsPort() override;
    void shutDown() override;
    int32_t readViewState() override;
    void writeViewState(int32_t state) override;
    void cancelRoute() override;

    // Navit's route: 0 no destination, 1 a destination (and no position),
    // 3 no route found, 5 and 13 being made, 17 and 33 made.
    int32_t routeStatus();

    // The running Navit's process, none before *start* and after *shut down*.
    std::optional<process::Identity> process() const { return navit_; }

private:
    NavitBus& bus();
    bool hasWindow() const;
    bool mapReady();

    event::EventLoop& loop_;
    NavitOptions options_;
    std::unique_ptr<NavitBus> bus_;
    std::optional<process::Identity> navit_;
    std::unique_ptr<NmeaSource> source_;
    // Made on the first start, removed with the navigator once Navit has ended.
    std::optional<io::PrivateFolder> folder_;
};

// The component that runs Navit: installed when the navit program is found.
class NavitSystem final : public NavigatorSystem {
public:
    // Defaults: navit from PATH, Navit's folder in our private runtime
    // folder, the source DRIVOLANTIX_NAV_GPS names (else gpsd here), the
    // maps DRIVOLANTIX_NAV_MAPS names.
    NavitSystem();
    explicit NavitSystem(NavitOptions options) : options_(std::move(options)) {}

    // Navit's version with its program, behind the "2.0" the start-up's
    // check looks for: Navit has no version resource to read.
    Installation installation() override;
    std::unique_ptr<Navigator> create(event::EventLoop& loop) override;
    std::string windowTitle() const override;

    const NavitOptions& options() const noexcept { return options_; }

private:
    bool runnable() const;

    NavitOptions options_;
};

// The navit program on PATH; empty when there is none.
std::filesystem::path findNavit();

// A position as the address's street: "48.12040 N 11.52175 E" for
// latitude 48.1204 and longitude 11.52175.
std::string coordinatesText(double latitude, double longitude);
// The latitude and longitude of such a text; none for any other text.
std::optional<std::pair<double, double>> coordinatesIn(const std::string& text);
// Navit's map coordinate (its Mercator projection) of a position.
NavitCoord navitCoordOf(double latitude, double longitude);

// The version in what `navit -v` writes ("navit 0.5.6+git:..." gives
// "0.5.6"); empty when its first line names none.
std::string navitVersionIn(std::string_view output);

}  // namespace nav
