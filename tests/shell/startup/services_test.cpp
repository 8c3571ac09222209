/*
 * Checks that building shell::SystemServices puts the machine's services behind global accessors
 * such as serial::system() and power::service(), and that they are gone or real again once it is
 * destroyed. Each test first points the registry at its own program folder, then makes an event
 * loop on a manual clock, and builds the services in an inner block so that they go before the
 * loop they were given. The simulated variants are chosen by environment variables, which must be
 * set before the constructor runs and are unset after the block so that they don't leak into the
 * next test.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include "platform/event/EventLoop.h"
#include "platform/media/SimMedia.h"
#include "platform/mixer/Mixer.h"
#include "platform/nav/NavitNavigator.h"
#include "platform/nav/SimNavigator.h"
#include "platform/power/SimPower.h"
#include "platform/registry/Registry.h"
#include "platform/serial/SerialPort.h"
#include "platform/tuner/SimTuner.h"
#include "platform/tuner/V4L2Tuner.h"
#include "shell/startup/services.h"
#include "support/ProgramFolder.h"

TEST(SystemServices, InstallsTheMachineServicesWithTheRegistryPortAssignments) {
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder(folder.path());
    auto& reg = registry::systemRegistry();
    reg.setValue(registry::Root::LocalMachine, shell::kComPortsKey, "COM3",
                 registry::Value::text("/dev/ttyXM"));
    // COM40 holds text just as COM3 does and is still left out of the map; COM5 is left out too,
    // holding a dword where a device path is expected. The exact comparison below proves both.
    reg.setValue(registry::Root::LocalMachine, shell::kComPortsKey, "COM40", registry::Value::text("/dev/x"));
    reg.setValue(registry::Root::LocalMachine, shell::kComPortsKey, "COM5", registry::Value::dword(1));
    EXPECT_EQ(shell::ReadComPortAssignments(), (std::map<int, std::string>{{3, "/dev/ttyXM"}}));

    event::ManualClock clock;
    event::EventLoop loop(clock);
    {
        shell::SystemServices services(loop);
        bool found = false;
        // The list may hold ports of the machine the test runs on, so the assigned one is searched
        // for instead of comparing the whole list.
        for (const auto& p : serial::system().list()) {
            found = found || (p.number == 3 && p.device == "/dev/ttyXM");
        }
        EXPECT_TRUE(found);
        // Anything the constructor queued on the loop runs here, while the services still exist.
        loop.pumpPending();
    }
    for (const auto& p : serial::system().list()) {
        EXPECT_NE(p.device, "/dev/ttyXM");
    }
}

TEST(SystemServices, SimulatedPlayersWhenTheEnvironmentAsksForThem) {
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder(folder.path());
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ::setenv("DRIVOLANTIX_MEDIA", "simulated", 1);
    {
        shell::SystemServices services(loop);
        // The player made here is a temporary that lives to the end of the full expression, so the
        // cast looks at a living object.
        EXPECT_NE(dynamic_cast<media::SimVideoPlayer*>(media::system().makeVideoPlayer(loop).get()), nullptr);
        EXPECT_NE(dynamic_cast<media::SimDvdPlayer*>(media::system().makeDvdPlayer(loop).get()), nullptr);
    }
    ::unsetenv("DRIVOLANTIX_MEDIA");
    EXPECT_EQ(dynamic_cast<media::SimMediaSystem*>(&media::system()), nullptr);
}

TEST(SystemServices, ASimulatedMixerWhenTheEnvironmentAsksForOne) {
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder(folder.path());
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ::setenv("DRIVOLANTIX_MIXER", "simulated", 1);
    {
        shell::SystemServices services(loop);
        // The local hides the namespace only for plain use: a name before :: is looked up among
        // namespaces and types, so mixer::Line below still compiles.
        auto mixer = mixer::system().open(0);
        ASSERT_NE(mixer, nullptr);
        EXPECT_TRUE(mixer->findControl(mixer::Line::Master, mixer::Control::Volume).has_value());
    }
    ::unsetenv("DRIVOLANTIX_MIXER");
}

TEST(SystemServices, ASimulatedTunerWithStationsWhenTheEnvironmentAsksForOne) {
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder(folder.path());
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ::setenv("DRIVOLANTIX_TUNER", "simulated", 1);
    {
        shell::SystemServices services(loop);
        tuner::Tuner& radio = tuner::system();
        ASSERT_NE(dynamic_cast<tuner::SimTuner*>(&radio), nullptr);
        // The demo's first preset, 96.5 MHz, is a stereo station the seek stops on.
        ASSERT_TRUE(radio.open());
        // The frequency counts steps of 50 kHz: 1930 x 0.05 is 96.5 MHz. Two steps up, 1932 is
        // 96.6 MHz, where tuning still succeeds but no stereo is reported.
        EXPECT_TRUE(radio.setFrequency(1930));
        EXPECT_TRUE(radio.stereo());
        EXPECT_TRUE(radio.setFrequency(1932));
        EXPECT_FALSE(radio.stereo());
        radio.close();
    }
    ::unsetenv("DRIVOLANTIX_TUNER");
    EXPECT_NE(dynamic_cast<tuner::V4L2Tuner*>(&tuner::system()), nullptr);
}

TEST(SystemServices, ASimulatedNavigatorWhenTheEnvironmentAsksForOne) {
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder(folder.path());
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ::setenv("DRIVOLANTIX_NAV", "simulated", 1);
    {
        shell::SystemServices services(loop);
        ASSERT_NE(dynamic_cast<nav::SimNavigation*>(&nav::system()), nullptr);
        EXPECT_EQ(nav::system().windowTitle(), "Destinator");
    }
    ::unsetenv("DRIVOLANTIX_NAV");
    EXPECT_NE(dynamic_cast<nav::NavitSystem*>(&nav::system()), nullptr);
}

TEST(SystemServices, ASimulatedPowerThatLogsWhatWouldHaveRunWhenTheEnvironmentAsksForOne) {
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder(folder.path());
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ::setenv("DRIVOLANTIX_POWER", "simulated", 1);
    {
        shell::SystemServices services(loop);
        // Checked first: nothing below may reach the machine's own power.
        ASSERT_NE(dynamic_cast<power::SimPower*>(&power::service()), nullptr);
        std::vector<power::Notice> seen;
        // The handler writes to a local declared after the services, which is therefore destroyed
        // before them. It has to be taken out again at the end of the block, or a late notice
        // would reach a dead vector.
        power::service().setNoticeHandler([&](power::Notice n) { seen.push_back(n); });

        testing::internal::CaptureStderr();
        EXPECT_TRUE(power::service().powerOff(true));
        EXPECT_TRUE(power::service().suspend(true));
        const std::string logged = testing::internal::GetCapturedStderr();
        // The same kind of line goes to two places: the power-off is looked for on stderr and the
        // suspend in debug.log. The argument true is what adds the word forced.
        EXPECT_NE(logged.find("Simulated power: poweroff forced"), std::string::npos) << logged;
        EXPECT_NE(folder.read("debug.log").find("Simulated power: suspend forced"), std::string::npos);

        // The service manager's stop is still the shutdown notice.
        ::raise(SIGTERM);
        // The signal comes back as a notice through the loop. Two rounds leave room for one that
        // is picked up in the first and delivered in the second, and exactly one notice may
        // arrive.
        loop.pumpPending();
        loop.pumpPending();
        EXPECT_EQ(seen, (std::vector<power::Notice>{power::Notice::Shutdown}));
        power::service().setNoticeHandler(nullptr);
    }
    ::unsetenv("DRIVOLANTIX_POWER");
}
