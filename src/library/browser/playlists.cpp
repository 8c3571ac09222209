/*
 * Builds the library screen, puts it in front for each visit and winds it down when another screen
 * takes over. The constructor creates the controls, mostly hidden and without a size, and connects
 * their events; Form_Load then runs the layout for the current Mode. ReShow starts a visit: it
 * resets the browsing flags, empties both lists and refills them through Populate while Frame1
 * covers the screen. switchingform ends one by stopping the timers and writing the history if the
 * visit asked for that.
 */
#include "library/browser/playlists.h"

#include "core/app.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "core/volume.h"
#include "layout/skinfo.h"
#include "library/browsehistory.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/ui/FormRegistry.h"
#include "shell/screens/MenuArt.h"
#include "shell/screens/StartUpServices.h"

namespace library {

namespace {

// The built-in filler: what the list uses for its backdrop and arrows when
// the skin has no background or arrows.
ui::Picture blackPicture() {
    ui::Image image(1, 1);
    image.setPixel(0, 0, ui::Color::black());
    return ui::Picture(std::move(image));
}

void whiteLabel(ui::Label& label, std::string caption) {
    label.setBackStyle(ui::Label::BackStyle::Transparent);
    label.setForeColor(ui::Color::white());
    label.setAutoSize(true);
    label.setCaption(std::move(caption));
}

}  // namespace

// The four touches share one HeldButton and one repeat count, so only one button can be recorded
// as held at a time. HeldButton is declared ahead of them in the struct and therefore has its
// value before they bind to it. The paging pair passes no button or pictures, only the count.
playlists::HeldTouchState::HeldTouchState(playlists& p)
    : volUp(HeldButton, controls::held::kVolumeUp,
            {.button = &p.Image9,
             .pressed = &p.VolUpSelPic,
             .resting = &p.VolUpPic,
             .repeatCount = &p.TSButtonRepeat}),
      volDown(HeldButton, controls::held::kVolumeDown,
              {.button = &p.Image10,
               .pressed = &p.VolDownSelPic,
               .resting = &p.VolDownPic,
               .repeatCount = &p.TSButtonRepeat}),
      pageUp(HeldButton, controls::held::kPageUp, {.repeatCount = &p.TSButtonRepeat}),
      pageDown(HeldButton, controls::held::kPageDown, {.repeatCount = &p.TSButtonRepeat}) {}

// Members are built in the header's order, whatever the order here. loop_ is declared after the
// lists and timers, so these must take the parameter `loop`; loop_ is not yet bound when they are
// constructed.
playlists::playlists(event::EventLoop& loop)
    : UCListBox(*this, loop),
      UCListBox2(*this, loop),
      frmCenter(*this),
      Frame4(*this),
      picTopBar(*this),
      lbDB(*this),
      lbDBStatus(*this),
      lblCurrentFolderStatus(*this),
      ClockBar(*this),
      lbLoading(*this),
      picLogo(*this),
      Frame3(*this),
      picMiddleBar(*this),
      imgHome(*this),
      Image14(*this),
      Image15(*this),
      Image16(*this),
      Image17(*this),
      Image18(*this),
      Image19(*this),
      Frame2(*this),
      picBottomBar(*this),
      Image10(*this),
      Image6(*this),
      Image7(*this),
      Image9(*this),
      Image11(*this),
      Image12(*this),
      Image20(*this),
      KBFrame(*this),
      UCKeyboard(*this),
      Frame1(*this),
      imgLoading(*this),
      Timer2(loop, [this] { Timer2_Timer(); }),
      Timer4(loop, [this] { Timer4_Timer(); }),
      loop_(loop) {
    setBackColor(ui::Color::black());
    picFILLER = blackPicture();

    UCListBox2.setVisible(false);
    UCListBox.Click = [this] { UCListBox_Click(); };
    wireEditor();

    for (ui::Frame* frame : {&frmCenter, &Frame4, &Frame3, &Frame2, &KBFrame, &Frame1}) {
        frame->setBackColor(ui::Color::black());
    }
    Frame4.placeTwips(picTopBar, 0, 0, 0, 0);
    Frame4.placeTwips(lbDB, 0, 0, 0, 0);
    Frame4.placeTwips(lbDBStatus, 0, 0, 0, 0);
    Frame4.placeTwips(lblCurrentFolderStatus, 0, 0, 0, 0);
    picTopBar.setStretch(true);
    whiteLabel(lbDB, "Database Status: ");
    whiteLabel(lbDBStatus, "");
    whiteLabel(lblCurrentFolderStatus, " Browse By Directory");

    ClockBar.setBackStyle(ui::Label::BackStyle::Transparent);
    ClockBar.move({0, 0, 201, 25});
    ClockBar.setAutoSize(true);
    whiteLabel(lbLoading, "Busy");
    lbLoading.setVisible(false);
    picLogo.setStretch(true);
    picLogo.setPicture(ui::Picture(shell::makeWatermarkPicture()));

    // The bars: hidden until a touch-mode layout places them.
    for (ui::ImageControl* image :
         {&picMiddleBar, &imgHome, &Image14, &Image15, &Image16, &Image17, &Image18, &Image19}) {
        Frame3.placeTwips(*image, 0, 0, 0, 0);
        image->setStretch(true);
    }
    for (ui::ImageControl* image :
         {&picBottomBar, &Image10, &Image6, &Image7, &Image9, &Image11, &Image12, &Image20}) {
        Frame2.placeTwips(*image, 0, 0, 0, 0);
        image->setStretch(true);
    }
    // These four are missing from the initializer list because the header initializes them in
    // place; they exist by the time this body runs.
    for (ui::ImageControl* image : {&imjCenterBar, &imjAdd, &imjSave, &imjRemove}) {
        frmCenter.placeTwips(*image, 0, 0, 0, 0);
        image->setStretch(true);
    }
    // Hidden in its own right, so showing Frame3 alone does not bring it up.
    Image17.setVisible(false);
    Frame2.setVisible(false);
    Frame3.setVisible(false);
    frmCenter.setVisible(false);

    KBFrame.placeTwips(UCKeyboard, 0, 0, 0, 0);
    KBFrame.setVisible(false);
    UCKeyboard.HitOkButton = [this](std::string& oString) { UCKeyboard_HitOkButton(oString); };
    UCKeyboard.doquit = [this] { UCKeyboard_doquit(); };

    Frame1.placeTwips(imgLoading, 0, 0, 0, 0);
    imgLoading.setStretch(true);
    // The control stretches its picture, so it takes the picture's own width and height to show it
    // at its natural scale.
    const ui::Picture loading(shell::makeLoadingPicture());
    imgLoading.setPicture(loading);
    imgLoading.setWidth(loading.width());
    imgLoading.setHeight(loading.height());
    Frame1.setVisible(false);

    // Ten ticks a second for held buttons and the database status, one a second for the clock.
    // ReShow enables both timers.
    Timer2.setInterval(100);
    Timer4.setInterval(1000);
    wireButtons();
    wireEditorButtons();
}

// Defined here because the header only forward-declares core::cVolume, and the unique_ptr needs
// the complete type to delete it.
playlists::~playlists() = default;

void playlists::Form_Load() {
    core::trap("An error occured in playlists.Form_Load ", [&] {
        loop_.pumpPending();
        DoLayout(Mode);
    });
}

void playlists::ReShow() {
    core::trap("There has been an error in playlists.ReShow", [&] {
        core::Settings& s = core::settings();
        s.CurrentForm = core::form::kLibrary;
        // Stays false until the last step below, so code that checks it sees the screen as not
        // ready while the list is rebuilt.
        IsShown = false;
        Frame1.setVisible(true);
        Frame1.ZOrder(0);
        // Draws the cover now, before the filling below keeps the thread busy.
        Frame1.Refresh();
        ZOrder(0);
        // Read again on each visit, so a changed regional setting takes effect without a restart.
        s.DecimalSeparator = core::GetLocaleString(core::LOCALE_USER_DEFAULT, core::LOCALE_SDECIMAL);
        SaveBrowseHistory = false;
        OSKVisible = false;
        BrowsingCD = false;
        BrowsingRemovable = false;
        StatusTime = 0;
        if (auto* start = shell::startUpServices()) {
            start->ClearBuff();
        }
        BrowseHistory.clear();
        Timer2.setEnabled(true);
        Timer4.setEnabled(true);
        // Emptied before Populate, the order runApplication also keeps, so that rows of the last
        // visit do not remain among the new ones.
        UCListBox.ClearAllArrays();
        UCListBox2.ClearAllArrays();
        Populate();
        // One reading serves both the date and the time; two readings around midnight could pair
        // the old day with the new time. Setting it here also spares the wait for Timer4's first
        // tick.
        const runtime::Date now = runtime::Now();
        ClockBar.setCaption(runtime::Format(now, "Long Date") + "    " +
                            runtime::Format(now, core::GetClockFormat()));
        // The boot screen stays visible because it serves as the backdrop behind the library.
        for (ui::Form* form : ui::forms().loadedForms()) {
            if (!runtime::equalsIgnoreCase(form->name(), core::form::kLibrary) &&
                !runtime::equalsIgnoreCase(form->name(), core::form::kBootScreen)) {
                form->Hide();
            }
        }
        SetPlayerButton();
        Frame1.setVisible(false);
        Show();
        Refresh();
        IsShown = true;
    });
}

// FirstRadioType decides only when both radios are enabled: 0 gives FM, 1 gives XM, and another
// value leaves the picture alone. With just DlinkEnabled set, a FirstRadioType of 1 still gives
// FM. With neither enabled the button keeps its present picture.
void playlists::SetPlayerButton() {
    const core::Settings& s = core::settings();
    if (s.XMEnabled && s.DlinkEnabled) {
        if (s.FirstRadioType == 0) {
            SetFMButton();
        } else if (s.FirstRadioType == 1) {
            SetXMButton();
        }
    } else if (s.XMEnabled) {
        SetXMButton();
    } else if (s.DlinkEnabled) {
        SetFMButton();
    }
}

namespace {

// The radio button's picture from the skin, when the skin has it.
void setRadioPicture(ui::ImageControl& button, const char* file) {
    // A missing file, a failed load or an error caught here all leave the button's previous
    // picture in place, and the caller is not told.
    core::attempt([&] {
        const std::string path = layout::SkinFile(file);
        if (!core::FileExists(path)) {
            return;
        }
        if (auto picture = ui::Picture::load(path)) {
            button.setPicture(*picture);
            button.Refresh();
        }
    });
}

}  // namespace

void playlists::SetFMButton() {
    setRadioPicture(Image15, "fm.gif");
}

void playlists::SetXMButton() {
    setRadioPicture(Image15, "xm.gif");
}

// The history has to be written before the next ReShow, which clears BrowseHistory and resets
// SaveBrowseHistory. Hand-overs that must not save it call stopTimers directly instead.
void playlists::switchingform() {
    core::trap("An error occured in playlists.switchingform ", [&] {
        lbLoading.setVisible(false);
        stopTimers();
        if (SaveBrowseHistory) {
            WriteBrowseHistory(BrowsingXM, BrowseHistory);
        }
    });
}

// Created on first use and kept for the life of the screen, which owns it; callers must not hold
// the reference longer than that.
core::cVolume& playlists::vol() {
    if (!vol_) {
        vol_ = std::make_unique<core::cVolume>();
    }
    return *vol_;
}

}  // namespace library
