/*
 * Fits the main menu to the program area and dresses it with the skin's pictures. DoLayout sizes
 * the form and then runs the parts in turn: background, loading cover, clock, list arrows and
 * corners. The work is cut into small steps, so a bad picture or setting costs only its own step.
 * Sizes come from the shared settings, in pixels for the form's children and in twips for those of
 * the cover, and must be set before the call.
 */
#include <string>

#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Twips.h"
#include "shell/mainmenu/drivolantix.h"

namespace shell {

namespace {

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int whole(double value) {
    return int(runtime::roundHalfEven(value));
}

// A skin picture by its file name, when the file is there and is a picture.
std::optional<ui::Picture> skinPicture(const std::string& name) {
    // An empty result stands for both a missing file and one that does not load, so callers need a
    // single test to keep the picture they have.
    const std::string path = layout::SkinFile(name);
    if (!core::FileExists(path)) {
        return std::nullopt;
    }
    return ui::Picture::load(path);
}

// Every step of the layout on its own: one that fails is skipped and the
// rest run.
template <typename Body>
void step(Body&& body) {
    core::attempt(body);
}

}  // namespace

void drivolantix::DoLayout() {
    const core::Settings& s = core::settings();
    step([&] { moveTwips(0, 0, s.ScreenWidthTwips, s.ScreenHeightTwips); });
    layoutBackground();
    layoutLoadingCover();
    layoutClock();
    loadListArrows();
    layoutCorners();
}

void drivolantix::layoutBackground() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    step([&] {
        // Without a background name, or when the picture fails to load, the surface keeps what was
        // drawn before.
        if (s.BGmainmenu.empty()) {
            return;
        }
        // Drawn once into the persistent image, not on every repaint.
        if (auto background = skinPicture(s.BGmainmenu)) {
            const ui::Image& image = background->image();
            ui::Canvas(surface()).stretchBlit(image, image.rect(), {0, 0, W, H}, ui::StretchMode::Halftone);
            Refresh();
        }
    });
}

// The loading cover, in twips of Frame1.
void drivolantix::layoutLoadingCover() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    const int WT = s.ScreenWidthTwips;
    const int HT = s.ScreenHeightTwips;
    step([&] { Frame1.move({0, 0, ui::twipsToWholePixelsX(WT), ui::twipsToWholePixelsY(HT)}); });
    step([&] {
        // Centred across, with its lower edge on the middle line. For a cover of 12000 by 7200
        // twips and a label of 1500 by 500, x is 6000 - 750 = 5250 and y is 3600 - 500 = 3100.
        const ui::Rect label = Frame1.childTwips(Label6);
        Frame1.placeTwips(Label6, whole(WT / 2.0 - label.width / 2.0), whole(HT / 2.0 - label.height),
                          label.width, label.height);
    });
    step([&] {
        // Read again because the label has just moved. The box is twice as wide and three times as
        // high, with the label in its centre: from the figures above it starts at 4500, 2600 and
        // measures 3000 by 1500.
        const ui::Rect label = Frame1.childTwips(Label6);
        Frame1.placeTwips(Shape1, whole(label.x - label.width / 2.0), label.y - label.height, 2 * label.width,
                          3 * label.height);
    });
    step([&] {
        if (auto loading = skinPicture("loading.jpg")) {
            imgLoading.setPicture(*loading);
            // The picture's size is in pixels, so the control is resized with move and not in
            // twips. The next step reads that size back to centre it.
            imgLoading.move({imgLoading.left(), imgLoading.top(), loading->width(), loading->height()});
        }
    });
    step([&] {
        const ui::Rect picture = Frame1.childTwips(imgLoading);
        Frame1.placeTwips(imgLoading, whole(ui::pixelsToTwipsX(W) / 2.0 - picture.width / 2.0),
                          whole(ui::pixelsToTwipsY(H) / 2.0 - picture.height / 2.0), picture.width,
                          picture.height);
    });
    step([&] { Shape1.setBorderColor(ui::colorFromOle(uint32_t(s.OutlineBoxClr))); });
    step([&] {
        // Shown and raised after its parts are placed, so that the cover hides the rest of the
        // layout while the menu is busy.
        Frame1.setVisible(true);
        Frame1.ZOrder(0);
    });
}

void drivolantix::layoutClock() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    step([&] {
        ClockBar.setForeColor(ui::colorFromOle(uint32_t(s.ClockForegroundClr)));
        const float size = s.ScaleFactorY * float(s.clockfontsize);
        // Written as a negation so that NaN is caught too. The throw ends this step only: the
        // colour is already set, while font, place and caption stay as they were.
        if (!(size > 0)) {
            throw runtime::makeError(runtime::err::kInvalidProcedureCall, "Font.Size");
        }
        ClockBar.setFont(ui::Font(s.clockfontname, size, s.clockfontbold, s.clockfontitalic));
        // The font must be set first, because the auto-sized label takes its height from it and
        // that height decides how far above the bottom edge the bar starts.
        ClockBar.move({0, H - ClockBar.height(), W, ClockBar.height()});
        ClockBar.setCaption(ClockText());
    });
    step([&] {
        if (!s.ShowClock) {
            ClockBar.setVisible(false);
        }
    });
}

// The list arrows every screen's lists draw.
void drivolantix::loadListArrows() {
    step([&] {
        // The arrows are kept in the shared settings. A skin without the file leaves the arrow
        // loaded earlier in use.
        if (auto up = skinPicture("arrowup.gif")) {
            core::settings().ArrowUpPic = *up;
        }
    });
    step([&] {
        if (auto down = skinPicture("arrowdown.gif")) {
            core::settings().ArrowDownPic = *down;
        }
    });
}

// The settings button, the watermark and the quit button in the corners.
void drivolantix::layoutCorners() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    step([&] {
        if (auto cpl = skinPicture("cpl.jpg")) {
            Image3.setPicture(*cpl);
            Image3.move({0, H - cpl->height(), cpl->width(), cpl->height()});
        } else {
            // Without a skin picture the button keeps its picture and size and only moves to the
            // bottom-left corner.
            Image3.move({0, H - Image3.height(), Image3.width(), Image3.height()});
        }
    });

    step([&] {
        // This picture belongs to the program and not to the skin, so it is looked up with
        // appFile. If it is missing, the built-in one stays.
        const std::string watermark = core::appFile("watermark.gif");
        if (core::FileExists(watermark)) {
            if (auto picture = ui::Picture::load(watermark)) {
                Image2.setPicture(*picture);
            }
        }
        // At 800 by 480 the height is 24 and the width 106.67, which places the picture at 693,
        // 456 with a size of 107 by 24.
        const double height = H / 20.0;
        const double width = W / 7.5;
        Image2.move({whole(W - width), whole(H - height), whole(width), whole(height)});
    });

    step([&] {
        if (auto quit = skinPicture("quit.gif")) {
            Image1.setPicture(*quit);
            // The width is read after the new picture is set, so the right edge is worked out from
            // the control's size at that point.
            Image1.move({W - Image1.width(), 0, Image1.width(), Image1.height()});
        } else {
            // The picture the button has stays; it waits in the top-left corner.
            Image1.move({0, 0, Image1.width(), Image1.height()});
        }
    });

    step([&] {
        // Hidden last, after placing, because Form_Load still uses Image2's rectangle for the
        // faint mark. Form_MouseDown answers touches in their stead.
        if (s.CleanMenu) {
            Image3.setVisible(false);
            Image2.setVisible(false);
            Image1.setVisible(false);
        }
    });
}

}  // namespace shell
