/*
 * Builds the main menu, wires its clicks and timers to their handlers, and prepares the program
 * area when the form loads. Loading settles the pixel size first, then the twip scale, and only
 * then runs DoLayout, which reads both from the shared settings. A skin switch passes through
 * ReloadSkin, which repeats the layout and rebuilds the icons. The remaining helpers find the
 * start-up form, create the volume object on demand and let messages run during a wait.
 */
#include "shell/mainmenu/drivolantix.h"

#include <chrono>

#include "core/fatal.h"
#include "core/formnames.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "core/volume.h"
#include "core/waits.h"
#include "layout/resolutions.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Desktop.h"
#include "shell/FormSet.h"
#include "shell/screens/MenuArt.h"

namespace shell {

drivolantix::drivolantix(FormSet& forms)
    : MainMenuScreen(),
      ClockBar(*this),
      Image3(*this),
      Image2(*this),
      Image1(*this),
      Frame1(*this),
      Label6(*this),
      Shape1(*this),
      imgLoading(*this),
      Timer1(forms.loop(), [this] { Timer1_Timer(); }),
      tmrSettingsReload(forms.loop(), [this] { tmrSettingsReload_Timer(); }),
      forms_(forms),
      tmrLoadingWait_(forms.loop(), [this] { LoadingWait_Timer(); }),
      activation_(forms.loop()) {
    setBackColor(ui::Color::black());

    ClockBar.setBackStyle(ui::Label::BackStyle::Transparent);
    ClockBar.setAlignment(ui::Label::Alignment::Center);
    ClockBar.setAutoSize(true);
    ClockBar.Click = [this] { ClockBar_Click(); };

    Image3.setStretch(true);
    Image3.setPicture(ui::Picture(makeSettingsPicture()));
    Image3.move({0, 0, 120, 24});
    Image3.Click = [this] { Image3_Click(); };
    Image2.setStretch(true);
    Image2.setPicture(ui::Picture(makeWatermarkPicture()));
    Image2.move({0, 0, 176, 40});
    Image2.Click = [this] { Image2_Click(); };
    Image1.setPicture(ui::Picture(makeQuitPicture()));
    Image1.Click = [this] { Image1_Click(); };

    Frame1.setBackColor(ui::Color::black());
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

    // The intervals are in milliseconds, so each of the three handlers runs at most about once a
    // second.
    Timer1.setInterval(1000);
    tmrSettingsReload.setInterval(1000);
    tmrLoadingWait_.setInterval(1000);

    // The template of the icon arrays.
    MenuIcon.push_back(std::make_unique<controls::MenuIcon>(*this));
    MenuIcon[0]->setVisible(false);
    Picture3.emplace_back();
    Picture4.emplace_back();
}

// Defined here and not in the header, where cVolume is only declared: the unique_ptr needs the
// complete type to delete it.
drivolantix::~drivolantix() = default;

void drivolantix::Form_Load() {
    core::trap("An error occured in drivolantix.Form_Load ", [&] {
        core::Settings& s = core::settings();
        ui::Desktop* d = ui::desktop();
        // Without a desktop the size already held in the settings stands in for the screen.
        const ui::Size screen = d != nullptr ? d->screenSize() : ui::Size{s.ScreenWidth, s.ScreenHeight};
        // When no area can be worked out, the earlier ScreenWidth and ScreenHeight stay.
        // Everything below reads these two, so they must be settled before the twip scale and the
        // layout.
        if (auto area = layout::ProgramAreaSize(s.AppSize, screen, {s.AppSizeCustomX, s.AppSizeCustomY})) {
            s.ScreenWidth = area->width;
            s.ScreenHeight = area->height;
        }
        // The one twip scale of the run, which the frames place their
        // controls in; 15 to the pixel at 96 DPI.
        layout::SetProgramAreaTwips(s);
        if (d != nullptr && s.ScreenWidth > 0 && s.ScreenHeight > 0) {
            d->setProgramArea({s.ScreenWidth, s.ScreenHeight});
        }
        forms_.loop().pumpPending();
        DoLayout();
        if (s.CleanMenu) {
            // The dimmer's corner stays a faint mark on the menu itself.
            const ui::Picture& mark = Image2.picture();
            // The clean menu hides Image2 itself, yet its picture and rectangle remain usable.
            // Painting must follow DoLayout, since the background is stretched over the whole
            // surface and would cover the mark.
            if (mark.hasBitmap() && !Image2.rect().empty()) {
                const ui::Image faint = ui::scaleImage(mark.image(), Image2.size());
                ui::Canvas(surface()).blend(faint, faint.rect(), Image2.rect().origin(), 115);
                Refresh();
            }
        }
    });
}

std::string drivolantix::ClockText() {
    const runtime::Date now = runtime::Now();
    return runtime::Format(now, "Long Date") + "    " + runtime::Format(now, core::GetClockFormat());
}

// Can be null while no such form is found, so callers test the result before using it.
StartUpServices* drivolantix::start() const {
    return formNamed<StartUpServices>(core::form::kStartUp);
}

// The order matters: the layout raises the loading cover, the old icons go, and LoadSelections
// builds the new ones unselected. Update then paints the selected one. Its OldCid of 0 names the
// hidden template, so no real icon is repainted as unselected.
void drivolantix::ReloadSkin() {
    DoLayout();
    UnloadIcons();
    LoadSelections();
    Update(0, false);
}

// The object is made on the first call and stays owned by the form, so callers must not delete it.
core::cVolume& drivolantix::MenuVolume() {
    if (!MenuVolume_) {
        MenuVolume_ = std::make_unique<core::cVolume>();
    }
    return *MenuVolume_;
}

// Handlers can run before this returns and may change the selection or the icons, so a caller
// should not rely on references taken before the wait.
void drivolantix::pause(int milliseconds) {
    core::LetMessagesRun(forms_.loop(), std::chrono::milliseconds(milliseconds));
}

}  // namespace shell
