#pragma once
// What the remote's tests share: a program folder on the manual clock with
// simulated devices, the start-up form's remote fields and a host that
// records what the remote asked of it, and stand-in screens that record
// their verbs.
#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "controls/mscomm.h"
#include "core/settings.h"
#include "platform/event/DeferredCall.h"
#include "remote/RemoteFields.h"
#include "remote/RemoteHost.h"
#include "remote/receive/Receivers.h"
#include "shell/screens/RemotePageScreen.h"

namespace remotetest {

using Texts = std::vector<std::string>;

struct FakeHost final : remote::RemoteHost {
    explicit FakeHost(event::EventLoop& loop) : later(loop) {}
    void LoadGPS(int32_t Mode) override { log.push_back("LoadGPS " + std::to_string(Mode)); }
    void UnloadStartUp() override { log.push_back("unload astart"); }
    void AccLineChanged(controls::MSComm& port) override {
        log.push_back(std::string("acc line ") + (port.CDHolding() ? "high" : "low"));
    }
    void ReleaseAccPort(int16_t port) override { log.push_back("release acc " + std::to_string(port)); }
    void WatchAccLine() override { log.push_back("watch acc"); }
    void PostUSBUIRTCode(std::string code) override {
        later.post([this, code = std::move(code)] {
            if (received) {
                received(code);
            }
        });
    }
    Texts log;
    std::function<void(const std::string&)> received;
    event::DeferredCall later;
};

// The remote page: lists lines, records the selection.
struct ListingPage final : shell::RemotePageScreen {
    void AddIROutput(const std::string& line) override { lines.push_back(line); }
    void SelectLastIROutput() override { selectedLast = lines.size(); }
    Texts lines;
    size_t selectedLast = 0;
};

struct Rig {
    Rig() {
        host.received = [this](const std::string& code) { receivers.USBUIRTreceived(code); };
        MSComm1.OnComm = [this] { receivers.MSComm1_OnComm(); };
    }
    double now() const { return receivers.now(); }

    testsupport::MenuFixture f;
    remote::RemoteFields fields;
    FakeHost host{f.loop};
    controls::MSComm MSComm1{f.loop};
    remote::Receivers receivers{f.loop, MSComm1, fields, host};
};

}  // namespace remotetest
