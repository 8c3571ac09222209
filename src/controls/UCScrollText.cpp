/*
 * Shows one line of text over a matching piece of the background picture, and scrolls it when it
 * is too wide. ScrollText stores its arguments, measures the text, prepares the background and
 * decides whether the timer runs. Each tick then has drawFrame compose a whole frame from that
 * stored state. ReBlit repeats the last ScrollText with another picture and place.
 */
#include "controls/UCScrollText.h"

#include "controls/ListMath.h"
#include "core/settings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Canvas.h"

namespace controls {

namespace {

const std::string kGap = "     ";

}  // namespace

UCScrollText::UCScrollText(ui::Form& parent, event::EventLoop& loop)
    : ui::Control(parent), Timer1_(loop, [this] { tick(); }) {
    ui::Control::setBackColor(ui::Color::black());
    // Each frame covers the whole strip, so what lies under it is not
    // drawn again every 15 ms.
    setOpaque(true);
    Timer1_.setInterval(15);
}

void UCScrollText::ScrollText(const std::string& strTxt, uint32_t FColor, int32_t fsize,
                              const std::string& fname, bool fItalic, bool fBold,
                              const std::string& spicFilename, int32_t UCLeft, int32_t uctop) {
    const core::Settings& s = core::settings();
    LastText_ = strTxt;
    LastColor_ = FColor;
    LastSize_ = fsize;
    LastFont_ = fname;
    LastItalic_ = fItalic;
    LastBold_ = fBold;
    StoredLeftPx_ = UCLeft;
    StoredTopPx_ = uctop;

    label1Caption_ = strTxt;
    label1Font_ = ui::Font(fname, s.ScaleFactorY * float(fsize), fBold, fItalic);
    TextY_ = 0;
    TextColor_ = FColor;
    // A picture that cannot be loaded leaves the last one (and its ratios) in use.
    if (auto picture = ui::Picture::load(spicFilename); picture && picture->hasBitmap()) {
        BackgroundPicture_ = *picture;
        if (s.ScreenWidth > 0 && s.ScreenHeight > 0) {
            // Picture pixels per screen pixel. A picture 1920 wide on a 1280 screen gives 1.5, so
            // a control at 100 and 400 wide is cut from 150, 600 wide.
            XRatio_ = double(BackgroundPicture_.width()) / s.ScreenWidth;
            YRatio_ = double(BackgroundPicture_.height()) / s.ScreenHeight;
        }
    }
    DrawnText_ = strTxt;
    setHeight(label1Font_.lineHeight());

    const int textOnly = label1Font_.textWidth(strTxt);
    label1Width_ = textOnly;
    if (textOnly > width()) {
        label1Caption_ = strTxt + kGap;
        label1Width_ = label1Font_.textWidth(label1Caption_);
        // Scrolling starts one gap width from the left edge. With a text of 500 pixels and a gap
        // of 20, label1Width_ is 520 and ScrollX_ starts at 20.
        ScrollX_ = label1Width_ - textOnly;
        Timer1_.setEnabled(false);
        Timer1_.setEnabled(true);
        DrawnText_ = strTxt + kGap + strTxt;
    } else {
        // Stops the scrolling a wider text may have started earlier.
        Timer1_.setEnabled(false);
    }

    // Made after setHeight so that it has the final size. Without a picture it stays black, so the
    // frame still covers the strip.
    background_ = ui::Image(width(), height(), ui::Color::black());
    haveBackground_ = BackgroundPicture_.hasBitmap();
    if (haveBackground_) {
        ui::Canvas c(background_);
        c.stretchBlit(BackgroundPicture_.image(),
                      {cint(StoredLeftPx_ * XRatio_), cint(StoredTopPx_ * YRatio_), cint(width() * XRatio_),
                       cint(height() * YRatio_)},
                      localRect(), ui::StretchMode::BlackOnWhite);
    }
    drawFrame((width() - label1Width_) / 2);
}

// The background goes first because it wipes the previous frame. The black shadow, 3 right and 5
// down, precedes the text so that the text lies on top.
void UCScrollText::drawFrame(int32_t x) {
    ui::Canvas canvas(surface());
    canvas.blit(background_, background_.rect(), {0, 0});
    canvas.drawText(label1Font_, DrawnText_, {x + 3, TextY_ + 5}, ui::Color::black());
    canvas.drawText(label1Font_, DrawnText_, {x, TextY_}, ui::colorFromOle(TextColor_));
    lastTextX_ = x;
    invalidate();
}

void UCScrollText::tick() {
    // At -label1Width_ the second copy in DrawnText_ has reached the left edge, so jumping to 0
    // shows the same picture and the loop has no seam.
    if (ScrollX_ <= -label1Width_) {
        ScrollX_ = 0;
    }
    drawFrame(ScrollX_);
    --ScrollX_;
}

void UCScrollText::ReBlit(const std::string& ssPicFilename, double UCLeft, int32_t uctop) {
    // Does nothing without a picture name or before ScrollText has stored a font name. The strings
    // passed are the very members ScrollText assigns, so they are assigned to themselves and keep
    // their value.
    if (!ssPicFilename.empty() && !LastFont_.empty()) {
        ScrollText(LastText_, LastColor_, LastSize_, LastFont_, LastItalic_, LastBold_, ssPicFilename,
                   runtime::toLong(UCLeft), uctop);
    }
}

int32_t UCScrollText::GetLabelSizeX() const {
    return label1Width_;
}

int32_t UCScrollText::GetLabelSizeY() const {
    // This is the line height of the font last set by TestFitGetX, not of the text on show.
    return label2Font_.lineHeight();
}

int32_t UCScrollText::TestFitGetX(const std::string& strTxt, int32_t fsize, bool fBold,
                                  const std::string& fname, const std::string& fItalic) {
    auto italic = runtime::parseBoolean(fItalic, runtime::NumberStyle{});
    label2Caption_ = strTxt;
    label2Font_ = ui::Font(fname, core::settings().ScaleFactorY * float(fsize), fBold, false);
    // The label has already taken the new text and an upright font, so a failed call still changes
    // what GetLabelSizeY returns.
    if (!italic) {
        throw runtime::makeError(runtime::err::kTypeMismatch);
    }
    label2Font_.setItalic(*italic);
    return label2Font_.textWidth(label2Caption_);
}

}  // namespace controls
