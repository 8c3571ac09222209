/*
 * Builds the menu form with the pictures compiled into the program and, on loading, fits it to the
 * screen. The constructor gives the controls only provisional places and sizes, which DoLayout
 * then replaces. With CleanMenu on, loading ends by painting the dimmer's picture faintly onto the
 * form's own surface.
 */
#include "shell/drivolantix.h"

#include "core/fatal.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Desktop.h"
#include "shell/MenuArt.h"

namespace shell {

drivolantix::drivolantix()
    : ui::Form("drivolantix"),
      ClockBar(*this),
      Image3(*this),
      Image2(*this),
      Image1(*this),
      Frame1(*this),
      Label6(*this),
      Shape1(*this),
      imgLoading(*this) {
    setBackColor(ui::Color::black());

    ClockBar.setBackStyle(ui::Label::BackStyle::Transparent);
    ClockBar.setAlignment(ui::Label::Alignment::Center);
    ClockBar.setAutoSize(true);

    Image3.setStretch(true);
    Image3.setPicture(ui::Picture(makeSettingsPicture()));
    Image3.move({0, 0, 120, 24});
    Image2.setStretch(true);
    Image2.setPicture(ui::Picture(makeWatermarkPicture()));
    Image2.move({0, 0, 176, 40});
    Image1.setPicture(ui::Picture(makeQuitPicture()));

    Frame1.setBackColor(ui::Color::black());
    // Zero sizes are placeholders that make the three controls children of the cover. Their real
    // places depend on the program area, which the layout knows.
    Frame1.placeTwips(Label6, 0, 0, 0, 0);
    Frame1.placeTwips(Shape1, 0, 0, 0, 0);
    Frame1.placeTwips(imgLoading, 0, 0, 0, 0);
    Label6.setFont(ui::Font("Verdana", 21.75f, true));
    Label6.setForeColor(ui::Color::white());
    Label6.setBackColor(ui::Color::black());
    Label6.setAutoSize(true);
    Label6.setCaption("Loading");
    imgLoading.setStretch(true);
    const ui::Picture loading(makeLoadingPicture());
    imgLoading.setPicture(loading);
    imgLoading.setWidth(loading.width());
    imgLoading.setHeight(loading.height());

    // The template of the icon arrays.
    MenuIcon.push_back(std::make_unique<controls::MenuIcon>(*this));
    MenuIcon[0]->setVisible(false);
    Picture3.emplace_back();
    Picture4.emplace_back();
}

drivolantix::~drivolantix() = default;

void drivolantix::Form_Load() {
    core::trap("An error occured in drivolantix.Form_Load ", [&] {
        // Without a desktop there is no event loop to drain, and loading carries on.
        if (ui::Desktop* d = ui::desktop()) {
            d->loop().pumpPending();
        }
        // The layout has to come first, because the mark below takes its place and size from
        // Image2.
        DoLayout();
        if (core::settings().CleanMenu) {
            // The dimmer's corner stays a faint mark on the menu itself.
            const ui::Picture& mark = Image2.picture();
            // An empty rectangle or a missing bitmap would leave nothing to scale, so the mark is
            // left out.
            if (mark.hasBitmap() && !Image2.rect().empty()) {
                const ui::Image faint = ui::scaleImage(mark.image(), Image2.size());
                ui::Canvas(surface()).blend(faint, faint.rect(), Image2.rect().origin(), 115);
                Refresh();
            }
        }
    });
}

std::string drivolantix::ClockText() {
    // One reading of the clock serves both halves, so the date and the time cannot fall on
    // different sides of midnight.
    const runtime::Date now = runtime::Now();
    return runtime::Format(now, "Long Date") + "    " + runtime::Format(now, core::GetClockFormat());
}

}  // namespace shell
