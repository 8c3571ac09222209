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
#include "platform/ui/Palette.h"
#include "settingsui/PagePlan.h"

namespace settingsui {

namespace {

constexpr const char* kSyncNow = "Synchronize Now";
constexpr const char* kNotValid = "Not a valid directory!";
constexpr const char* kAppTitle = "Drivolantix";

// The box text names something a listing finds (an empty text lists the
// working folder, which always finds its own entry).
bool listingFinds(const std::string& text) {
    return text.empty() || core::FileExists(text);
}

}  // namespace

// The loop is held by reference and must outlive the page. The handlers capture this, and the
// controls they sit on are members, so both go together. The frame title is created here because
// layOut dereferences it.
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
    lblSource.setCaption("Source:");
    cmdSource.setCaption("...");
    lblDestination.setCaption("Destination:");
    cmdDest.setCaption("...");
    chkOverwrite.setCaption("Backup existing files");
    cmdSync.setCaption(kSyncNow);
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

// The frame holds the whole page, the status box what the rows leave.
void settingsSYNC::layOut() {
    // A page that has no size yet is laid out as 800 by 400.
    const ui::Size page{width() > 0 ? width() : 800, height() > 0 ? height() : 400};
    frmAutoSync.move({0, 0, page.width, page.height});
    for (ui::Control* c : std::initializer_list<ui::Control*>{frameTitle_.get(), &lblSource, &txtSource,
                                                              &cmdSource, &lblDestination, &txtDest, &cmdDest,
                                                              &chkOverwrite, &cmdSync, &picStatus}) {
        c->setContainer(&frmAutoSync);
    }
    lblStatus.setContainer(&picStatus);
    PagePlan plan(1);
    plan.rows(8);
    plan.below(0, *frameTitle_, 0.5);
    plan.row(0);
    // Both folder rows use the same three sets of numbers, which keeps their labels, boxes and
    // choosers in line; change them together.
    plan.beside(lblSource, 0, 20, 4);
    plan.beside(txtSource, 4, 20, 12);
    plan.beside(cmdSource, 17, 20, 3);
    plan.row(0);
    plan.beside(lblDestination, 0, 20, 4);
    plan.beside(txtDest, 4, 20, 12);
    plan.beside(cmdDest, 17, 20, 3);
    plan.row(0);
    plan.beside(chkOverwrite, 4, 20, 8);
    plan.beside(cmdSync, 13, 20, 7);
    plan.fill(0, picStatus);
    plan.place(page);
    // Read after place, which gives the status box its position. The label is then inset by 8 at
    // the sides and 4 above and below: a box of 400 by 100 leaves it 384 by 92.
    const ui::Rect status = picStatus.rect();
    lblStatus.setFont(PageColumns::textFont());
    lblStatus.move({status.x + 8, status.y + 4, status.width - 16, status.height - 8});
}

void settingsSYNC::Form_Load() {
    core::settings().CurrentForm = core::form::kSettingsSync;
    // The status box is a field of the skin's present palette.
    picStatus.setBackColor(ui::look::palette().field);
    layOut();
    const std::string file = core::settingsFile();
    // Each setting is read in a lambda of its own, so a read that throws gives up just its own
    // assignment, and the member keeps the value it had.
    core::attempt([&] { MakeBackups = core::ReadINI(file, "Sync", "backup", core::iniBoolean).toBoolean(); });
    core::attempt([&] { SourcePath = core::ReadINI(file, "Sync", "source", core::iniText).toString(); });
    core::attempt([&] { DestPath = core::ReadINI(file, "Sync", "dest", core::iniText).toString(); });
    // A freshly loaded page starts unticked, so restoring a ticked box is a
    // change and its handler stores it.
    resetting_ = true;
    // Without resetting_, a click handler set off by this change would put MakeBackups to false
    // and store that, losing the setting just read.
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
    // The source is stored when the page unloads, so a typed path and a chosen one are kept alike.
    core::WriteINI(core::settingsFile(), "Sync", "source", SourcePath);
}

// A refused text sets cancel and leaves SourcePath at the last accepted value.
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

// This accepts more than a run does: an empty text passes here and becomes DestPath, but CopyFiles
// then refuses it as a destination.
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

// The dialogs belong to the settings form when it is registered, otherwise to this page.
const ui::Form& settingsSYNC::dialogOwner() const {
    const ui::Form* host = ui::forms().find(core::form::kSettings);
    return host != nullptr ? *host : *this;
}

void settingsSYNC::cmdSource_Click() {
    core::trap("An error occured in settings.cmdSource_Click ", [&] {
        const std::string chosen = core::folderdialog(dialogOwner(), "Select source directory");
        // An empty result leaves the path and the box as they were. Otherwise both are set
        // together, so the path a run uses matches the one on show.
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
        // Written even when nothing was chosen, so a destination typed and validated earlier is
        // stored at this point too.
        core::WriteINI(core::settingsFile(), "Sync", "dest", DestPath);
    });
}

// Ignores the reset made by Form_Load. Otherwise any value but 0 counts as ticked, and the stored
// "True" or "False" is what Form_Load reads back as a boolean.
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
        // The caption is the button's state. During a run this click arrives through pumpPending,
        // nested inside the first click's CopyFiles call, so it may only raise the flag and
        // return; the outer walk then ends by itself. The text must match the one set below, or a
        // second click would start a run within the run.
        if (cmdSync.caption() == "Abort") {
            cmdSync.setCaption(kSyncNow);
            AbortRequested = true;
            return;
        }
        // The button takes no focus, so a box being left validates here.
        if (auto* box = dynamic_cast<ui::TextBox*>(focus()); box != nullptr && !box->leaveFocusTo(nullptr)) {
            // The box did not let go of the focus, so its text may differ from the stored path and
            // no run starts.
            return;
        }
        // Validation lets an empty source through, so it is caught here, and the click does
        // nothing.
        if (txtSource.Text().empty()) {
            return;
        }
        // Set before the call, because CopyFiles returns only when the run is over and puts the
        // old caption back itself.
        cmdSync.setCaption("Abort");
        CopyFiles();
    });
}

// The walk reads SourcePath and DestPath for each folder and MakeBackups for each file to be
// replaced, so the controls that change them are disabled while it runs. cmdSync is left out of
// the list because it has to stay clickable as the Abort button.
void settingsSYNC::setRunning(bool on) {
    running_ = on;
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&txtSource, &txtDest, &cmdSource, &cmdDest, &chkOverwrite}) {
        c->setEnabled(!on);
    }
}

}  // namespace settingsui
