// The settings screen's "Keypress Config" tab chosen: the keyboard page
// made, loaded, laid out and embedded, to the painted frame, headless at
// 800 x 480. Target: at most 100 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/registry/Registry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/settings.h"
#include "settingsui/keyboard/settingsKeyboard.h"
#include "shell/FormSet.h"

namespace {

// Each turn times only the switch to tab 3 and the repaint that follows. The switch back to tab 1
// happens with the clock paused, so every turn starts from the same tab.
void keyboardTab(benchmark::State& state) {
    testsupport::MenuFixture f({800, 480});
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    shell::ScreenFactories screens = testsupport::fakeScreens(calls);
    // These two entries replace the ones from fakeScreens, so the host and the keyboard page are
    // the real classes while the other screens keep their fake factories.
    screens[core::form::kSettings] = [] {
        return std::make_unique<settingsui::settings>(ui::desktop()->loop());
    };
    screens[core::form::kSettingsKeyboard] = [] { return std::make_unique<settingsui::settingsKeyboard>(); };
    shell::FormSet forms(f.loop, screens);
    core::MakeSettingsFile();
    core::MakeKBFile();
    // Setup is set in the file and in the settings in memory, both before the host is created.
    core::WriteINI(core::settingsFile(), "main", "Setup", "true");
    core::settings().Setup = true;
    auto& host = dynamic_cast<settingsui::settings&>(*forms.create(core::form::kSettings));
    // Paints the host once before timing, so its first paint is not charged to the first turn.
    f.desktop.repaintNow();
    for (auto _ : state) {
        host.TabStrip1.setSelectedItem(3);
        f.desktop.repaintNow();
        state.PauseTiming();
        host.TabStrip1.setSelectedItem(1);
        f.desktop.repaintNow();
        state.ResumeTiming();
    }
}
BENCHMARK(keyboardTab)->Unit(benchmark::kMillisecond);

}  // namespace
