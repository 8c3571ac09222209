// deps: dx_controls dx_test_support
// The touch list repainting one full page. Target: at most 2 ms at 1280 x 720.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/UCListBox.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "support/ProgramFolder.h"

namespace {

ui::Image backdrop(int w, int h) {
    ui::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, ui::Color(x * 255 / w, 40, y * 255 / h));
        }
    }
    return image;
}

// One full page of the touch list repainted (background, rows with both
// texts and shadows and a transparent icon, selection bar, arrows), the
// list filling the screen's height and 80 % of its width.
void paintFullPage(benchmark::State& state) {
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    testsupport::ProgramFolder folder;
    core::Settings& s = core::settings();
    s.ScaleFactorY = 1;
    s.ListSpacing = "3";
    s.ScreenHeight = h;
    s.bTSModeEnabled = true;
    s.HighQBlit = true;
    s.ListSelectedBackgroundClr = 0x00804000;
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ui::Form form("bench");
    controls::UCListBox list(form, loop);
    list.setFontName("Verdana");
    list.setFontSize(h >= 720 ? 18 : 12);
    list.move({0, 0, w * 4 / 5, h});
    const ui::Picture bg(backdrop(w, h));
    const ui::Picture arrow(backdrop(40, 60));
    list.SetiMaxVis(bg, 0, 0, h >= 720 ? 18 : 12, 15, arrow, arrow, true);
    list.UseSelBar = true;
    list.SelectedForegroundClr = 0xFFFFFF;
    list.UnSelectedForegroundClr = 0xE0E0E0;
    // A skin's row icon: 40 x 40, transparent round a mark.
    ui::Image mark(40, 40, ui::Color(0, 0, 0, 0));
    ui::Canvas(mark).fillRect({8, 8, 24, 24}, ui::Color(40, 190, 240));
    const ui::Picture icon(mark);
    for (int i = 0; i < 200; ++i) {
        list.AddItem(std::to_string(i + 1) + " - Some Artist Name " + std::to_string(i),
                     "  A Rather Long Song Title " + std::to_string(i), "FILE:" + std::to_string(i), icon);
    }
    list.LoadList();
    int index = 0;
    for (auto _ : state) {
        list.SelectItem(index % 5);
        ++index;
        benchmark::DoNotOptimize(list.surface().row(0));
    }
    state.counters["rows"] = list.pMaxVisible;
}

BENCHMARK(paintFullPage)->Args({1280, 720})->Args({800, 480})->Unit(benchmark::kMillisecond);

}  // namespace
