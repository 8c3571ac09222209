#pragma once

#include "core/endprogram.h"
#include "platform/display/SimGamma.h"
#include "platform/drives/SimDrives.h"
#include "platform/extwin/SimWindows.h"
#include "platform/mixer/SimMixer.h"
#include "platform/power/SimPower.h"
#include "platform/serial/SimPorts.h"

namespace testsupport {

// What core::End does in these tests: the test goes on and sees it.
struct ProgramEnded {};

// The machine the shell's tests run on: power, mixer, display, drives,
// other windows and serial ports all simulated, and End throwing
// ProgramEnded. Installed for the life of the object.
struct SimMachine {
    explicit SimMachine(event::EventLoop& loop) : power(loop) {
        core::setEndHandler([] { throw ProgramEnded{}; });
    }
    ~SimMachine() { core::setEndHandler(nullptr); }
    SimMachine(const SimMachine&) = delete;
    SimMachine& operator=(const SimMachine&) = delete;

    power::SimPower power;
    power::ScopedService powerInstalled{power};
    mixer::SimMixers mixer;
    mixer::ScopedSystem mixerInstalled{mixer};
    display::SimGamma gamma;
    display::ScopedGamma gammaInstalled{gamma};
    drives::SimDrives drives;
    drives::ScopedSystem drivesInstalled{drives};
    extwin::SimWindows windows;
    extwin::ScopedSystem windowsInstalled{windows};
    serial::SimPorts ports;
    serial::ScopedSystem portsInstalled{ports};
};

}  // namespace testsupport
