// deps: dx_radio_xm dx_xmsim dx_test_support dx_platform_event dx_platform_registry
// The XM receive path through a real pseudo-terminal: a channel-info frame
// for the tuned channel, with a new title each time, handed to the
// simulated receiver, which writes it to the pty; the controller's loop
// reads it, decodes it, updates the channel table and calls
// `UpdateChanInfo` on a recording player. The figure is the time per
// frame from the hand-over to the player's call (so a little more than
// from the frame's last byte); the budget is 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/comenum.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/registry/Registry.h"
#include "radio/xm/frmXMCtl.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "support/ProgramFolder.h"
#include "support/XmSimulator.h"

namespace {

using namespace std::chrono_literals;
using testsupport::xmsim::Bytes;

struct Recorder : shell::AudioPlayerScreen {
    void UpdateChanInfo(int16_t ch, bool /*current*/) override {
        if (ch == 12) {
            title = core::settings().XMChannels.at(12).ChanTitle;
        }
    }
    std::string title;
};

Bytes infoFrame(const std::string& title) {
    testsupport::xmsim::Channel c{12, "Highway Songs", "Country", "Dale Morrow", title};
    return testsupport::xmsim::frame(testsupport::xmsim::channelInfoReply(c));
}

void BM_PtyChannelInfoToPlayerRow(benchmark::State& state) {
    testsupport::XmSimulator sim;
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder(folder.path());
    sim.assignComPort(7);
    testsupport::ScopedComPorts ports;
    const auto savedNames = core::ComPortNames();
    core::EnumComPortsNT();
    folder.write("settings.ini", "[xmpcr_tuner]\nport=7\ntimeout=2000\ncommandInterval=40\n");
    event::EventLoop loop;
    Recorder player;
    {
        radio::xm::frmXMCtl xm(loop);
        xm.Load();
        xm.SetChannel(12);
        loop.waitFor([&] { return xm.powerOn && xm.signalStrength >= 1; }, 3s);
        xm.SetChannel(12);
        if (!loop.waitFor([&] { return xm.xmChannel == 12 && !xm.xmTitle.empty(); }, 3s)) {
            state.SkipWithError("the simulated receiver did not tune");
        }
        int n = 0;
        for (auto _ : state) {
            const std::string title = "Title " + std::to_string(++n);
            const Bytes frame = infoFrame(title);
            const auto start = std::chrono::steady_clock::now();
            sim.sendRaw(frame);
            loop.waitFor([&] { return player.title == title; }, 1s);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(took.count());
        }
        xm.PowerDown();
    }
    core::ComPortNames() = savedNames;
}
BENCHMARK(BM_PtyChannelInfoToPlayerRow)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
