#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/extwin/Windows.h"
#include "platform/nav/Navigator.h"

namespace extwin {
class SimWindows;
}

namespace nav {

// What a simulated navigator answers. Operations go by their names in the
// interface ("start", "routeToAddress", ...).
struct SimScript {
    std::map<std::string, int32_t> codes;  // returned codes; 0 when not given
    std::set<std::string> failing;         // operations that throw
    Position position;
    Settings settings;
    int32_t viewState = 0;
    Address address;
    // Where *route to address* finds a route: city and street, in any
    // letter case, any house number; elsewhere it answers -4. Empty: a
    // route everywhere.
    std::vector<Address> places;

    // The receiver's bytes while the GPS port is open: `batches` sizes in
    // turn (all the rest at once when empty), one batch every `intervalMs`;
    // with `repeat` the stream starts over at its end.
    std::string nmea;
    std::vector<std::size_t> batches;
    int intervalMs = 100;
    bool repeat = false;

    // A top-level window titled "Destinator" from *start* to *shut down*, in
    // the component's simulated window table, else in the program's window
    // system when that is a simulated one.
    bool window = false;
    extwin::Handle windowHandle = 0x0de57000;
};

// The simulated navigation component: navigators play the script and
// record every call ("start 4", "routeToAddress Springfield|Elm St|12||").
class SimNavigation final : public NavigatorSystem {
public:
    SimScript script;
    std::vector<std::string> calls;
    Installation installed{true, "2.0 (simulated navigator)"};
    extwin::SimWindows* windows = nullptr;
    int created = 0;
    bool refuseCreate = false;

    Installation installation() override { return installed; }
    std::unique_ptr<Navigator> create(event::EventLoop& loop) override;
    std::string windowTitle() const override { return "Destinator"; }
};

// DRIVOLANTIX_NAV=simulated: a simulated component whose receiver repeats
// a short drive, which knows the address where the drive starts and routes
// to a few streets of its town; nullptr otherwise.
std::unique_ptr<SimNavigation> simulatedNavigationFromEnvironment();

}  // namespace nav
