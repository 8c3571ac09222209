// The GPS screen shown from the main menu with the simulated navigator:
// ReShow to the painted frame at 1280 x 720 on the headless display; the
// budget is 100 ms. The screen is left between showings (not timed).
#include <benchmark/benchmark.h>

#include "MenuFixture.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "navigation/gps/screen/frmGPS.h"
#include "platform/nav/SimNavigator.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

namespace {

void BM_GpsScreenShown(benchmark::State& state) {
    testsupport::MenuFixture f({1280, 720});
    layout::LoadSkin();
    nav::SimNavigation sim;
    sim.script.nmea = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W\r\n";
    nav::ScopedSystem navigation(sim);
    shell::FormSet forms(
        f.loop, shell::withShellForms(
                    {{core::form::kGps, [&] { return std::make_unique<navigation::frmGPS>(f.loop); }}}));
    shell::astart& start = shell::startForm(forms);
    core::Settings& s = core::settings();
    s.GPSModule = 1;
    s.CurrentForm = core::form::kMainMenu;
    start.LoadGPS(0);  // the first showing loads the screen and starts the navigator
    auto* gps = shell::formNamed<navigation::frmGPS>(core::form::kGps);
    if (gps == nullptr) {
        state.SkipWithError("no GPS screen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        gps->doquit();
        f.desktop.repaintNow();
        state.ResumeTiming();
        gps->ReShow(0);
        f.desktop.repaintNow();
        benchmark::DoNotOptimize(f.desktop.frame().pixel(0, 0));
    }
    gps->doquit();
    s.GPSModule = 0;
}
BENCHMARK(BM_GpsScreenShown)->Unit(benchmark::kMillisecond);

}  // namespace
