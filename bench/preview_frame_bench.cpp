// deps: dx_settingsui_visuals dx_platform_ui
// The visualisation page's preview. RenderObject alone: microseconds per
// frame. A whole frame as the page draws it (backdrop stretched to three
// times the box, the turning cube, the title in white then black one pixel
// down and right) on 800 x 480 in software. Target: at least 30 frames/s.
#include <benchmark/benchmark.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "settingsui/visuals/cls3dObject.h"

namespace {

// A stand-in photograph: smooth shading with some fine detail.
ui::Image backdrop(int w, int h) {
    ui::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, ui::Color(x * 255 / w, ((x ^ y) & 31) * 4, y * 255 / h));
        }
    }
    return image;
}

void renderObject(benchmark::State& state) {
    ui::Image surface(int(state.range(0)), int(state.range(1)));
    settingsui::cls3dObject cube;
    cube.LoadObject(surface, 0, 0, -75, 2.5, 0, 0, 0);
    for (auto _ : state) {
        cube.SetRotations(cube.RotateX() + 1, cube.RotateY() + 1, cube.RotateZ() + 1);
        cube.RenderObject();
        benchmark::DoNotOptimize(surface.row(0));
    }
}
BENCHMARK(renderObject)->Args({320, 240})->Args({800, 480})->Unit(benchmark::kMicrosecond);

void wholeFrame(benchmark::State& state) {
    const int w = 800;
    const int h = 480;
    ui::Image surface(w, h);
    const ui::Image picture = backdrop(640, 480);
    const ui::Font font("MS Sans Serif", 14);
    settingsui::cls3dObject cube;
    cube.LoadObject(surface, 0, 0, -75, 2.5, 0, 0, 0);
    int offsetX = 0;
    int offsetY = 0;
    int titleX = 0;
    int titleY = 0;
    int titleWidth = 0;
    for (auto _ : state) {
        ui::Canvas canvas(surface);
        canvas.stretchBlit(picture, picture.rect(), {offsetX - w / 2, offsetY - h / 2, 3 * w, 3 * h},
                           ui::StretchMode::BlackOnWhite);
        offsetX = offsetX < -300 ? 0 : offsetX - 1;
        offsetY = offsetY < -150 ? 0 : offsetY - 1;
        cube.SetRotations(cube.RotateX() + 1, cube.RotateY() + 1, cube.RotateZ() + 1);
        cube.RenderObject();
        titleX = (titleX + 1) % 90;
        titleY = (titleY + 1) % 126;
        titleWidth = canvas.drawText(font, "Drivolantix", {titleX, titleY}, ui::Color::white());
        canvas.drawText(font, "Drivolantix", {titleX + 1, titleY + 1}, ui::Color::black());
        benchmark::DoNotOptimize(surface.row(0));
    }
    state.counters["title px"] = titleWidth;  // 0 would mean no font was found
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(wholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
