// The synchronisation page: its controls, load and unload, the two folder
// boxes and their choosers, the backup box and the Sync/Abort button.
#include "settingsui/sync/settingsSYNC.h"

#include <algorithm>

#include "core/app.h"
#include "core/fatal.h"
#include "core/folderdialog.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBox.h"

namespace settingsui {

namespace {

const ui::Color kFace(212, 208, 200);
constexpr const char* kSyncNow = "Synchronize Now";
constexpr const char* kNotValid = "Not a valid directory!";
constexpr const char* kAppTitle = "Drivolantix";

// The box text names something a listing finds (an empty text lists the
// working folder, which always finds its own entry).
bool listingFinds(const std::string& text) {
    return text.empty() || core::FileExists(text);
}

}  // namespace

settingsSYNC::settingsSYNC(event::EventLoop& loop)
    : shell::SettingsPage(core::form::kSettingsSync),
      UpdateRecord(library::UpdateMediaRecord),
      frmAutoSync(*this),
      lblSource(*this),
      txtSource(*this),
      cmdSource(*this),
      lblDestination(*this),
      txtDest(*this),
      cmdDest(*this),
      chkOverwrite(*this),
      cmdSync(*this),
      picStatus(*this),
      lblStatus(*this),
      loop_(loop) {
    setCaption("   - Synchronize -");
    setBackColor(kFace);
    lblSource.setCaption("Source:");
    cmdSource.setCaption("...");
    lblDestination.setCaption("Destination:");
    cmdDest.setCaption("...");
    chkOverwrite.setCaption("Backup existing files");
    cmdSync.setCaption(kSyncNow);
    frmAutoSync.setBackColor(kFace);
    picStatus.setBackColor(ui::Color(255, 255, 255));
    lblStatus.setBackStyle(ui::Label::BackStyle::Transparent);
    frameTitle_ = std::make_unique<ui::Label>(*this);
    frameTitle_->setCaption("Automatic Music Synchronization System");
    frameTitle_->setBackStyle(ui::Label::BackStyle::Transparent);

    txtSource.Validate = [this](bool& cancel) { txtSource_Validate(cancel); };
    txtDest.Validate = [this](bool& cancel) { txtDest_Validate(cancel); };
    cmdSource.Click = [this] { cmdSource_Click(); };
    cmdDest.Click = [this] { cmdDest_Click(); };
    chkOverwrite.Click = [this] { chkOverwrite_Click(); };
    cmdSync.Click = [this] { cmdSync_Click(); };
}

settingsSYNC::~settingsSYNC() = default;

// Placed in thousandths of the page, which the host sizes to its tab area.
void settingsSYNC::layoutControls() {
    const int w = width() > 0 ? width() : 800;
    const int h = height() > 0 ? height() : 400;
    auto at = [w, h](ui::Control& c, int x, int y, int cw, int ch, ui::Control* in) {
        c.move({w * x / 1000, h * y / 1000, w * cw / 1000, h * ch / 1000});
        if (in != nullptr) {
            c.setContainer(in);
        }
    };
    at(frmAutoSync, 20, 20, 960, 960, nullptr);
    at(*frameTitle_, 40, 40, 920, 80, &frmAutoSync);
    at(lblSource, 40, 150, 180, 110, &frmAutoSync);
    at(txtSource, 220, 150, 600, 110, &frmAutoSync);
    at(cmdSource, 840, 140, 120, 130, &frmAutoSync);
    at(lblDestination, 40, 300, 180, 110, &frmAutoSync);
    at(txtDest, 220, 300, 600, 110, &frmAutoSync);
    at(cmdDest, 840, 290, 120, 130, &frmAutoSync);
    at(chkOverwrite, 220, 450, 400, 120, &frmAutoSync);
    at(cmdSync, 640, 450, 320, 140, &frmAutoSync);
    at(picStatus, 40, 640, 920, 300, &frmAutoSync);
    at(lblStatus, 60, 660, 880, 260, &picStatus);
    // Captions grow with the page, as the boxes do.
    for (ui::Label* l :
         {frameTitle_.get(), &lblSource, &lblDestination, &lblStatus, static_cast<ui::Label*>(&cmdSource),
          static_cast<ui::Label*>(&cmdDest), static_cast<ui::Label*>(&cmdSync)}) {
        ui::Font f = l->font();
        f.setSize(std::max(10.0f, 12.0f * static_cast<float>(w) / 800.0f));
        l->setFont(f);
    }
    laidOut_ = {width(), height()};
}

void settingsSYNC::paint(ui::Canvas& canvas) {
    if (laidOut_.width != width() || laidOut_.height != height()) {
        layoutControls();
    }
    shell::SettingsPage::paint(canvas);
}

void settingsSYNC::Form_Load() {
    core::settings().CurrentForm = core::form::kSettingsSync;
    layoutControls();
    const std::string file = core::settingsFile();
    core::attempt([&] { MakeBackups = core::ReadINI(file, "Sync", "backup", core::iniBoolean).toBoolean(); });
    core::attempt([&] { SourcePath = core::ReadINI(file, "Sync", "source", core::iniText).toString(); });
    core::attempt([&] { DestPath = core::ReadINI(file, "Sync", "dest", core::iniText).toString(); });
    // A freshly loaded page starts unticked, so restoring a ticked box is a
    // change and its handler stores it.
    resetting_ = true;
    chkOverwrite.setValue(0);
    resetting_ = false;
    core::attempt([&] { chkOverwrite.setValue(MakeBackups ? 1 : 0); });
    core::attempt([&] { txtDest.setText(DestPath); });
    core::attempt([&] { txtSource.setText(SourcePath); });
    lblStatus.setCaption("");
}

void settingsSYNC::Form_Unload(int& /*cancel*/) {
    if (running_) {
        AbortRequested = true;  // a run still going stops at its next entry
    }
    core::WriteINI(core::settingsFile(), "Sync", "source", SourcePath);
}

void settingsSYNC::txtSource_Validate(bool& cancel) {
    core::trap("An error occured in settings.txtSource_Validate ", [&] {
        if (listingFinds(txtSource.Text())) {
            SourcePath = txtSource.Text();
            return;
        }
        cancel = true;
        ui::MsgBox(kNotValid, ui::vbExclamation, kAppTitle);
    });
}

void settingsSYNC::txtDest_Validate(bool& cancel) {
    core::trap("An error occured in settings.txtDest_Validate ", [&] {
        if (listingFinds(txtDest.Text())) {
            DestPath = txtDest.Text();
            return;
        }
        cancel = true;
        ui::MsgBox(kNotValid, ui::vbExclamation, kAppTitle);
    });
}

const ui::Form& settingsSYNC::dialogOwner() const {
    const ui::Form* host = ui::forms().find(core::form::kSettings);
    return host != nullptr ? *host : *this;
}

void settingsSYNC::cmdSource_Click() {
    core::trap("An error occured in settings.cmdSource_Click ", [&] {
        const std::string chosen = core::folderdialog(dialogOwner(), "Select source directory");
        if (!chosen.empty()) {
            SourcePath = chosen;
            txtSource.setText(chosen);
        }
    });
}

void settingsSYNC::cmdDest_Click() {
    core::trap("An error occured in settings.cmdDest_Click ", [&] {
        const std::string chosen = core::folderdialog(dialogOwner(), "Select destination directory");
        if (!chosen.empty()) {
            DestPath = chosen;
            txtDest.setText(chosen);
        }
        core::WriteINI(core::settingsFile(), "Sync", "dest", DestPath);
    });
}

void settingsSYNC::chkOverwrite_Click() {
    if (resetting_) {
        return;
    }
    core::trap("An error occured in settings.chkOverwrite_Click ", [&] {
        MakeBackups = chkOverwrite.Value() != 0;
        core::WriteINI(core::settingsFile(), "Sync", "backup", MakeBackups ? "True" : "False");
    });
}

void settingsSYNC::cmdSync_Click() {
    core::trap("An error occured in settings.cmdSync_Click ", [&] {
        if (cmdSync.caption() == "Abort") {
            cmdSync.setCaption(kSyncNow);
            AbortRequested = true;
            return;
        }
        // The button takes no focus, so a box being left validates here.
        if (auto* box = dynamic_cast<ui::TextBox*>(focus()); box != nullptr && !box->leaveFocusTo(nullptr)) {
            return;
        }
        if (txtSource.Text().empty()) {
            return;
        }
        cmdSync.setCaption("Abort");
        CopyFiles();
    });
}

void settingsSYNC::setRunning(bool on) {
    running_ = on;
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&txtSource, &txtDest, &cmdSource, &cmdDest, &chkOverwrite}) {
        c->setEnabled(!on);
    }
}

}  // namespace settingsui
