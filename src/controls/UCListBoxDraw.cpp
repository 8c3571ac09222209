/*
 * Lays the list out and paints it onto the control's own surface. SetiMaxVis turns the font size
 * and spacing into a row height and keeps the background and arrow pictures; DrawIT then paints
 * the background, the visible rows and the arrows, in that order, since each lies over the one
 * before. The row height and UsableHeight_ set here are also what LoadList derives its page size
 * from. The stretched background and the scaled row pictures are kept between repaints, and
 * SetiMaxVis discards both.
 */
#include <algorithm>

#include "controls/ListMath.h"
#include "controls/UCListBox.h"
#include "core/busy.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Locale.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Twips.h"

namespace controls {

namespace {

// Read from the settings at each call; drawBackground compares the same setting with its stored
// copy, so a change there rebuilds the kept background.
ui::StretchMode listStretchMode() {
    return core::settings().HighQBlit ? ui::StretchMode::Halftone : ui::StretchMode::BlackOnWhite;
}

// ListSpacing as a number; 0 or no number would give no row height, so the
// setting's default takes its place.
double listSpacing() {
    auto value = runtime::parseNumber(core::settings().ListSpacing, runtime::NumberStyle{});
    return value && *value != 0 ? *value : 3.0;
}

// A list shows a handful of icons and two arrows.
constexpr size_t kKeptPictures = 8;

// Bounds in the wrong order are swapped. For an empty list DrawRow asks for 0 to -1, which becomes
// -1 to 0, so index 0 passes here and DrawRow's null check has to stop it.
int32_t clampIndex(int32_t v, int32_t low, int32_t high) {
    if (high < low) {
        std::swap(low, high);
    }
    return v > high ? high : (v < low ? low : v);
}

}  // namespace

// Rows already in the list stay, but the selection and CurrentSong go back to 0. pMaxVisible is
// not set here, so LoadList must follow before paging or SelectItem is used.
bool UCListBox::SetiMaxVis(const ui::Picture& sPic1, int32_t Lft, int32_t Tp, int32_t ListFntSz,
                           int32_t /*TwipsPerPixelY*/, const ui::Picture& UpArrowPic,
                           const ui::Picture& DownArrowPic, bool UseCurrentsong) {
    core::Settings& s = core::settings();
    UseCurrentsong_ = UseCurrentsong;
    // A new layout ends whatever the list was busy with.
    core::ClearBusy();
    labelFont_.setSize(s.ScaleFactorY * float(ListFntSz));
    CurrentSong = 0;
    LineHeight_ = labelFont_.lineHeight();
    Lft_ = Lft;
    Tp_ = Tp;
    sPic1_ = sPic1;
    SelectedItem_ = 0;
    // A line height of 30 with spacing 3 gives 30 + 10 = 40, so a larger ListSpacing puts the rows
    // closer together.
    RowHeight_ = cint(LineHeight_ + LineHeight_ / listSpacing());
    // The full height for now; LoadList trims it to a whole number of rows.
    UsableHeight_ = height();
    HasSetImax = true;
    // Name, bold and italic follow the measuring font, but the size does not: surfaceFont_ keeps
    // the one given to setFontSize or setFont.
    surfaceFont_.setBold(labelFont_.bold());
    surfaceFont_.setItalic(labelFont_.italic());
    surfaceFont_.setName(labelFont_.name());
    BackgroundRatio_ = width() > 0 ? float(sPic1.width()) / float(width()) : 0.0f;
    UpArrowPic_ = UpArrowPic;
    DownArrowPic_ = DownArrowPic;
    // Forces drawBackground to stretch again. Comparing addresses would not be enough, since a new
    // picture could have the same one as the old.
    backgroundSource_ = nullptr;
    // A new layout brings new sizes, often a new skin's pictures.
    scaledPictures_.clear();
    if (sPic1.hasBitmap()) {
        ui::Canvas canvas(surface());
        canvas.stretchBlit(sPic1.image(),
                           {Lft, cint(ui::twipsToPixelsY(Tp) * BackgroundRatio_), sPic1.width(),
                            cint(height() * double(BackgroundRatio_))},
                           {0, 0, width(), height()}, listStretchMode());
    }
    return true;
}

void UCListBox::ReDrawList() {
    DrawIT(pStartItem, CurrentSong);
}

// Returns false when there is no picture or no usable screen height, and DrawIT then fills the
// surface with the back colour.
bool UCListBox::drawBackground() {
    if (!sPic1_.hasBitmap()) {
        return false;
    }
    const core::Settings& s = core::settings();
    // Screen pixels per picture pixel, going by height. With a screen 480 high and a picture 960
    // high it is 0.5, so a list 100 pixels down and 200 high takes its part from picture row 200,
    // 400 rows high.
    const double ratio = double(s.ScreenHeight) / double(sPic1_.height());
    if (ratio <= 0) {
        return false;
    }
    const ui::Rect src{Lft_, cint(ui::twipsToPixelsY(Tp_) / ratio), sPic1_.width(), cint(height() / ratio)};
    const bool smooth = s.HighQBlit;
    // The background only changes with the set-up: stretch it once and
    // copy it on every repaint.
    if (backgroundSource_ != &sPic1_.image() || backgroundKey_ != src || backgroundSmooth_ != smooth ||
        background_.size() != size()) {
        background_ = ui::Image(width(), height(), backColor());
        ui::Canvas c(background_);
        c.stretchBlit(sPic1_.image(), src, {0, 0, width(), height()}, listStretchMode());
        backgroundSource_ = &sPic1_.image();
        backgroundKey_ = src;
        backgroundSmooth_ = smooth;
    }
    ui::Canvas canvas(surface());
    canvas.blit(background_, background_.rect(), {0, 0});
    return true;
}

void UCListBox::DrawIT(int32_t start, int32_t song) {
    // Set before any row is drawn, because DrawRow works out its y from pStartItem. It is stored
    // even if nothing can be painted yet.
    pStartItem = start;
    // The background covers the whole surface; the fill is only for lists
    // without one.
    if (HasSetImax && !drawBackground()) {
        surface().fill(backColor());
    }
    core::trap("There has been an error in the Listbox Usercontrol DrawIT()", [&] {
        if (HasSetImax && RowHeight_ > 0) {
            const int32_t rows = UsableHeight_ / RowHeight_;
            // One italic font for the page, not one per row.
            const ui::Font italic = surfaceFont_.withItalic(true);
            // Indexes past the last item are passed on too; DrawRow skips them, which leaves the
            // background showing under a short list.
            for (int32_t row = start; row <= start + rows - 1; ++row) {
                DrawRow(row, song, italic);
            }
        }
        // Drawn after the rows to stay on top of them. The width of a fifteenth is the same strip
        // that onMouseDown tests for paging, so the two must change together.
        if (core::settings().bTSModeEnabled) {
            const double w = width();
            const double h = height();
            if (DownArrowPic_.hasBitmap()) {
                RenderImg(DownArrowPic_, 0, cint(w - w / 15), cint(h - h / 4), cint(w / 15), cint(h / 4));
            }
            if (UpArrowPic_.hasBitmap()) {
                RenderImg(UpArrowPic_, 0, cint(w - w / 15), 0, cint(w / 15), cint(h / 4));
            }
        }
        invalidate();
    });
}

// Paints one item over what is already on the surface: bar, text shadow, text, then pictures. The
// sizes are fractions of the line height h and the row height r, so they scale with the font.
void UCListBox::DrawRow(int32_t i, int32_t song, const ui::Font& italic) {
    if (clampIndex(i, 0, ilistCount - 1) != i) {
        return;
    }
    const Item* it = item(i);
    if (it == nullptr) {
        return;
    }
    const core::Settings& s = core::settings();
    const double h = LineHeight_;
    const double r = RowHeight_;
    const int32_t y = (i - pStartItem) * RowHeight_;
    const double w = width();
    ui::Canvas canvas(surface());

    uint32_t shadow = UnSelectedBGClr;
    uint32_t mainColor = UnSelectedForegroundClr;
    uint32_t secondColor = uint32_t(s.ListTitleClr);
    const bool selected = i == SelectedItem_;
    // The selection is tested first, so the playing item shows the selected colours while it is
    // selected.
    if (selected) {
        shadow = SelectedBGClr;
        mainColor = SelectedForegroundClr;
        secondColor = uint32_t(s.ListTitleSelectedClr);
    } else if (i == song && UseCurrentsong_) {
        mainColor = uint32_t(s.currentsongclr);
        secondColor = uint32_t(s.currentsongclr);
    }

    if (selected && UseSelBar) {
        // With h 30, r 40 and y 80 the bar runs from 77 to 115. The top row starts at 0, as there
        // is no room above it.
        const int32_t y1 = y == 0 ? y : cint(y - h / 10);
        const int32_t y2 = cint(y + r - h / 6);
        canvas.fillRect({0, y1, int(w) + 1, y2 - y1 + 1},
                        ui::colorFromOle(uint32_t(s.ListSelectedBackgroundClr)));
        // Starts left of the surface and ends just past its right edge, so the white frame shows
        // as a line above and below the bar without sides.
        canvas.drawRect({-10, y1, int(w) + 11, y2 - y1 + 1}, ui::Color::white());
    }

    const std::string main =
        CommonText_.empty() ? it->Artist : runtime::replaceAll(it->Artist, CommonText_, "");
    // With h 30 the shadow lies at x 63 and the text at 60, 2 pixels higher. The shadow goes first
    // so that the text covers it, and the 2 * h on the left is the room for the picture.
    const int32_t shadowX = cint(2 * h + h / 10);
    const int32_t shadowY = cint(y + h / 15);
    int advance = canvas.drawText(surfaceFont_, main, {shadowX, shadowY}, ui::colorFromOle(shadow));
    // The title begins where the main text ended, using the advance that drawText returned.
    canvas.drawText(italic, it->Title, {shadowX + advance, shadowY}, ui::colorFromOle(shadow));
    const int32_t textX = cint(2 * h);
    advance = canvas.drawText(surfaceFont_, main, {textX, y}, ui::colorFromOle(mainColor));
    canvas.drawText(italic, it->Title, {textX + advance, y}, ui::colorFromOle(secondColor));

    if (i >= pStartItem && i <= pStartItem + pMaxVisible) {
        if (it->Pic.hasBitmap()) {
            PaintImage(it->Pic, 0, cint(h / 5), cint(y - r / 25), cint(r - r / 8), cint(r - r / 8));
        }
        // Comes after Pic because it is laid over it, at the same left edge and size.
        if (it->PichDc.hasBitmap()) {
            const int32_t side = cint(r - r / 8);
            canvas.drawImage(it->PichDc.image(), {cint(h / 5), cint(y - h / 15 + r / 15), side, side});
        }
    }
}

// Finds the text that all rows share, which DrawRow then leaves out: if each Artist is the same,
// just the titles remain. LoadList clears CommonText_ first, so the early return for fewer than
// two rows leaves it empty. It is not worked out again when a single row's text is replaced.
void UCListBox::FindCommonText() {
    const bool numbered = core::settings().numberedList;
    auto cut = [&](const std::string& text) { return numbered ? withoutNumber(text) : text; };
    if (items_.size() < 2) {
        return;
    }
    for (size_t k = 0; k + 1 < items_.size(); ++k) {
        std::string a = cut(items_[k].Artist);
        std::string b = cut(items_[k + 1].Artist);
        // Neighbours are compared in pairs, and one difference ends the search. A "<...>" row is
        // excused when it is the first of a pair, so one at the top of the list does not count as
        // a difference.
        if (a != b && a != "<...>") {
            CommonText_.clear();
            return;
        }
    }
    CommonText_ = cut(items_[items_.size() - 2].Artist);
}

void UCListBox::drawPicture(const ui::Picture& picture, const ui::Rect& part, const ui::Rect& dst) {
    if (part.empty() || dst.empty()) {
        return;
    }
    // The position is not part of the match, so one scaled copy serves each row that shows the
    // same picture at the same size.
    auto kept = std::find_if(scaledPictures_.begin(), scaledPictures_.end(), [&](const ScaledPicture& k) {
        return &k.source.image() == &picture.image() && k.part == part && k.scaled.size() == dst.size();
    });
    if (kept == scaledPictures_.end()) {
        const ui::Image& image = picture.image();
        // Stays empty when the whole picture is wanted, which spares a copy; otherwise the part is
        // cut out onto a transparent image so that its transparency survives the scaling.
        ui::Image cut;
        if (part != image.rect()) {
            cut = ui::Image(part.width, part.height, ui::Color(0, 0, 0, 0));
            ui::Canvas(cut).blit(image, part, {0, 0});
        }
        if (scaledPictures_.size() >= kKeptPictures) {
            // Makes room by dropping the entry added first, however recently it was used.
            scaledPictures_.erase(scaledPictures_.begin());
        }
        scaledPictures_.push_back({picture, part, ui::scaleImage(cut.empty() ? image : cut, dst.size())});
        // push_back and erase can invalidate the iterator, so it is taken again.
        kept = scaledPictures_.end() - 1;
    }
    // The skins' icons and arrows are GIFs with a transparent colour: the
    // row, the bar or the background stays under it.
    ui::Canvas(surface()).drawImage(kept->scaled, dst);
}

void UCListBox::PaintImage(const ui::Picture& SrcPicture, int32_t /*DestDC*/, int32_t DestX, int32_t DestY,
                           int32_t DestW, int32_t DestH) {
    if (!SrcPicture.hasBitmap()) {
        return;
    }
    drawPicture(SrcPicture, SrcPicture.image().rect(), {DestX, DestY, DestW, DestH});
    invalidate();
}

void UCListBox::RenderImg(const ui::Picture& SrcPicture, int32_t /*DestDC*/, int32_t DestX, int32_t DestY,
                          int32_t DestW, int32_t DestH) {
    if (!SrcPicture.hasBitmap()) {
        return;
    }
    // The source starts 20 HIMETRIC into the picture, under a pixel.
    const int offset = std::min(ui::himetricToPixels(20), SrcPicture.height() - 1);
    const ui::Image& image = SrcPicture.image();
    drawPicture(SrcPicture, {0, offset, image.width(), image.height() - offset},
                {DestX, DestY, DestW, DestH});
    invalidate();
}

}  // namespace controls
