/*
 * Passes GPS bytes on to the handler, keeping its exceptions from the caller, and picks the
 * program's navigation component.
 */
#include "platform/nav/Navigator.h"

#include <cstdio>
#include <exception>

#include "platform/nav/NavitNavigator.h"

namespace nav {

void Navigator::raiseData(const std::vector<uint8_t>& bytes) noexcept {
    if (!onData_ || bytes.empty()) {
        return;
    }
    try {
        onData_(static_cast<int32_t>(bytes.size()), bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nav: the GPS data handler failed: %s\n", e.what());
    }
}

NavigatorSystem& system() {
    if (NavigatorSystem* installed = runtime::Installed<NavigatorSystem>::get()) {
        return *installed;
    }
    // Built at the first call that finds nothing installed, so an installed component spares the
    // search for Navit.
    static NavitSystem navit;
    return navit;
}

void setSystem(NavigatorSystem* system) {
    runtime::Installed<NavigatorSystem>::set(system);
}

}  // namespace nav
