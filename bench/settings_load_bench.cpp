// deps: dx_core dx_test_support
// One full settings load at start-up: about seventy key reads, each of which
// opens and parses settings.ini. Target: under 2 ms.
#include <benchmark/benchmark.h>

#include "core/defaultfiles.h"
#include "core/keymaps.h"
#include "core/settingsloader.h"
#include "support/ProgramFolder.h"

static void BM_LoadSettings(benchmark::State& state) {
    testsupport::ProgramFolder folder;
    core::MakeSettingsFile();
    for (auto _ : state) {
        core::LoadSettings();
    }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

static void BM_LoadSettingsAndKeyMaps(benchmark::State& state) {
    testsupport::ProgramFolder folder;
    core::MakeSettingsFile();
    core::MakeKBFile();
    for (auto _ : state) {
        core::LoadSettings();
        core::LoadRemoteKeys();
        core::LoadKeyboardKeys();
    }
}
BENCHMARK(BM_LoadSettingsAndKeyMaps)->Unit(benchmark::kMicrosecond);
