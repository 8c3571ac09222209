// deps: dx_remote dx_shell dx_xmsim dx_test_support dx_platform_irdev dx_platform_serial dx_platform_registry
// The remote's code path, from a received code to the verb of the screen in
// front: an IRman frame written whole to a pseudo-terminal that the
// receiver holds as COM7 (gathering, repeat filter, dispatch), and a line
// of a lircd socket (driver thread, post to the loop, filter, dispatch).
// Two buttons alternate, so every press is a new one. Figures: median and
// 99th percentile from the write to the verb; the budget is 1 ms.
#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "controls/mscomm.h"
#include "core/app.h"
#include "core/comenum.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/event/DeferredCall.h"
#include "platform/event/EventLoop.h"
#include "platform/io/UniqueFd.h"
#include "platform/irdev/LircUirtDriver.h"
#include "platform/registry/Registry.h"
#include "platform/serial/PseudoTerminal.h"
#include "remote/RemoteFields.h"
#include "remote/RemoteHost.h"
#include "remote/receive/Receivers.h"
#include "shell/ScreenForm.h"
#include "shell/startup/services.h"
#include "support/ProgramFolder.h"
#include "support/XmSimulator.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Measures a button press from the write of its bytes until the menu's move counter rises. Rig
// joins the receivers, the port and the loop to a Menu that counts up and down moves alike; each
// benchmark writes one code and then runs the loop until the count has grown. Serial data enters
// through OnComm, whereas a code from the socket is posted by Host and reaches USBUIRTreceived in
// a later turn of the loop. Rig has to exist before InitRemote is called, because its constructor
// stores the receiver type and the settings.
struct Menu final : shell::ScreenForm {
    Menu() : shell::ScreenForm(core::form::kMainMenu) {}
    void MoveUp() override { ++moves; }
    void MoveDown() override { ++moves; }
    int moves = 0;
};

struct Host final : remote::RemoteHost {
    explicit Host(event::EventLoop& loop) : later(loop) {}
    void LoadGPS(int32_t) override {}
    void UnloadStartUp() override {}
    void AccLineChanged(controls::MSComm&) override {}
    void ReleaseAccPort(int16_t) override {}
    void WatchAccLine() override {}
    // Does not dispatch on the caller's thread. The string is moved into the closure, so it
    // outlives this call, and receivers is read only when the loop runs the closure.
    void PostUSBUIRTCode(std::string code) override {
        later.post([this, code = std::move(code)] { receivers->USBUIRTreceived(code); });
    }
    // Null at first, because Host is built before the Receivers object that needs it; Rig's
    // constructor fills it in.
    remote::Receivers* receivers = nullptr;
    event::DeferredCall later;
};

struct Rig {
    explicit Rig(const std::string& type) {
        core::WriteINI(core::settingsFile(), "remote", "type", type);
        core::Settings& s = core::settings();
        s.RemoteStatus = true;
        // Matches the COM7 entry that the serial benchmark puts in the registry.
        s.RemoteComPort = 7;
        s.RemoteDelay = 700;
        s.RemoteSpeed = 171;
        s.UseDelay = true;
        s.CurrentForm = core::form::kMainMenu;
        // These pair with the two serial frames: bytes 1 to 6 in order stand for "123456", and in
        // reverse for "654321". The socket benchmark overwrites both.
        s.irUp = "123456";
        s.irDown = "654321";
        host.receivers = &receivers;
        MSComm1.OnComm = [this] { receivers.MSComm1_OnComm(); };
    }
    testsupport::ProgramFolder folder;
    event::EventLoop loop;
    Menu menu;
    remote::RemoteFields fields;
    Host host{loop};
    controls::MSComm MSComm1{loop};
    // Declared after the loop, port, fields and host it is given, so it is destroyed while they
    // still exist.
    remote::Receivers receivers{loop, MSComm1, fields, host};
};

