/*
 * Paints four small menu pictures in memory from shapes, lines and text, reading no picture file.
 * The two button pictures start from one edged plate, and the two single-caption pictures share
 * one centring helper. Each call builds a new image and returns it by value, so nothing is kept
 * between calls.
 */
#include "shell/screens/MenuArt.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"

namespace shell {

namespace {

const ui::Color kLight(238, 243, 248);
const ui::Color kAccent(46, 197, 245);
const ui::Color kPlate(22, 32, 44);
const ui::Color kEdge(60, 78, 96);

void centredText(ui::Canvas& c, const ui::Font& font, const char* text, const ui::Rect& box,
                 ui::Color colour) {
    // Text larger than the box gives a negative offset and spills over both sides.
    const int w = font.textWidth(text);
    const int h = font.lineHeight();
    c.drawText(font, text, {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2}, colour);
}

// A flat key plate with a one-pixel edge.
ui::Image plate(int w, int h) {
    ui::Image image(w, h, kPlate);
    ui::Canvas(image).drawRect(image.rect(), kEdge);
    return image;
}

}  // namespace

ui::Image makeLoadingPicture() {
    ui::Image image(400, 120, ui::Color::black());
    ui::Canvas c(image);
    // A ring with a lit quarter, then the word.
    c.fillEllipse({84, 32, 56, 56}, ui::Color(36, 46, 58));
    c.fillEllipse({92, 40, 40, 40}, ui::Color::black());
    // The ring's centre is (112, 60), so these bounds cover its upper right quarter. The colour
    // tested must stay the one filled above, or no pixel matches.
    for (int y = 32; y < 60; ++y) {
        for (int x = 112; x < 140; ++x) {
            if (image.pixel(x, y) == ui::Color(36, 46, 58)) {
                image.setPixel(x, y, kAccent);
            }
        }
    }
    ui::Font word("DejaVu Sans", 20, true);
    c.drawText(word, "Loading", {158, 36}, kLight);
    ui::Font line("DejaVu Sans", 10);
    c.drawText(line, "One moment, please", {159, 70}, ui::Color(140, 160, 180));
    return image;
}

ui::Image makeQuitPicture() {
    ui::Image image = plate(44, 44);
    ui::Canvas c(image);
    for (int i = 12; i < 32; ++i) {
        // Three pixels per row thicken each stroke; 43 - i mirrors the column, so row 12 centres
        // its strokes on 12 and 31.
        for (int t = -1; t <= 1; ++t) {
            c.drawLine({i + t, i}, {i + t, i}, kLight);
            c.drawLine({43 - i + t, i}, {43 - i + t, i}, kLight);
        }
    }
    return image;
}

ui::Image makeWatermarkPicture() {
    ui::Image image(176, 40, ui::Color(10, 15, 21));
    ui::Canvas c(image);
    centredText(c, ui::Font("DejaVu Sans", 15, true), "Drivolantix", image.rect(), ui::Color(120, 150, 175));
    return image;
}

ui::Image makeSettingsPicture() {
    ui::Image image = plate(120, 24);
    ui::Canvas c(image);
    centredText(c, ui::Font("DejaVu Sans", 9, true), "Settings", image.rect(), kLight);
    return image;
}

}  // namespace shell
