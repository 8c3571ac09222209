#pragma once

#include <map>
#include <memory>
#include <string>

namespace event {
class EventLoop;
class SignalWatch;
}  // namespace event
namespace drives {
class SimDrives;
}
namespace media {
class SimMediaSystem;
}
namespace mixer {
class SimMixers;
}
namespace nav {
class SimNavigation;
}
namespace power {
class LogindPower;
class PowerService;
class SimPower;
}  // namespace power
namespace serial {
class SysfsPorts;
}
namespace tuner {
class SimTuner;
}

namespace shell {

// Where the serial ports' numbers can be set by hand: values "COM1" to
// "COM32" holding a device path, under HKEY_LOCAL_MACHINE.
inline constexpr const char* kComPortsKey = "SOFTWARE\\Drivolantix\\ComPorts";

// The port assignments written there.
std::map<int, std::string> ReadComPortAssignments();

// The machine's services for the front end's run: power actions and sleep
// notices through logind (delivered on the loop), and the serial ports with
// the assignments of the registry. Drives, mixer, display and windows use
// the machine's backends by default; with DRIVOLANTIX_MIXER=simulated in
// the environment (a machine without a sound card, a demonstration) the
// mixer is an in-memory one; with DRIVOLANTIX_MEDIA=simulated the video
// and DVD players are scripted ones (no libmpv); DRIVOLANTIX_DRIVES=
// "root=image;..." makes the drives simulated ones holding those disc
// images (cue sheets or DVD folders); with DRIVOLANTIX_TUNER=simulated the
// FM receiver is an in-memory one with a few stations (a machine without a
// /dev/radio device), else the V4L2 radio; with DRIVOLANTIX_NAV=simulated the
// navigation component is a scripted one repeating a short drive, else Navit;
// with DRIVOLANTIX_POWER=simulated the power actions are only recorded and
// logged ("Simulated power: ..." on the error output and in debug.log), so
// a demonstration never switches its machine off, and SIGTERM is still the
// shutdown notice. Installed for the lifetime of the object.
class SystemServices {
public:
    explicit SystemServices(event::EventLoop& loop);
    ~SystemServices();
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    power::PowerService& power() noexcept;

private:
    std::unique_ptr<power::LogindPower> power_;
    std::unique_ptr<power::SimPower> simulatedPower_;
    std::unique_ptr<event::SignalWatch> simulatedTermination_;
    std::unique_ptr<serial::SysfsPorts> ports_;
    std::unique_ptr<mixer::SimMixers> mixer_;
    std::unique_ptr<media::SimMediaSystem> media_;
    std::unique_ptr<drives::SimDrives> drives_;
    std::unique_ptr<tuner::SimTuner> tuner_;
    std::unique_ptr<nav::SimNavigation> navigation_;
};

}  // namespace shell