void report(benchmark::State& state, std::vector<double> us) {
    // An empty list has no entry to index, so no counters are set.
    if (us.empty()) {
        return;
    }
    std::sort(us.begin(), us.end());
    // For 500 sorted samples this is entry 250, the upper of the two middle ones.
    state.counters["median_us"] = us[us.size() / 2];
    // For 500 samples the index is 500 * 99 / 100 = 495, the fifth largest value.
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_PtyIrmanFrameToVerb(benchmark::State& state) {
    serial::PseudoTerminal pty;
    testsupport::ProgramFolder outer;
    registry::ScopedSystemFolder systemFolder(outer.path());
    // Points COM7 at the pseudo-terminal's device. It must be in the registry before
    // EnumComPortsNT reads the ports and before the receiver opens one.
    registry::systemRegistry().setValue(registry::Root::LocalMachine, shell::kComPortsKey, "COM7",
                                        registry::Value::text(pty.devicePath()));
    testsupport::ScopedComPorts ports;
    core::EnumComPortsNT();
    Rig rig("IRMAN");
    if (!rig.receivers.InitRemote()) {
        state.SkipWithError("the receiver did not start");
        return;
    }
    pty.receive(100);  // the greeting
    const std::string frames[2] = {"\x01\x02\x03\x04\x05\x06", "\x06\x05\x04\x03\x02\x01"};
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        // Taken before the write, so that a rise by either verb ends the wait.
        const int before = rig.menu.moves;
        const auto start = Clock::now();
        // n keeps counting across iterations, so the frames go out as 0, 1, 0, 1; the same frame
        // twice running could be held back by the repeat filter.
        pty.send(frames[n++ % 2]);
        rig.loop.waitFor([&] { return rig.menu.moves > before; }, 1s);
        const std::chrono::duration<double> took = Clock::now() - start;
        // Manual time is given in seconds, while the samples for report are kept in microseconds.
        state.SetIterationTime(took.count());
        us.push_back(took.count() * 1e6);
    }
    report(state, std::move(us));
}
BENCHMARK(BM_PtyIrmanFrameToVerb)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_LircdLineToVerb(benchmark::State& state) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "lircd").string();
    io::UniqueFd server(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The address was zeroed and at most size - 1 characters are copied, so the path always ends
    // in a zero byte.
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    // The socket must be listening before InitRemote starts the driver, or there would be nothing
    // to connect to.
    if (::bind(server.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(server.get(), 1) != 0) {
        state.SkipWithError("no socket");
        return;
    }
    Rig rig("USBUIRT");
    // Set before InitRemote so that the driver made is one for this socket path.
    rig.receivers.makeDriver = [&] { return irdev::makeLircUirtDriver(path); };
    // Has to follow Rig's constructor, which stores the serial codes in the same two settings.
    core::settings().irUp = "0000000000000001";
    core::settings().irDown = "0000000000000002";
    if (!rig.receivers.InitRemote()) {
        state.SkipWithError("the receiver did not start");
        return;
    }
    // The driver's connection can wait in the listen queue, so accepting it only now is fine; the
    // call blocks until there is one.
    io::UniqueFd daemon(::accept4(server.get(), nullptr, nullptr, SOCK_CLOEXEC));
    // A lircd line holds the code, a repeat count, the button and the remote's name, ended by a
    // newline. The first field equals irUp or irDown, and the count 00 marks a new press.
    const std::string lines[2] = {"0000000000000001 00 KEY_UP test\n", "0000000000000002 00 KEY_DOWN test\n"};
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        const int before = rig.menu.moves;
        const std::string& line = lines[n++ % 2];
        const auto start = Clock::now();
        [[maybe_unused]] auto w = ::write(daemon.get(), line.data(), line.size());
        rig.loop.waitFor([&] { return rig.menu.moves > before; }, 1s);
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        us.push_back(took.count() * 1e6);
    }
    report(state, std::move(us));
    // Locals are destroyed in reverse order, so daemon would go before rig; closing the driver
    // here ends it while its peer is still open.
    rig.receivers.closeUSBUIRT();
}
BENCHMARK(BM_LircdLineToVerb)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
