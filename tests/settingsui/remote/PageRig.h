#pragma once
// The remote page over the start-up form's receivers on the manual clock:
// two ports in the port table, the IRman's port on the simulated machine,
// the simulated USB-UIRT and X10 remote.
#include <memory>
#include <string>
#include <vector>

#include "RemoteRig.h"
#include "core/app.h"
#include "core/comenum.h"
#include "core/ini.h"
#include "platform/irdev/SimulatedUirtDriver.h"
#include "platform/irdev/X10Remote.h"
#include "settingsui/remote/settingsRemote.h"

namespace remotetest {

inline constexpr int16_t kPagePort = 3;

struct PageRig {
    PageRig() {
        saved = core::ComPortNames();
        core::ComPortNames().assign(17, "");
        core::ComPortNames()[3] = "Communications Port";
        core::ComPortNames()[12] = "USB Serial Port";
        core::Settings& s = core::settings();
        s.RemoteDelay = 700;
        s.RemoteSpeed = 171;
        s.RemoteComPort = kPagePort;
        s.UseDelay = true;
        setIni("remote", "comport", std::to_string(kPagePort));
        rig.receivers.makeDriver = [this] {
            auto d = std::make_unique<irdev::SimulatedUirtDriver>(script);
            driver = d.get();
            return d;
        };
        rig.receivers.makeX10 = [](event::EventLoop&) -> std::unique_ptr<irdev::X10Remote> {
            return std::make_unique<irdev::SimulatedX10Remote>();
        };
    }
    ~PageRig() {
        page.Unload();
        core::ComPortNames() = saved;
    }

    static std::string ini(const std::string& section, const std::string& key,
                           const std::string& file = "settings.ini") {
        return core::ReadINI(core::appFile(file), section, key, core::iniText).toString();
    }
    static void setIni(const std::string& section, const std::string& key, const std::string& value) {
        core::WriteINI(core::settingsFile(), section, key, value);
    }
    void load(const std::string& status, const std::string& type) {
        setIni("remote", "status", status);
        setIni("remote", "type", type);
        // Tall enough that every control shows without scrolling.
        page.move({0, 60, 800, 1400});
        page.Load();
    }
    Texts lines() const {
        Texts out;
        for (int i = 0; i < page.lstbxIRoutput.ListCount(); ++i) {
            out.push_back(page.lstbxIRoutput.List(i));
        }
        return out;
    }
    // One IRman frame, gathered once the pause after it has passed.
    void press(const std::string& frame) {
        rig.f.machine.ports.receive(kPagePort, frame);
        rig.f.loop.advance(std::chrono::milliseconds(30));
    }

    std::vector<std::string> saved;
    Rig rig;
    irdev::SimulatedUirtDriver::Script script;
    irdev::SimulatedUirtDriver* driver = nullptr;
    remote::settingsRemote page{rig.fields, rig.receivers, rig.MSComm1};
};

}  // namespace remotetest
