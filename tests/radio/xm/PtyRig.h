#pragma once

// The controller on the real event loop, its receivers simulated on
// pseudo-terminals made COMn through the program's registry. Everything
// here is real I/O, so waits are bounded in real time.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XmRig.h"
#include "core/comenum.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/registry/Registry.h"
#include "radio/xm/frmXMCtl.h"
#include "support/ProgramFolder.h"
#include "support/XmSimulator.h"

namespace xmpty {

using namespace std::chrono_literals;
using testsupport::XmSimulator;

class PtyRig {
public:
    // One receiver on each of `ports`; the settings file as given.
    explicit PtyRig(const std::vector<int>& ports,
                    const std::string& ini = "[xmpcr_tuner]\nport=7\ntimeout=400\ncommandInterval=40\n") {
        for (int n : ports) {
            sims[n] = std::make_unique<XmSimulator>();
            sims[n]->assignComPort(n);
        }
        comPorts.emplace();
        core::EnumComPortsNT();
        folder.write("settings.ini", ini);
        core::settings().XMAudioInput = 2;
    }
    ~PtyRig() {
        xm.reset();
        core::ComPortNames() = savedNames_;
    }

    XmSimulator& sim(int port = 7) { return *sims.at(port); }

    void load() {
        xm = std::make_unique<radio::xm::frmXMCtl>(loop);
        xm->Load();
    }
    // Loaded on the receiver and its first signal reply in.
    void loadRunning() {
        load();
        ASSERT_TRUE(xm->powerOn);
        ASSERT_TRUE(until([&] { return xm->signalStrength >= 1; }));
    }
    bool until(const std::function<bool()>& done, std::chrono::milliseconds timeout = 3s) {
        return loop.waitFor(done, timeout);
    }
    // Tunes `ch` and waits for the notifications' artist and title.
    bool tune(int16_t ch, const std::string& artist, const std::string& title) {
        xm->SetChannel(ch);
        return until([&] { return xm->xmChannel == ch && xm->xmArtist == artist && xm->xmTitle == title; });
    }
    std::string log() const { return folder.read("debug.log"); }
    // The ports' names as the program lists them.
    static std::string name(int port) { return core::ComPortNames().at(static_cast<size_t>(port)); }

    // Declared first: the receivers outlive the ports that have them open.
    std::map<int, std::unique_ptr<XmSimulator>> sims;
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder{folder.path()};
    std::optional<testsupport::ScopedComPorts> comPorts;
    event::EventLoop loop;
    xmtest::Calls calls;
    xmtest::RecordingPlayer player{calls};
    std::unique_ptr<radio::xm::frmXMCtl> xm;

private:
    std::vector<std::string> savedNames_ = core::ComPortNames();
};

// `lines` appear in `log` in this order.
inline ::testing::AssertionResult loggedInOrder(const std::string& log,
                                                const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = log.find(line, at);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure() << "missing (in order): " << line << "\n" << log;
        }
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

// The codes of the commands a receiver got, in order.
inline std::vector<int> codes(const XmSimulator& sim) {
    std::vector<int> out;
    for (const auto& c : sim.commands()) {
        out.push_back(c.code());
    }
    return out;
}

}  // namespace xmpty
