#include "platform/ui/MessageBoxDialog.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Font.h"
#include "platform/ui/Input.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextWrap.h"

namespace ui {

namespace {

struct Button {
    const char* text;
    int answer;
};

std::vector<Button> buttonsFor(int style) {
    switch (style & 0x0F) {
        case vbOKCancel:
            return {{"OK", vbOK}, {"Cancel", vbCancel}};
        case vbAbortRetryIgnore:
            return {{"Abort", vbAbort}, {"Retry", vbRetry}, {"Ignore", vbIgnore}};
        case vbYesNoCancel:
            return {{"Yes", vbYes}, {"No", vbNo}, {"Cancel", vbCancel}};
        case vbYesNo:
            return {{"Yes", vbYes}, {"No", vbNo}};
        case vbRetryCancel:
            return {{"Retry", vbRetry}, {"Cancel", vbCancel}};
        default:
            return {{"OK", vbOK}};
    }
}

// The box's sizes grow with the program area from 800 x 480 as the other
// drawn dialogs' do; its buttons stay touch-sized.
double scaleFor(Size area) {
    return std::max(1.0, std::min(area.width / 800.0, area.height / 480.0));
}

class Dialog final : public Overlay {
public:
    Dialog(Size area, const std::string& prompt, int style, const std::string& title)
        : title_(title),
          buttons_(buttonsFor(style)),
          icon_(style & 0x70),
          scale_(scaleFor(area)),
          kPad(int(16 * scale_)),
          kIcon(int(40 * scale_)),
          kButtonW(int(110 * scale_)),
          kButtonH(int(44 * scale_)),
          kGap(int(12 * scale_)),
          titleFont_("Tahoma", float(12 * scale_), true),
          text_("Tahoma", float(12 * scale_)),
          markFont_("DejaVu Sans", float(20 * scale_), true) {
        const int maxText = std::max(200, area.width - 2 * kPad - kIcon - 3 * kPad - 20);
        lines_ = wrapText(text_, prompt, maxText);
        int textW = 0;
        for (const auto& l : lines_) {
            textW = std::max(textW, text_.textWidth(l));
        }
        const int iconW = icon_ != 0 ? kIcon + kPad : 0;
        const int buttonsW = int(buttons_.size()) * kButtonW + (int(buttons_.size()) - 1) * kGap;
        int w = std::max({iconW + textW, buttonsW, titleFont_.textWidth(title_) + kPad}) + 2 * kPad;
        w = std::min(std::max(w, int(280 * scale_)), area.width - 8);
        titleH_ = std::max(kButtonH, titleFont_.lineHeight() + kPad);
        const int textH = int(lines_.size()) * text_.lineHeight();
        const int bodyH = std::max(textH, icon_ != 0 ? kIcon : 0);
        int h = titleH_ + kPad + bodyH + kPad + kButtonH + kPad;
        h = std::min(h, area.height - 8);
        rect_ = {(area.width - w) / 2, (area.height - h) / 2, w, h};
    }

    Rect rect() const override { return rect_; }
    bool answered() const noexcept { return answer_ != 0; }
    int answer() const noexcept { return answer_; }

    void paint(Canvas& c) override {
        const look::Palette& pal = look::palette();
        const Rect r{0, 0, rect_.width, rect_.height};
        const Color titleInk = look::paintDialogFrame(c, r, titleH_);
        c.drawText(titleFont_, title_, {kPad, (titleH_ - titleFont_.lineHeight()) / 2}, titleInk);
        int x = kPad;
        const int top = titleH_ + kPad;
        if (icon_ != 0) {
            paintIcon(c, {x, top, kIcon, kIcon});
            x += kIcon + kPad;
        }
        int y = top;
        for (const auto& l : lines_) {
            c.drawText(text_, l, {x, y}, pal.text);
            y += text_.lineHeight();
        }
        for (size_t i = 0; i < buttons_.size(); ++i) {
            Rect b = buttonRect(i);
            bool down = pressed_ == int(i);
            const Color ink = look::paintButtonFace(c, b, down);
            if (focus_ == int(i)) {
                c.drawRect({b.x + 1, b.y + 1, b.width - 2, b.height - 2}, pal.accent);
            }
            int tw = text_.textWidth(buttons_[i].text);
            c.drawText(text_, buttons_[i].text,
                       {b.x + (b.width - tw) / 2 + (down ? 1 : 0), b.y + (b.height - text_.lineHeight()) / 2},
                       ink);
        }
    }

    void mouseDown(Point p) override {
        pressed_ = buttonAt(p);
        if (pressed_ >= 0) {
            focus_ = pressed_;
        }
        invalidateSelf();
    }

    void mouseUp(Point p) override {
        int hit = buttonAt(p);
        if (hit >= 0 && hit == pressed_) {
            answer_ = buttons_[size_t(hit)].answer;
        }
        pressed_ = -1;
        invalidateSelf();
    }

