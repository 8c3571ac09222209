// The host's controls: captions, handlers and where they sit.
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "layout/skinfo.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Locale.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Palette.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/PagePlan.h"
#include "settingsui/host/settings.h"

namespace settingsui {

namespace {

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
    Timer1.setEnabled(false);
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
    lblDBActions.setVisible(false);
    lstDBAction.setVisible(false);
    pbDBStatus.setVisible(false);
    wireHandlers();
    layoutControls();
}

settings::~settings() = default;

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
    bAddAudioExt.Click = [this] { addExtension(audioKind()); };
    bAddVideoExt.Click = [this] { addExtension(videoKind()); };
    bDelAudioExt.Click = [this] { removeExtension(audioKind()); };
    bDelVideoExt.Click = [this] { removeExtension(videoKind()); };
}

// Laid out for the program area in touch rows (PagePlan): every button,
// box and list at least a finger high, every caption whole in at most two
// lines of the face, the frames just around what they hold.
void settings::layoutControls() {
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
    layoutBottomRow(area);
    const ui::Rect c = TabStrip1.clientRect();
    layoutTabOne({c.width, c.height});
    // The plan places from the page's corner; tab 1 is the strip's client area.
    for (ui::Control* ctl : tabOneControls()) {
        ctl->move(ctl->rect().translated({c.x, c.y}));
    }
    wrapFrames();
}

// Clock, introduction, Done and Exit App under the tab strip: the buttons
// and the clock as wide as their texts, the introduction in two lines of
// what is left.
void settings::layoutBottomRow(ui::Size area) {
    const ui::Font& font = PageColumns::textFont();
    const int bottom = std::max(ui::look::kTouch, area.height * 48 / 480);
    TabStrip1.move({0, 0, area.width, area.height - bottom});
    const int gap = 4;
    const int pad = font.textWidth(" ");
    auto wide = [&](const char* text) {
        return std::max(ui::look::rowHeight(), font.textWidth(text) + 2 * pad);
    };
    const int exitWidth = wide("Exit App");
    const int doneWidth = wide("Done");
    const int timeWidth =
        font.textWidth(runtime::formatLongTime(runtime::Date::fromParts(2000, 1, 1, 22, 58, 58))) + pad;
    const int y = area.height - bottom + 2;
    const int h = bottom - 4;
    bExitApp.move({area.width - gap - exitWidth, y, exitWidth, h});
    donebutton.move({bExitApp.left() - gap - doneWidth, y, doneWidth, h});
    lblTime.setFont(font);
    lblTime.move({gap, y, timeWidth, h});
    lblSettingsTopInfo.setFont(font);
    const int infoLeft = lblTime.rect().right() + gap;
    lblSettingsTopInfo.move({infoLeft, y, donebutton.left() - gap - infoLeft, h});
}

