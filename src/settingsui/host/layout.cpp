// The host's controls: captions, handlers and where they sit.
#include <algorithm>

#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "layout/skinfo.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Palette.h"
#include "settingsui/host/settings.h"

namespace settingsui {

namespace {

// Builds the settings screen: its controls, their captions, their click handlers and their places.
// The constructor does this once and ends with the layout, which works in proportions of the
// program area, so that one plan serves different screen sizes. Form_Load() adds what depends on
// the skin and palette of the moment, then shows the screen. The progress controls of the database
// frame start hidden and are driven by the database code.
constexpr const char* kTabCaptions[] = {"Directories && Startup",
                                        "Remote Config",
                                        "Keypress Config",
                                        "Appearance",
                                        "External Applications",
                                        "File Sync",
                                        "Actions",
                                        "Debug Log",
                                        "GPS",
                                        "Radio",
                                        "Visualizations"};

constexpr const char* kBackdrop = "settings.jpg";

}  // namespace

// The controls take this form as their owner, and members are built in the order the class
// declares them, not in the order of this list. The event loop is used by the timer and kept for
// later waits, so it must outlive the form.
settings::settings(event::EventLoop& loop)
    : Image1(*this),
      TabStrip1(*this),
      lblSettingsTopInfo(*this),
      lblTime(*this),
      donebutton(*this),
      bExitApp(*this),
      frmVersion(*this),
      lblVersion(*this),
      frmDirs(*this),
      frmMediaDir(*this),
      btnMediaDir(*this),
      lblMediaDir(*this),
      frmCDROMs(*this),
      cboCDDrive(*this, ui::ComboBox::Style::PickOnly),
      chkDisableAutoPlay(*this),
      frmPlaylistDir(*this),
      btnPlaylistDir(*this),
      lblPlaylistDir(*this),
      frmLaunchExplorer(*this),
      btnLaunchExplorer(*this),
      chkbxMakeDXdefaultShell(*this),
      frmDatabase(*this),
      lblDBActions(*this),
      lstDBAction(*this),
      chkDBManualUpdate(*this),
      bDeleteDB(*this),
      bDBForceUpdate(*this),
      pbDBStatus(*this),
      Label15(*this),
      lblDBStatus(*this),
      Shape1(*this),
      Shape2(*this),
      Shape3(*this),
      frmExtensions(*this),
      lbAudioExt(*this),
      lstAudioExt(*this),
      lbVideoExt(*this),
      lstVideoExt(*this),
      bAddAudioExt(*this),
      bAddVideoExt(*this),
      bDelAudioExt(*this),
      bDelVideoExt(*this),
      lbCaution(*this),
      Timer1(loop, [this] { Timer1_Timer(); }),
      loop_(loop) {
    setCaption("   - Drivolantix Settings -");
    Timer1.setInterval(100);
    // Stopped until something enables it, so no tick reaches Timer1_Timer() while the form is
    // still being built.
    Timer1.setEnabled(false);
    // The order of the table is the order of the tabs, so moving a caption changes which tab a
    // number selects.
    for (const char* caption : kTabCaptions) {
        TabStrip1.addTab(caption);
    }
    donebutton.setCaption("Done");
    bExitApp.setCaption("Exit App");
    btnMediaDir.setCaption("Change");
    btnPlaylistDir.setCaption("Change");
    chkDisableAutoPlay.setCaption("Globally Disable AutoPlay");
    btnLaunchExplorer.setCaption("Launch Explorer");
    chkbxMakeDXdefaultShell.setCaption("Make Drivolantix the default shell ");
    lblDBActions.setCaption("Current Actions");
    chkDBManualUpdate.setCaption("Manual Database Refresh Only");
    bDeleteDB.setCaption("Delete DB");
    bDBForceUpdate.setCaption("Update DB");
    Label15.setCaption("Status:");
    lbAudioExt.setCaption("Supported Audio Extensions");
    lbVideoExt.setCaption("Supported Video Extensions");
    bAddAudioExt.setCaption("Add New Audio Extension");
    bAddVideoExt.setCaption("Add New Video Extension");
    bDelAudioExt.setCaption("Remove Selected Extension");
    bDelVideoExt.setCaption("Remove Selected Extension");
    lbCaution.setCaption("Caution:  Changing items here may induce instability in Drivolantix");
    // The bottom row's texts sit on the backdrop.
    lblTime.setBackStyle(ui::Label::BackStyle::Transparent);
    lblSettingsTopInfo.setBackStyle(ui::Label::BackStyle::Transparent);
    // Help, caution and folder paths: whole, on as many lines as they need,
    // scrolled where their box is too short.
    for (ui::Label* text : {&lblSettingsTopInfo, &lbCaution, &lblMediaDir, &lblPlaylistDir}) {
        text->setWordWrap(true);
    }
    // Unlit, a light is black as the database display has it; its rim keeps
    // it a light on the dark frame.
    for (ui::Shape* light : {&Shape1, &Shape2, &Shape3}) {
        light->setOpaque(true);
        light->setBackColor(ui::Color::black());
        light->setBorderWidth(2);
    }
    // Hidden from the start; setActionsLabelVisible(), setActionsVisible() and setBarVisible()
    // bring them up.
    lblDBActions.setVisible(false);
    lstDBAction.setVisible(false);
    pbDBStatus.setVisible(false);
    wireHandlers();
    layoutControls();
}

settings::~settings() = default;

// Connects the controls to methods of this form. The lambdas hold this, which stays valid because
// the controls are members of the form.
void settings::wireHandlers() {
    TabStrip1.Click = [this] { TabStrip1_Click(); };
    donebutton.Click = [this] { DoneButton_Click(); };
    bExitApp.Click = [this] { bExitApp_Click(); };
    btnMediaDir.Click = [this] { btnmediadir_Click(); };
    btnPlaylistDir.Click = [this] { btnPlaylistDir_Click(); };
    cboCDDrive.Click = [this] { cboCDDrive_Click(); };
    chkDisableAutoPlay.Click = [this] { chkDisableAutoPlay_Click(); };
    btnLaunchExplorer.Click = [this] { btnLaunchExplorer_Click(); };
    chkbxMakeDXdefaultShell.Click = [this] { chkbxMakeDXdefaultShell_Click(); };
    chkDBManualUpdate.Click = [this] { chkDBManualUpdate_Click(); };
    bDeleteDB.Click = [this] { bDeleteDB_Click(); };
    bDBForceUpdate.Click = [this] { bDBForceUpdate_Click(); };
    // One pair of methods serves both lists. The kind is put together at each press, not kept from
    // start-up.
    bAddAudioExt.Click = [this] { addExtension(audioKind()); };
    bAddVideoExt.Click = [this] { addExtension(videoKind()); };
    bDelAudioExt.Click = [this] { removeExtension(audioKind()); };
    bDelVideoExt.Click = [this] { removeExtension(videoKind()); };
}

// Laid out for the program area; rows and buttons stay at least 40 pixels
// high at 800 x 480 and grow with the area.
void settings::layoutControls() {
    // The fallback for a run without a desktop, or with an area that has no size yet: a width or
    // height of 0 would collapse the whole layout.
    ui::Size area{800, 480};
    if (ui::Desktop* d = ui::desktop()) {
        const ui::Size a = d->programArea();
        if (a.width > 0 && a.height > 0) {
            area = a;
        }
    }
    move({0, 0, area.width, area.height});
    Image1.setStretch(true);
    Image1.move({0, 0, area.width, area.height});
    // A tenth of the height, but never under 44, because the buttons are 4 lower than the row and
    // must keep 40. A height of 480 gives a row of 48 and buttons of 44; a height of 400 would
    // give 40 and is raised to 44.
    const int bottom = std::max(44, area.height * 48 / 480);
    TabStrip1.move({0, 0, area.width, area.height - bottom});
    // An eighth of the width. At 800 the buttons are 100 wide: Done runs from 592 to 692 and Exit
    // App from 696 to 796, which leaves 4 between them and 4 at the edge.
    const int bw = area.width * 100 / 800;
    donebutton.move({area.width - 2 * bw - 8, area.height - bottom + 2, bw, bottom - 4});
    bExitApp.move({area.width - bw - 4, area.height - bottom + 2, bw, bottom - 4});
    lblTime.move({4, area.height - bottom + 2, bw, bottom - 4});
    // Fills the gap between the clock and Done: at a width of 800 it runs from 108 to 584, 8 short
    // of Done.
    lblSettingsTopInfo.move({bw + 8, area.height - bottom + 2, area.width - 3 * bw - 24, bottom - 4});

    // Has to be read after the tab strip got its size, since everything below is placed in this
    // rectangle.
    const ui::Rect c = TabStrip1.clientRect();
    // Places in thousandths of the client area.
    auto at = [&c](ui::Control& ctl, int x, int y, int w, int h, ui::Control* in = nullptr) {
        // Multiplies before dividing: in integers x / 1000 would be 0 for any place below 1000. In
        // an area 800 wide, x = 415 gives 332, to which the area's own left edge is added.
        ctl.move(
            {c.x + c.width * x / 1000, c.y + c.height * y / 1000, c.width * w / 1000, c.height * h / 1000});
        // A control in a frame is still placed against the whole client area, not against its
        // frame: btnMediaDir at 20 lies inside frmMediaDir, which starts at 10.
        if (in != nullptr) {
            ctl.setContainer(in);
        }
    };
    // Places a frame and puts a title label just inside its top left corner. titles_ owns the
    // label; without it the label would be destroyed at the end of the call. Each call adds a
    // label, so a second run of layoutControls() would add a second set.
    auto titled = [&](ui::Frame& frame, const char* text, int x, int y, int w, int h) {
        at(frame, x, y, w, h);
        auto title = std::make_unique<ui::Label>(*this);
        title->setCaption(text);
        title->setBackStyle(ui::Label::BackStyle::Transparent);
        at(*title, x + 5, y + 5, w - 10, 60, &frame);
        titles_.push_back(std::move(title));
    };

    // The left column is 400 wide. Inside this frame the three smaller ones are 180 high with 10
    // between them: 60 to 240, 250 to 430 and 440 to 620.
    titled(frmDirs, "Directories", 0, 0, 400, 640);
    titled(frmMediaDir, "Media Directory", 10, 60, 380, 180);
    at(btnMediaDir, 20, 110, 90, 120, &frmMediaDir);
    at(lblMediaDir, 120, 130, 260, 90, &frmMediaDir);
    titled(frmCDROMs, "Use CD/DVD-ROM Drive", 10, 250, 380, 180);
    at(cboCDDrive, 20, 300, 150, 120, &frmCDROMs);
    at(chkDisableAutoPlay, 180, 300, 205, 120, &frmCDROMs);
    titled(frmPlaylistDir, "Playlists Directory", 10, 440, 380, 180);
    at(btnPlaylistDir, 20, 490, 90, 120, &frmPlaylistDir);
    at(lblPlaylistDir, 120, 510, 260, 90, &frmPlaylistDir);
    // titled() sets no container for the frame itself, so the inner frames are put into the outer
    // one here.
    frmMediaDir.setContainer(&frmDirs);
    frmCDROMs.setContainer(&frmDirs);
    frmPlaylistDir.setContainer(&frmDirs);

    // The rest of the left column: 650 to 850, then 860 to 1000, so it ends level with the other
    // two columns.
    titled(frmLaunchExplorer, "Load", 0, 650, 400, 200);
    at(btnLaunchExplorer, 10, 710, 130, 120, &frmLaunchExplorer);
    at(chkbxMakeDXdefaultShell, 150, 710, 240, 120, &frmLaunchExplorer);
    titled(frmVersion, "Program Version", 0, 860, 400, 140);
    at(lblVersion, 200, 900, 190, 80, &frmVersion);

    // The middle column runs from 405 to 695, which leaves 5 on either side to its neighbours.
    titled(frmDatabase, "Database", 405, 0, 290, 1000);
    at(Label15, 415, 70, 70, 80, &frmDatabase);
    at(lblDBStatus, 485, 70, 120, 80, &frmDatabase);
    // Three lights 25 wide in steps of 28, so 3 lie between them and the last ends at 691, inside
    // the frame's edge at 695.
    at(Shape1, 610, 75, 25, 60, &frmDatabase);
    at(Shape2, 638, 75, 25, 60, &frmDatabase);
    at(Shape3, 666, 75, 25, 60, &frmDatabase);
    at(lblDBActions, 415, 160, 270, 60, &frmDatabase);
    at(lstDBAction, 415, 220, 270, 330, &frmDatabase);
    at(pbDBStatus, 415, 560, 270, 50, &frmDatabase);
    at(chkDBManualUpdate, 415, 620, 270, 120, &frmDatabase);
    at(bDBForceUpdate, 415, 760, 130, 130, &frmDatabase);
    at(bDeleteDB, 555, 760, 130, 130, &frmDatabase);

    titled(frmExtensions, "Supported File Types", 700, 0, 300, 1000);
    at(lbAudioExt, 710, 60, 280, 60, &frmExtensions);
    // Short entries ("MP3"): narrow lists leave the buttons room for their captions.
    at(lstAudioExt, 710, 120, 80, 300, &frmExtensions);
    // The list beside the buttons ends at 790. Two buttons of 140 with 20 between them match its
    // height of 300.
    at(bAddAudioExt, 797, 120, 195, 140, &frmExtensions);
    at(bDelAudioExt, 797, 280, 195, 140, &frmExtensions);
    // The video group repeats the audio group 380 lower, so a change in one needs the same change
    // in the other.
    at(lbVideoExt, 710, 440, 280, 60, &frmExtensions);
    at(lstVideoExt, 710, 500, 80, 300, &frmExtensions);
    at(bAddVideoExt, 797, 500, 195, 140, &frmExtensions);
    at(bDelVideoExt, 797, 660, 195, 140, &frmExtensions);
    at(lbCaution, 710, 820, 280, 170, &frmExtensions);
}

void settings::Form_Load() {
    // Keeps the size from the constructor and only moves back to the corner. The steps are
    // separate attempts, so that trouble with the backdrop need not keep the version text from
    // being set.
    core::attempt([&] { move({0, 0, width(), height()}); });
    core::attempt([&] {
        Image1.move({0, 0, Image1.width(), Image1.height()});
        // The skin's own backdrop; a skin without one leaves the plain face.
        const std::string backdrop = layout::SkinFile(kBackdrop);
        if (core::FileExists(backdrop)) {
            // A file that exists may still give no picture; the image is then left as it is.
            if (auto picture = ui::Picture::load(backdrop)) {
                Image1.setPicture(*picture);
            }
        }
    });
    core::attempt([&] { lblVersion.setCaption(core::versionText()); });
    for (ui::Shape* light : {&Shape1, &Shape2, &Shape3}) {
        // Set at loading and not in the constructor, so the rims take the palette in force when
        // the screen opens.
        light->setBorderColor(ui::look::palette().dimText);
    }
    ReShow();
}

}  // namespace settingsui
