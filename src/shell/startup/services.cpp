/*
 * Chooses the backends for the run and installs them as the process-wide services. The constructor
 * picks real or simulated ones from the environment and hands raw pointers to each subsystem,
 * while the object keeps ownership. The destructor withdraws those pointers before its members are
 * freed, so the object must outlive their use.
 */
#include "shell/startup/services.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/debuglog.h"
#include "platform/drives/SimDrives.h"
#include "platform/event/SignalWatch.h"
#include "platform/media/SimMedia.h"
#include "platform/mixer/SimMixer.h"
#include "platform/nav/SimNavigator.h"
#include "platform/power/LogindPower.h"
#include "platform/power/SimPower.h"
#include "platform/registry/Registry.h"
#include "platform/serial/SysfsPorts.h"
#include "platform/tuner/SimTuner.h"

namespace shell {

// Without the key the map is empty. Values that are missing, not text or empty are skipped, so
// each entry has a device: "COM3" holding "/dev/ttyUSB0" becomes out[3].
std::map<int, std::string> ReadComPortAssignments() {
    std::map<int, std::string> out;
    auto& reg = registry::systemRegistry();
    if (!reg.keyExists(registry::Root::LocalMachine, kComPortsKey)) {
        return out;
    }
    for (int n = 1; n <= 32; ++n) {
        auto v = reg.getValue(registry::Root::LocalMachine, kComPortsKey, "COM" + std::to_string(n));
        if (v) {
            if (auto device = v->asText(); device && !device->empty()) {
                out[n] = *device;
            }
        }
    }
    return out;
}

namespace {

// Only the exact lower-case word counts; an unset variable or another value such as "1" gives
// false.
bool simulated(const char* variable) {
    const char* choice = std::getenv(variable);
    return choice != nullptr && std::string_view(choice) == "simulated";
}

void logSimulatedAction(const std::string& action) {
    const std::string line = "Simulated power: " + action + " (the machine stays on)";
    std::fprintf(stderr, "drivolantix: %s\n", line.c_str());
    core::WriteDebugLog(line);
}

}  // namespace

SystemServices::SystemServices(event::EventLoop& loop) : ports_(std::make_unique<serial::SysfsPorts>()) {
    if (simulated("DRIVOLANTIX_POWER")) {
        simulatedPower_ = std::make_unique<power::SimPower>(loop);
        simulatedPower_->onAction = logSimulatedAction;
        // If the signal cannot be watched, simulated power still runs, only without SIGTERM as its
        // shutdown notice. The handler's raw pointer stays valid because simulatedTermination_ is
        // declared after simulatedPower_ and so is destroyed first.
        try {
            simulatedTermination_ = std::make_unique<event::SignalWatch>(
                loop, SIGTERM, [sim = simulatedPower_.get()] { sim->inject(power::Notice::Shutdown); });
        } catch (const std::exception& e) {
            std::fprintf(stderr, "power: SIGTERM is not watched: %s\n", e.what());
        }
        power::setService(simulatedPower_.get());
    } else {
        power_ = std::make_unique<power::LogindPower>();
        power_->watch(loop);
        power::setService(power_.get());
    }
    // The assignments go in before the ports are installed, so users of the serial system never
    // see them without.
    ports_->setAssignments(ReadComPortAssignments());
    serial::setSystem(ports_.get());
    if (simulated("DRIVOLANTIX_MIXER")) {
        mixer_ = std::make_unique<mixer::SimMixers>();
        mixer::setSystem(mixer_.get());
    }
    // A null result means no simulation was asked for, and the media system is left as it was.
    // Drives and navigation follow the same pattern.
    if ((media_ = media::simulatedMediaFromEnvironment())) {
        media::setSystem(media_.get());
    }
    if (simulated("DRIVOLANTIX_TUNER")) {
        // Frequencies count in steps of 0.05 MHz, so 96.5 MHz is 96.5 * 20 = 1930.
        tuner_ = std::make_unique<tuner::SimTuner>();
        // Stereo stations for the seek to stop on: 96.5, 100.7 and 103.3 MHz.
        tuner_->stereoStations = {1930, 2014, 2066};
        tuner::setSystem(tuner_.get());
    }
    // DRIVOLANTIX_DRIVES names simulated drives (disc images), which dxamp
    // reads too, so both programs see the same discs.
    if ((drives_ = drives::simulatedDrivesFromEnvironment())) {
        drives::setSystem(drives_.get());
    }
    if ((navigation_ = nav::simulatedNavigationFromEnvironment())) {
        nav::setSystem(navigation_.get());
    }
}

// The constructor creates exactly one of the two services, so power_ is set whenever
// simulatedPower_ is null.
power::PowerService& SystemServices::power() noexcept {
    if (simulatedPower_) {
        return *simulatedPower_;
    }
    return *power_;
}

// Optional backends are withdrawn only if this object installed them; serial and power always
// were.
SystemServices::~SystemServices() {
    if (navigation_) {
        nav::setSystem(nullptr);
    }
    if (tuner_) {
        tuner::setSystem(nullptr);
    }
    if (drives_) {
        drives::setSystem(nullptr);
    }
    if (media_) {
        media::setSystem(nullptr);
    }
    if (mixer_) {
        mixer::setSystem(nullptr);
    }
    serial::setSystem(nullptr);
    power::setService(nullptr);
}

}  // namespace shell