// Tab 1 in three columns: the folders, the drive and the version; the
// database and the shell; the file types, whose lists stand beside their
// buttons.
void settings::layoutTabOne(ui::Size page) {
    enum { kDirs, kBase, kLists, kButtons };
    titles_.clear();
    auto titled = [this](ui::Frame& frame, const char* text) -> ui::Label& {
        auto title = std::make_unique<ui::Label>(*this);
        title->setCaption(text);
        title->setBackStyle(ui::Label::BackStyle::Transparent);
        title->setContainer(&frame);
        titles_.push_back(std::move(title));
        return *titles_.back();
    };
    auto in = [](ui::Frame& frame, std::initializer_list<ui::Control*> controls) {
        for (ui::Control* c : controls) {
            c->setContainer(&frame);
        }
    };
    frmMediaDir.setContainer(&frmDirs);
    frmCDROMs.setContainer(&frmDirs);
    frmPlaylistDir.setContainer(&frmDirs);
    in(frmMediaDir, {&btnMediaDir, &lblMediaDir});
    in(frmCDROMs, {&cboCDDrive, &chkDisableAutoPlay});
    in(frmPlaylistDir, {&btnPlaylistDir, &lblPlaylistDir});
    in(frmLaunchExplorer, {&btnLaunchExplorer, &chkbxMakeDXdefaultShell});
    in(frmVersion, {&lblVersion});
    in(frmDatabase, {&Label15, &lblDBStatus, &Shape1, &Shape2, &Shape3, &lblDBActions, &lstDBAction,
                     &pbDBStatus, &chkDBManualUpdate, &bDBForceUpdate, &bDeleteDB});
    in(frmExtensions, {&lbAudioExt, &lstAudioExt, &bAddAudioExt, &bDelAudioExt, &lbVideoExt, &lstVideoExt,
                       &bAddVideoExt, &bDelVideoExt, &lbCaution});

    // Widths that keep the longest captions whole in two lines: the shell
    // box beside Launch Explorer in the middle column, the caution across
    // both columns of the file types.
    PagePlan plan({0.266, 0.348, 0.10, 0.286});
    plan.below(kDirs, titled(frmDirs, "Directories"), 0.5);
    plan.below(kDirs, titled(frmMediaDir, "Media Directory"), 0.5);
    plan.row(kDirs);
    plan.beside(btnMediaDir, 0, 40, 14);
    plan.beside(lblMediaDir, 15, 40, 25);
    // The drive list as wide as the column: a drive's path shows whole.
    plan.below(kDirs, titled(frmCDROMs, "Use CD/DVD-ROM Drive"), 0.5);
    plan.below(kDirs, cboCDDrive);
    plan.below(kDirs, chkDisableAutoPlay);
    plan.below(kDirs, titled(frmPlaylistDir, "Playlists Directory"), 0.5);
    plan.row(kDirs);
    plan.beside(btnPlaylistDir, 0, 40, 14);
    plan.beside(lblPlaylistDir, 15, 40, 25);
    plan.row(kDirs, 0.5);
    plan.beside(titled(frmVersion, "Program Version"), 0, 10, 7);
    plan.beside(lblVersion, 7, 10, 3);

    // The lights share the frame's title row, at its right end.
    plan.row(kBase, 0.5);
    plan.beside(titled(frmDatabase, "Database"), 0, 2);
    plan.row(kBase, 0.5);
    plan.beside(Label15, 0, 5, 2);
    plan.beside(lblDBStatus, 2, 5, 3);
    plan.below(kBase, lblDBActions, 0.5);
    plan.fill(kBase, lstDBAction);
    plan.below(kBase, pbDBStatus, 0.5);
    plan.below(kBase, chkDBManualUpdate);
    plan.row(kBase);
    plan.beside(bDBForceUpdate, 0, 2);
    plan.beside(bDeleteDB, 1, 2);
    plan.below(kBase, titled(frmLaunchExplorer, "Load"), 0.5);
    plan.row(kBase);
    plan.beside(btnLaunchExplorer, 0, 20, 7);
    plan.beside(chkbxMakeDXdefaultShell, 7, 20, 13);

    plan.below(kLists, titled(frmExtensions, "Supported File Types"), 0.5, 2);
    for (auto [label, list, add, remove] :
         {std::tuple{&lbAudioExt, &lstAudioExt, &bAddAudioExt, &bDelAudioExt},
          std::tuple{&lbVideoExt, &lstVideoExt, &bAddVideoExt, &bDelVideoExt}}) {
        plan.below(kLists, *label, 0.5, 2);
        plan.below(kLists, *list, 2);
        plan.below(kButtons, *add);
        plan.below(kButtons, *remove);
    }
    plan.row(kLists, 1, 2);
    plan.besideNote(lbCaution, 0, 1, lbCaution.caption());
    plan.place(page);

    // The lights: squares as high as the title row, half a light apart, so
    // that each reads as a lamp of its own.
    const ui::Rect status = lblDBStatus.rect();
    const int side = status.height - 4;
    int x = status.right() - side * 4;
    for (ui::Shape* light : {&Shape1, &Shape2, &Shape3}) {
        light->move({x, status.y - status.height + 2, side, side});
        x += side * 3 / 2;
    }
}

std::vector<ui::Control*> settings::tabOneControls() {
    std::vector<ui::Control*> all;
    for (ui::Frame* f : {&frmDirs, &frmMediaDir, &frmCDROMs, &frmPlaylistDir, &frmLaunchExplorer, &frmVersion,
                         &frmDatabase, &frmExtensions}) {
        for (ui::Control* c : f->contained()) {
            if (dynamic_cast<ui::Frame*>(c) == nullptr) {
                all.push_back(c);
            }
        }
    }
    return all;
}

// Each frame just around what it holds, inner frames first.
void settings::wrapFrames() {
    for (ui::Frame* f : {&frmMediaDir, &frmCDROMs, &frmPlaylistDir, &frmDirs, &frmLaunchExplorer, &frmVersion,
                         &frmDatabase, &frmExtensions}) {
        ui::Rect around;
        bool first = true;
        for (ui::Control* c : f->contained()) {
            around = first ? c->rect() : around.united(c->rect());
            first = false;
        }
        const int margin = 3;
        // Moving a frame takes its controls along: put them back after.
        std::vector<std::pair<ui::Control*, ui::Rect>> kept;
        for (ui::Control* c : f->contained()) {
            kept.emplace_back(c, c->rect());
        }
        f->move({around.x - margin, around.y, around.width + 2 * margin, around.height});
        for (auto& [c, r] : kept) {
            c->move(r);
        }
    }
}

void settings::Form_Load() {
    core::attempt([&] { move({0, 0, width(), height()}); });
    core::attempt([&] {
        Image1.move({0, 0, Image1.width(), Image1.height()});
        // The skin's own backdrop; a skin without one leaves the plain face.
        const std::string backdrop = layout::SkinFile(kBackdrop);
        if (core::FileExists(backdrop)) {
            if (auto picture = ui::Picture::load(backdrop)) {
                Image1.setPicture(*picture);
            }
        }
    });
    core::attempt([&] { lblVersion.setCaption(core::versionText()); });
    for (ui::Shape* light : {&Shape1, &Shape2, &Shape3}) {
        light->setBorderColor(ui::look::palette().dimText);
    }
    ReShow();
}

}  // namespace settingsui
