// The settings screen's tab change to the external programs page and to
// the GPS page, to the painted frame, at 800 x 480 and 1280 x 720 on the
// headless display; the budget is 100 ms. Going back to the first tab
// between changes is not timed.
#include <benchmark/benchmark.h>

#include <memory>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "navigation/settings/settingsExternalApp.h"
#include "navigation/settings/settingsGPS.h"
#include "platform/ado/Connection.h"
#include "platform/nav/SimNavigator.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"

namespace {

void BM_TabToPage(benchmark::State& state) {
    const ui::Size screen{static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
    testsupport::MenuFixture f(screen);
    nav::SimNavigation sim;
    nav::ScopedSystem navigation(sim);
    registry::ScopedSystemFolder system(f.folder.path());
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled(dialogs);
    testsupport::Calls calls;
    shell::ScreenFactories all = testsupport::fakeScreens(calls);
    all[core::form::kSettings] = [] { return std::make_unique<settingsui::settings>(ui::desktop()->loop()); };
    all[core::form::kSettingsExternalApp] = [] {
        return std::make_unique<navigation::settingsExternalApp>();
    };
    all[core::form::kSettingsGPS] = [] { return std::make_unique<navigation::settingsGPS>(); };
    core::MakeSettingsFile();
    core::WriteINI(core::settingsFile(), "main", "Setup", "true");
    core::WriteINI(core::settingsFile(), "GPS", "GPSModule", "2");
    core::settings().Setup = true;
    f.folder.write("apps.lst",
                   "Navigation|/usr/bin/navit|0|True|True\r\nTerminal|/usr/bin/xterm|0|False|False\r\n");
    {
        shell::FormSet forms(f.loop, all);
        auto& host = dynamic_cast<settingsui::settings&>(*forms.create(core::form::kSettings));
        const int tab = static_cast<int>(state.range(0));
        for (auto _ : state) {
            state.PauseTiming();
            host.TabStrip1.setSelectedItem(1);
            f.desktop.repaintNow();
            state.ResumeTiming();
            host.TabStrip1.setSelectedItem(tab);
            f.desktop.repaintNow();
            benchmark::DoNotOptimize(f.desktop.frame().pixel(0, 0));
        }
        host.TabStrip1.setSelectedItem(1);
    }
    library::dbRS().Close();
    library::dbConn().Close();
}
// Tab 5 the external programs, tab 9 the GPS page.
BENCHMARK(BM_TabToPage)
    ->Args({5, 800, 480})
    ->Args({5, 1280, 720})
    ->Args({9, 800, 480})
    ->Args({9, 1280, 720})
    ->Unit(benchmark::kMillisecond);

}  // namespace
