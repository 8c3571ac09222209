// A tab change in the settings screen to the remote page, headless: the
// page made, loaded, embedded and the frame painted. Target: <= 100 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "controls/mscomm.h"
#include "core/comenum.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "remote/RemoteFields.h"
#include "remote/RemoteHost.h"
#include "remote/receive/Receivers.h"
#include "settingsui/host/settings.h"
#include "settingsui/remote/settingsRemote.h"
#include "shell/FormSet.h"

namespace {

// Times the settings screen moving from tab 1 to tab 2, where the remote page sits, together with
// the repaint that follows. Screen prepares the settings file, the port names and the desktop; its
// factories swap two of the fake screens for the real settings host and the real remote page,
// which is handed the fields, receivers and port that Screen owns. NoHost fills the host interface
// that Receivers asks for and ignores every call.
struct NoHost final : remote::RemoteHost {
    void LoadGPS(int32_t) override {}
    void UnloadStartUp() override {}
    void AccLineChanged(controls::MSComm&) override {}
    void ReleaseAccPort(int16_t) override {}
    void WatchAccLine() override {}
    void PostUSBUIRTCode(std::string) override {}
};

struct Screen {
    explicit Screen(ui::Size size) : f(size), forms(f.loop, screens()) {
        core::MakeSettingsFile();
        core::WriteINI(core::settingsFile(), "main", "Setup", "true");
        core::settings().Setup = true;
        // Replaces whatever names were there: indexes 0 to 16 become valid, and only entry 1 has a
        // name.
        core::ComPortNames().assign(17, "");
        core::ComPortNames()[1] = "Communications Port";
    }
    // This body runs before any member is destroyed, so the database is closed while the fixture
    // and its folder still exist.
    ~Screen() {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    // Runs while forms is being initialised, so it may use only members declared above forms.
    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        all[core::form::kSettingsRemote] = [this] {
            return std::make_unique<remote::settingsRemote>(fields, receivers, MSComm1);
        };
        return all;
    }

    testsupport::MenuFixture f;
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    remote::RemoteFields fields;
    NoHost host;
    controls::MSComm MSComm1{f.loop};
    remote::Receivers receivers{f.loop, MSComm1, fields, host};
    // Stays last: it is built after, and destroyed before, the objects its factories capture
    // through this.
    shell::FormSet forms;
};

void BM_TabToRemotePage(benchmark::State& state) {
    Screen s({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    auto& host = dynamic_cast<settingsui::settings&>(*s.forms.create(core::form::kSettings));
    for (auto _ : state) {
        host.TabStrip1.setSelectedItem(2);
        s.f.desktop.repaintNow();
        // The way back is painted but not timed, so the next timed step is again a real change of
        // tab.
        state.PauseTiming();
        host.TabStrip1.setSelectedItem(1);
        s.f.desktop.repaintNow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TabToRemotePage)->Args({800, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond);

}  // namespace
