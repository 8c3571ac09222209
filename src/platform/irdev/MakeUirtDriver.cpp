/*
 * Picks the receiver backend at each call: the exact text "simulated" gives the scripted driver,
 * an unset or other value the LIRC one.
 */
#include <cstdlib>
#include <string_view>

#include "platform/irdev/LircUirtDriver.h"
#include "platform/irdev/SimulatedUirtDriver.h"
#include "platform/irdev/UirtDriver.h"

namespace irdev {

std::unique_ptr<UirtDriver> makeUirtDriver() {
    const char* choice = std::getenv("DRIVOLANTIX_UIRT");
    if (choice != nullptr && std::string_view(choice) == "simulated") {
        return std::make_unique<SimulatedUirtDriver>();
    }
    return makeLircUirtDriver();
}

}  // namespace irdev
