/*
 * Lays out the on-screen keyboard in the control's own units, moves the selection between keys and
 * paints the result. UCResize works out the key rectangles and the search line's height from the
 * current width. The moves compare those rectangles, while painting and hit tests turn them into
 * pixels through toPixels. Until UCResize has run, the rectangles are empty, so it comes before
 * the other steps, and again after a change of width, scale or search font.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/UCOSK.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Twips.h"

namespace controls {

float UCOSK::ScaleWidth() const noexcept {
    // Mode 1 is twips and mode 3 is pixels. Other modes use the user scale, which Scale_ sets
    // together with mode 0.
    switch (scaleMode_) {
        case 1:
            return float(ui::pixelsToTwipsX(width()));
        case 3:
            return float(width());
        default:
            return float(userScaleWidth_);
    }
}

float UCOSK::ScaleHeight() const noexcept {
    switch (scaleMode_) {
        case 1:
            return float(ui::pixelsToTwipsY(height()));
        case 3:
            return float(height());
        default:
            return float(userScaleHeight_);
    }
}

void UCOSK::setScaleMode(int16_t mode) {
    // The key rectangles keep the units they were laid out in, so UCResize has to follow before
    // they are used with the new mode.
    scaleMode_ = mode;
    scaleLeft_ = 0;
    scaleTop_ = 0;
}

void UCOSK::Scale_(float X1, float Y1, float X2, float Y2) {
    scaleMode_ = 0;
    scaleLeft_ = X1;
    scaleTop_ = Y1;
    // The corners give both origin and extent: Scale_(100, 0, 1100, 500) puts the origin at 100, 0
    // and makes the control 1000 units wide and 500 high.
    userScaleWidth_ = X2 - X1;
    userScaleHeight_ = Y2 - Y1;
}

double UCOSK::unitsPerPixel() const noexcept {
    // A control without width would divide by zero, so it falls back to twips. The horizontal
    // figure serves both axes, which keeps the keys square.
    return width() > 0 ? double(ScaleWidth()) / width() : ui::twipsPerPixelX();
}

double UCOSK::lineUnits(const ui::Font& font) const {
    return font.lineHeight() * unitsPerPixel();
}

ui::Rect UCOSK::toPixels(const KeyRect& r) const noexcept {
    const double u = unitsPerPixel();
    auto px = [&](double v) { return int(std::lround(v / u)); };
    // Edges are rounded, not widths, so that neighbours meet. With keys 10.4 pixels wide the edges
    // fall at 0, 10 and 21, giving widths of 10 and 11 rather than a gap.
    int left = px(r.left - scaleLeft_);
    int top = px(r.top - scaleTop_);
    return {left, top, px(r.left - scaleLeft_ + r.width) - left, px(r.top - scaleTop_ + r.height) - top};
}

void UCOSK::UCResize() {
    const double w = ScaleWidth();
    // The width is shared out as ten key units, and a key is as high as one unit.
    const double k = w / 10;
    lineUnits_ = lineUnits(searchFont_);
    const double c = lineUnits_;  // the caption line
    const double t = lineUnits_;  // the typed-text line
    const double firstTop = c + t + 0.15 * t;
    // Every edge is a whole number of key units, so keys of one column
    // share their left edge exactly (the moves compare edges).
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 10; ++col) {
            keys_[size_t(row * 10 + col)].rect = {col * k, firstTop + row * k, k, k};
        }
    }
    // The bottom row fills the same ten units with four keys: 3 + 4 + 1 + 2.
    const double bottomTop = firstTop + 4 * k;
    keys_[40].rect = {0, bottomTop, 3 * k, k};
    keys_[41].rect = {3 * k, bottomTop, 4 * k, k};
    keys_[42].rect = {7 * k, bottomTop, k, k};
    keys_[43].rect = {8 * k, bottomTop, 2 * k, k};
    for (auto& key : keys_) {
        key.back = backOle_;
    }
    // Key 0 starts out selected and highlighted in white. savedColor_ takes the background colour
    // it had just before.
    keys_[0].back = ui::kOleWhite;
    selected_ = 0;
    highlight_ = 0;
    savedColor_ = backOle_;
    textLineBack_ = backOle_;
    // The height follows from the width. At 6000 units wide with a line of 300, k is 600 and the
    // height 3000 + 300 + 300 + 45 = 3645 units, or 243 pixels at 15 units per pixel.
    const double heightUnits = 5 * k + c + t + 0.15 * t;
    setHeight(int(std::lround(heightUnits / unitsPerPixel())));
    invalidate();
}

// Tests the same rounded rectangles that paint draws, so a touch matches what is seen. If two
// overlap, the lower index wins.
int UCOSK::keyAt(ui::Point p) const noexcept {
    for (int i = 0; i < kKeyCount; ++i) {
        if (toPixels(keys_[size_t(i)].rect).contains(p)) {
            return i;
        }
    }
    return -1;
}

void UCOSK::MoveLeft() {
    const KeyRect sel = keys_[size_t(selected_)].rect;
    std::vector<int> list;
    for (int i = 0; i < kKeyCount; ++i) {
        const KeyRect& r = keys_[size_t(i)].rect;
        if (r.left >= sel.left) {
            continue;
        }
        // One key per row: the one furthest right.
        auto same =
            std::find_if(list.begin(), list.end(), [&](int j) { return keys_[size_t(j)].rect.top == r.top; });
        if (same == list.end()) {
            list.push_back(i);
        } else if (keys_[size_t(*same)].rect.left < r.left) {
            *same = i;
        }
    }
    // At the left edge the list is empty and key 0 stands in. It passes the row test below in the
    // top row alone, so elsewhere the selection stays put.
    if (list.empty()) {
        list.push_back(0);
    }
    for (int i : list) {
        if (keys_[size_t(i)].rect.top == sel.top) {
            select(i);
            return;
        }
    }
}

// Indexes run left to right within a row, so the first match is the nearest key. At the end of a
// row nothing matches and the selection does not wrap.
void UCOSK::MoveRight() {
    const KeyRect sel = keys_[size_t(selected_)].rect;
    std::vector<int> list;
    for (int i = 0; i < kKeyCount; ++i) {
        if (keys_[size_t(i)].rect.left > sel.left) {
            list.push_back(i);
        }
    }
    if (list.empty()) {
        list.push_back(0);
    }
    for (int i : list) {
        const KeyRect& r = keys_[size_t(i)].rect;
        if (r.top == sel.top && r.left > sel.left) {
            select(i);
            return;
        }
    }
}

namespace {

// True when a strictly wider key spans the selected one's columns. Key 41, from 3k to 7k, covers
// key 35, from 5k to 6k.
bool covers(const UCOSK::KeyRect& wide, const UCOSK::KeyRect& sel) {
    return wide.width > sel.width && wide.left <= sel.left && wide.left + wide.width >= sel.left + sel.width;
}

}  // namespace

void UCOSK::MoveUp() {
    const KeyRect sel = keys_[size_t(selected_)].rect;
    std::vector<int> list;
    // Counting down puts the nearest row above first. The way back can differ from the way down:
    // key 35 leads down to 41, but 41 leads up to 33, which shares its left edge.
    for (int i = kKeyCount - 1; i >= 0; --i) {
        if (keys_[size_t(i)].rect.top < sel.top) {
            list.push_back(i);
        }
    }
    if (list.empty()) {
        list.push_back(0);
    }
    for (int i : list) {
        const KeyRect& r = keys_[size_t(i)].rect;
        if (r.left == sel.left || covers(r, sel)) {
            select(i);
            return;
        }
    }
}

void UCOSK::MoveDown() {
    const KeyRect sel = keys_[size_t(selected_)].rect;
    std::vector<int> list;
    for (int i = 0; i < kKeyCount; ++i) {
        if (keys_[size_t(i)].rect.top > sel.top) {
            list.push_back(i);
        }
    }
    if (list.empty()) {
        list.push_back(0);
    }
    for (int i : list) {
        const KeyRect& r = keys_[size_t(i)].rect;
        if ((r.left == sel.left && r.top > sel.top) || covers(r, sel)) {
            select(i);
            return;
        }
    }
}

void UCOSK::paint(ui::Canvas& canvas) {
    canvas.fillRect(localRect(), ui::colorFromOle(backOle_));
    const ui::Color searchColor = ui::colorFromOle(searchColor_);
    const double u = unitsPerPixel();
    const int captionPx = int(std::lround(lineUnits_ / u));
    const int textPx = captionPx;
    if (captionVisible_) {
        canvas.drawText(searchFont_, caption_, {0, 0}, searchColor);
    }
    // The typed-text line sizes itself to its text.
    const int textW = std::max(searchFont_.textWidth(text_) + 4, 4);
    // The extra 4 pixels in the width leave 2 on either side of the text, and an empty text still
    // shows as a narrow box.
    const ui::Rect textLine{0, captionPx, textW, textPx};
    canvas.fillRect(textLine, ui::colorFromOle(textLineBack_));
    canvas.drawRect(textLine, ui::Color(64, 64, 64));
    canvas.drawText(searchFont_, text_, {2, captionPx}, searchColor);
    const ui::Rect frame{0, captionPx, width(), textPx};
    canvas.drawRect(frame, ui::Color::white());
    canvas.drawRect({frame.x + 1, frame.y + 1, frame.width - 2, frame.height - 2}, ui::Color::white());

    const ui::Color keyText = ui::colorFromOle(keyColor_);
    for (const Key& key : keys_) {
        ui::Rect r = toPixels(key.rect);
        canvas.fillRect(r, ui::colorFromOle(key.back));
        canvas.drawRect(r, ui::Color(64, 64, 64));
        int w = keyFont_.textWidth(key.caption);
        // Centres the caption across the key. A caption wider than its key gets a negative offset
        // and starts left of it.
        canvas.drawText(keyFont_, key.caption, {r.x + (r.width - w) / 2, r.y}, keyText);
    }
}

}  // namespace controls
