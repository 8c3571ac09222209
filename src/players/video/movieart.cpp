#include "players/video/movieart.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace players::movieart {

namespace {

constexpr int kSize = 48;
const ui::Color kLight(238, 243, 248);
const ui::Color kPlate(22, 32, 44);
const ui::Color kEdge(60, 78, 96);

struct P {
    double x, y;
};

double side(P a, P b, P p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Fills the pixels whose centres lie inside the triangle.
void fillTriangle(ui::Image& image, P a, P b, P c, ui::Color colour) {
    const int x0 = std::max(0, int(std::min({a.x, b.x, c.x})));
    const int x1 = std::min(image.width() - 1, int(std::max({a.x, b.x, c.x})));
    const int y0 = std::max(0, int(std::min({a.y, b.y, c.y})));
    const int y1 = std::min(image.height() - 1, int(std::max({a.y, b.y, c.y})));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const P p{x + 0.5, y + 0.5};
            const double d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
            const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(negative && positive)) {
                image.setPixel(x, y, colour);
            }
        }
    }
}

// Two arrow heads side by side, pointing right (or left).
void doubleArrow(ui::Image& image, bool right) {
    for (double start : {12.0, 24.0}) {
        const double tip = right ? start + 12 : start, back = right ? start : start + 12;
        fillTriangle(image, {back, 14}, {back, 34}, {tip, 24}, kLight);
    }
}

// A speaker: the box and its cone.
void speaker(ui::Canvas& c, ui::Image& image) {
    c.fillRect({9, 19, 6, 10}, kLight);
    fillTriangle(image, {14, 19}, {24, 11}, {24, 37}, kLight);
    fillTriangle(image, {14, 19}, {24, 37}, {14, 29}, kLight);
}

}  // namespace

ui::Image buttonPicture(Button button) {
    ui::Image image(kSize, kSize, kPlate);
    ui::Canvas c(image);
    c.drawRect(image.rect(), kEdge);
    switch (button) {
        case Button::Rewind:
            doubleArrow(image, false);
            break;
        case Button::FastForward:
            doubleArrow(image, true);
            break;
        case Button::Pause:
            c.fillRect({15, 13, 6, 22}, kLight);
            c.fillRect({27, 13, 6, 22}, kLight);
            break;
        case Button::MainMenu:  // a house
            fillTriangle(image, {10, 24}, {38, 24}, {24, 11}, kLight);
            c.fillRect({14, 24, 20, 13}, kLight);
            c.fillRect({21, 29, 6, 8}, kPlate);
            break;
        case Button::Library:  // the lines of a list
            for (int y : {14, 22, 30}) {
                c.fillRect({12, y, 4, 4}, kLight);
                c.fillRect({19, y, 17, 4}, kLight);
            }
            break;
        case Button::VolumeUp:
            speaker(c, image);
            c.fillRect({28, 22, 12, 4}, kLight);
            c.fillRect({32, 18, 4, 12}, kLight);
            break;
        case Button::VolumeDown:
            speaker(c, image);
            c.fillRect({28, 22, 12, 4}, kLight);
            break;
    }
    return image;
}

}  // namespace players::movieart