    void keyDown(int keyCode, int /*shift*/) override {
        const int n = int(buttons_.size());
        if (keyCode == vk::Return || keyCode == vk::Space) {
            answer_ = buttons_[size_t(focus_)].answer;
        } else if (keyCode == vk::Escape) {
            for (const auto& b : buttons_) {
                if (b.answer == vbCancel || n == 1) {
                    answer_ = b.answer;
                }
            }
        } else if (keyCode == vk::Left || keyCode == vk::Up) {
            focus_ = (focus_ + n - 1) % n;
        } else if (keyCode == vk::Right || keyCode == vk::Down || keyCode == vk::Tab) {
            focus_ = (focus_ + 1) % n;
        } else {
            for (const auto& b : buttons_) {
                if (keyCode == int(b.text[0])) {
                    answer_ = b.answer;
                }
            }
        }
        invalidateSelf();
    }

    std::vector<Part> parts() const override {
        std::vector<Part> out;
        out.push_back({title_,
                       {kPad, 0, rect_.width - 2 * kPad, titleH_},
                       titleFont_.textWidth(title_) <= rect_.width - 2 * kPad});
        const int x = icon_ != 0 ? 2 * kPad + kIcon : kPad;
        const int top = titleH_ + kPad;
        const int bottom = buttonRect(0).y - kPad;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const int y = top + int(i) * text_.lineHeight();
            const Rect box{x, y, rect_.width - x - kPad, text_.lineHeight()};
            out.push_back(
                {lines_[i], box, text_.textWidth(lines_[i]) <= box.width && box.bottom() <= bottom});
        }
        for (size_t i = 0; i < buttons_.size(); ++i) {
            const Rect b = buttonRect(i);
            out.push_back({buttons_[i].text, b, text_.textWidth(buttons_[i].text) <= b.width, true});
        }
        return out;
    }

private:
    Rect buttonRect(size_t i) const {
        const int n = int(buttons_.size());
        const int total = n * kButtonW + (n - 1) * kGap;
        int x0 = (rect_.width - total) / 2;
        return {x0 + int(i) * (kButtonW + kGap), rect_.height - kPad - kButtonH, kButtonW, kButtonH};
    }

    int buttonAt(Point p) const {
        for (size_t i = 0; i < buttons_.size(); ++i) {
            if (buttonRect(i).contains(p)) {
                return int(i);
            }
        }
        return -1;
    }

    void paintIcon(Canvas& c, const Rect& r) {
        auto centred = [&](const char* text, Color color) {
            int w = markFont_.textWidth(text);
            c.drawText(markFont_, text,
                       {r.x + (r.width - w) / 2, r.y + (r.height - markFont_.lineHeight()) / 2}, color);
        };
        switch (icon_) {
            case vbCritical:
                c.fillEllipse(r, Color(200, 30, 30));
                for (int d = -2; d <= 2; ++d) {
                    const int a = r.width * 12 / 40;
                    const int b = r.width * 27 / 40;
                    c.drawLine({r.x + a + d, r.y + a}, {r.x + b + d, r.y + b}, Color::white());
                    c.drawLine({r.x + b + d, r.y + a}, {r.x + a + d, r.y + b}, Color::white());
                }
                break;
            case vbExclamation:
                for (int row = 0; row < r.height; ++row) {
                    int half = row * r.width / (2 * r.height);
                    c.fillRect({r.x + r.width / 2 - half, r.y + row, 2 * half + 1, 1}, Color(240, 200, 0));
                }
                centred("!", Color::black());
                break;
            case vbQuestion:
                c.fillEllipse(r, look::palette().accent);
                centred("?", look::palette().background);
                break;
            default:
                c.fillEllipse(r, look::palette().accent);
                centred("i", look::palette().background);
                break;
        }
    }

    void invalidateSelf() {
        if (Desktop* d = desktop()) {
            d->invalidate(rect_);
        }
    }

    std::string title_;
    std::vector<Button> buttons_;
    int icon_;
    // Fixed for the box's life, from the area it opened on.
    const double scale_;
    const int kPad;
    const int kIcon;
    const int kButtonW;
    const int kButtonH;
    const int kGap;
    Font titleFont_;
    Font text_;
    Font markFont_;
    std::vector<std::string> lines_;
    int titleH_ = 0;
    Rect rect_;
    int pressed_ = -1;
    int focus_ = 0;
    int answer_ = 0;
};

}  // namespace

CanvasMessageBox::CanvasMessageBox(Desktop& desktop, std::string defaultTitle)
    : desktop_(desktop), defaultTitle_(std::move(defaultTitle)) {}

int CanvasMessageBox::show(const std::string& prompt, int style, const std::string& title) {
    Dialog dialog(desktop_.programArea(), prompt, style, title.empty() ? defaultTitle_ : title);
    desktop_.runModal(dialog, [&] { return dialog.answered(); });
    return dialog.answered() ? dialog.answer() : defaultAnswer(style);
}

}  // namespace ui
