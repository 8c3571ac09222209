// The settings screen on a headless 1280x720 display with the default skin:
// opening it from the main menu's clock bar to the painted frame, a tab
// change to each page, and one tick of its status timer.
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
#include "platform/ui/FormRegistry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/shellforms.h"

namespace {

// Times the real settings screen, reached as a user would by clicking the menu's clock bar.
// Screens starts from fake screens, puts in the real settings host and three of its pages, adds
// the shell's own forms, then loads and shows the menu so that the bar can be clicked. The opening
// benchmark closes the screen after each round so that the next click builds it again; the other
// two open it once, untimed, and then work on its tabs or its timer handler.
struct Screens {
    Screens() : forms(f.loop, shell::withShellForms(screens())) {
        core::MakeSettingsFile();
        core::WriteINI(core::settingsFile(), "main", "Setup", "true");
        core::settings().Setup = true;
        f.folder.write("debug.log", "12/17/2026 6:00:00 PM - Start\r\n");
        shell::menuForm(forms).Load();
        shell::menuForm(forms).ReShow();
        // Runs what loading and showing the menu left queued, so that it does not fall into the
        // first measurement.
        f.loop.pumpPending();
        core::settings().CurrentForm = core::form::kMainMenu;
    }
    ~Screens() {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    // Called while forms is being initialised; calls is declared above forms for that reason.
    shell::ScreenFactories screens() {
        shell::ScreenFactories all = testsupport::fakeScreens(calls);
        all[core::form::kSettings] = [] {
            return std::make_unique<settingsui::settings>(ui::desktop()->loop());
        };
        all[core::form::kSettingsAppearance] = [] {
            return std::make_unique<settingsui::settingsAppearance>();
        };
        all[core::form::kSettingsActions] = [] { return std::make_unique<settingsui::settingsActions>(); };
        all[core::form::kSettingsDebug] = [] { return std::make_unique<settingsui::settingsDebug>(); };
        return all;
    }
    // Valid only while the settings screen is open, since the found pointer is dereferenced
    // unchecked. The reference must not be kept past close().
    settingsui::settings& host() {
        return dynamic_cast<settingsui::settings&>(*ui::forms().find(core::form::kSettings));
    }
    // Back to the main menu, the screen gone as Done leaves it.
    void close() {
        // The form is released first, then queued work is run, and CurrentForm is set last so that
        // nothing run by the pump can change it afterwards.
        forms.release(core::form::kSettings);
        f.loop.pumpPending();
        core::settings().CurrentForm = core::form::kMainMenu;
    }

    testsupport::MenuFixture f{{1280, 720}};
    registry::ScopedSystemFolder system{f.folder.path()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    testsupport::Calls calls;
    shell::FormSet forms;
};

void BM_OpenFromTheClockBar(benchmark::State& state) {
    Screens h;
    for (auto _ : state) {
        shell::menuForm(h.forms).ClockBar.Click();
        h.f.desktop.repaintNow();
        state.PauseTiming();
        // Without this check, a click that opened nothing would count as a very fast opening.
        if (ui::forms().find(core::form::kSettings) == nullptr) {
            state.SkipWithError("the clock bar opened no settings screen");
            break;
        }
        // Closing is kept out of the figure, and without it the next click would find the screen
        // already there.
        h.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFromTheClockBar)->Unit(benchmark::kMillisecond);

// From tab 1 to the page's tab, painted.
void BM_TabChange(benchmark::State& state) {
    Screens h;
    shell::menuForm(h.forms).ClockBar.Click();
    settingsui::settings& host = h.host();
    for (auto _ : state) {
        // The benchmark's argument is the tab number itself: 4, 7 or 8.
        host.TabStrip1.setSelectedItem(int(state.range(0)));
        h.f.desktop.repaintNow();
        state.PauseTiming();
        // Returns to tab 1 untimed, so that each timed step after it starts from the same page.
        host.TabStrip1.setSelectedItem(1);
        h.f.desktop.repaintNow();
        state.ResumeTiming();
    }
}
// Appearance, behaviour, debug.
BENCHMARK(BM_TabChange)->Arg(4)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_StatusTimerTick(benchmark::State& state) {
    Screens h;
    shell::menuForm(h.forms).ClockBar.Click();
    settingsui::settings& host = h.host();
    for (auto _ : state) {
        // Calls the handler directly, so the figure holds its work and no waiting for the timer.
        host.Timer1_Timer();
    }
}
BENCHMARK(BM_StatusTimerTick)->Unit(benchmark::kMicrosecond);

}  // namespace
