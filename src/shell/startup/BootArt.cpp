#include "shell/startup/BootArt.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"

namespace shell {

namespace {

ui::Color lerp(ui::Color a, ui::Color b, double t) {
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return ui::Color(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

}  // namespace

ui::Image makeBootPicture() {
    constexpr int kW = 586;
    constexpr int kH = 220;
    ui::Image image(kW, kH);
    ui::Canvas c(image);
    // A night-blue sky fading to black, like a dashboard at dusk.
    for (int y = 0; y < kH; ++y) {
        c.fillRect({0, y, kW, 1}, lerp(ui::Color(16, 30, 58), ui::Color(2, 4, 10), double(y) / (kH - 1)));
    }
    // A soft glow behind the name.
    for (int r = 150; r > 0; r -= 6) {
        c.blendRect({kW / 2 - r * 2, 78 - r / 3, r * 4, r * 2 / 3}, ui::Color(40, 110, 170), 10);
    }
    ui::Font title("DejaVu Sans", 40, true);
    const char* name = "Drivolantix";
    int w = title.textWidth(name);
    c.drawText(title, name, {(kW - w) / 2 + 2, 52}, ui::Color(0, 0, 0));
    c.drawText(title, name, {(kW - w) / 2, 50}, ui::Color(235, 240, 245));
    ui::Font tag("DejaVu Sans", 12);
    const char* line = "in-car media";
    w = tag.textWidth(line);
    c.drawText(tag, line, {(kW - w) / 2, 122}, ui::Color(140, 180, 210));
    // A thin accent under the name and the track where the bar runs
    // (at 88 % of the height, 1 % in from the left, 97.7 % wide).
    c.fillRect({kW / 2 - 120, 112, 240, 1}, ui::Color(70, 150, 210));
    const int trackX = int(std::lround(kW * 0.01));
    const int trackW = int(std::lround(kW - kW * 0.023));
    const int trackY = int(std::lround(kH * 0.88));
    c.fillRect({trackX - 1, trackY - 1, trackW + 2, std::min(24, kH - trackY) + 1}, ui::Color(30, 40, 55));
    c.fillRect({trackX, trackY, trackW, std::min(24, kH - trackY) - 1}, ui::Color(8, 12, 20));
    return image;
}

ui::Image makeBarPicture() {
    constexpr int kW = 400;
    constexpr int kH = 20;
    ui::Image image(kW, kH);
    for (int y = 0; y < kH; ++y) {
        // Brighter at the top edge: a lit strip.
        double shade = 1.0 - 0.45 * double(y) / (kH - 1);
        for (int x = 0; x < kW; ++x) {
            ui::Color base = lerp(ui::Color(30, 130, 200), ui::Color(90, 210, 230), double(x) / (kW - 1));
            image.setPixel(
                x, y,
                ui::Color(int(base.red() * shade), int(base.green() * shade), int(base.blue() * shade)));
        }
    }
    return image;
}

}  // namespace shell
