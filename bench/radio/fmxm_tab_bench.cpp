// The settings screen's tab change to the radio page, to the painted frame,
// at 800 x 480 and 1280 x 720 on the headless display, without a receiver
// search (the XM receiver is switched off); the budget is 100 ms. Going
// back to the first tab between changes is not timed.
#include <benchmark/benchmark.h>

#include <memory>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "radio/settings/settingsFMXM.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"

namespace {

constexpr int kRadioTab = 10;

void BM_RadioTabShown(benchmark::State& state) {
    const ui::Size screen{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    testsupport::MenuFixture f(screen);
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    shell::ScreenFactories screens = testsupport::fakeScreens(calls);
    screens[core::form::kSettings] = [] {
        return std::make_unique<settingsui::settings>(ui::desktop()->loop());
    };
    screens[core::form::kFMXMSettings] = [] {
        return std::make_unique<radio::settingsFMXM>(ui::desktop()->loop());
    };
    shell::FormSet forms(f.loop, screens);
    core::MakeSettingsFile();
    core::WriteINI(core::settingsFile(), "main", "Setup", "true");
    core::WriteINI(core::settingsFile(), "dlink_tuner", "enabled", "true");
    f.folder.write("presets.lst", "88.5:KQED\r\n101.1:Classic Rock\r\n94.9:News\r\n");
    core::settings().Setup = true;
    auto* host = dynamic_cast<settingsui::settings*>(forms.create(core::form::kSettings));
    if (host == nullptr) {
        state.SkipWithError("no settings screen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        host->TabStrip1.setSelectedItem(1);
        f.desktop.repaintNow();
        state.ResumeTiming();
        host->TabStrip1.setSelectedItem(kRadioTab);
        f.desktop.repaintNow();
        benchmark::DoNotOptimize(f.desktop.frame().pixel(0, 0));
    }
    host->TabStrip1.setSelectedItem(1);
    library::dbRS().Close();
    library::dbConn().Close();
}
BENCHMARK(BM_RadioTabShown)->Args({800, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond);

}  // namespace
