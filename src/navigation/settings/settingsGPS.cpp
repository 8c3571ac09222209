/*
 * Lets the user pick no navigation, the built-in navigator or an external program, and shows only
 * the controls that belong to the choice. Each load resets the controls, fills them from the
 * shared settings and then lays them out. A click on a module changes the settings in memory and
 * reaches the file at unload, while the program path and the title-bar choice are written at once.
 * The resetting_ flag keeps the reset from being taken for the user's clicks.
 */
#include "navigation/settings/settingsGPS.h"

#include "core/app.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/ui/widgets/Dialogs.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/PagePlan.h"
#include "shell/ScreenForm.h"
#include "shell/screens/StartUpServices.h"

namespace navigation {

namespace {

constexpr const char* kNote =
    "This can be used to specify parameters to disable splash screens.  LEAVE THIS BOX BLANK if your gps exe "
    "does not need any special parameters.  If there is anything in this box other than parameters, your exe "
    "may not launch and Drivolantix may crash.";

// Every value this page stores goes through here, so all its keys share the one "GPS" section.
void writeGPS(const std::string& key, const std::string& value) {
    core::WriteINI(core::settingsFile(), "GPS", key, value);
}

std::string trueFalse(bool on) {
    return on ? "True" : "False";
}

// When the start-up services are not there, the navigator counts as not installed.
bool destinatorInstalled() {
    shell::StartUpServices* start = shell::startUpServices();
    return start != nullptr && start->GetDestinatorInstalled();
}

}  // namespace

settingsGPS::settingsGPS()
    : shell::SettingsPage(core::form::kSettingsGPS),
      opGPSnone(*this, moduleGroup),
      opGPSExt(*this, moduleGroup),
      opGPSDest(*this, moduleGroup),
      lblDestStatus(*this),
      frmExtGPS(*this),
      lblExtGPSexeName(*this),
      cmdBrowseGPSExe(*this),
      txGPSParams(*this),
      cmdClear(*this),
      Label2(*this),
      ckHideTitleBar(*this),
      maps3D_(*this, mapGroup),
      maps2D_(*this, mapGroup),
      pane_(*this) {
    setCaption("   - GPS Setup - ");
    opGPSnone.setCaption("No GPS");
    opGPSExt.setCaption("Use External GPS Application (MapMonkey, Destinator 3, Routis, Iguidance");
    opGPSDest.setCaption("Use Internal Destinator 2 GPS");
    maps3D_.setCaption("Use 3D Maps");
    maps2D_.setCaption("Use 2D Maps");
    frmExtGPS.setCaption("External GPS Setup");
    cmdBrowseGPSExe.setCaption("Browse");
    cmdClear.setCaption("Clear");
    ckHideTitleBar.setCaption("Hide Application's Title Bar (may cause compatibility issues)");
    for (ui::Label* l : {&lblDestStatus, &frmExtGPS, &lblExtGPSexeName, &Label2}) {
        l->setBackStyle(ui::Label::BackStyle::Transparent);
    }
    opGPSnone.Click = [this] { opGPSnone_Click(); };
    opGPSDest.Click = [this] { opGPSDest_Click(); };
    opGPSExt.Click = [this] { opGPSExt_Click(); };
    ckHideTitleBar.Click = [this] { ckHideTitleBar_Click(); };
    cmdBrowseGPSExe.Click = [this] { cmdBrowseGPSExe_Click(); };
    cmdClear.Click = [this] { cmdClear_Click(); };
    // The order is fixed by layOut, which places these three as labels_[0], labels_[1] and
    // labels_[2].
    for (const char* caption : {"GPS Setup", "Choose GPS System", "Destinator Status"}) {
        label(caption);
    }
    for (const char* caption :
         {"GPS Executable Path and Filename", "(OPTIONAL) GPS Executable Launch Parameters "}) {
        // The pointer stays valid as labels_ grows: the vector moves its unique_ptrs, not the
        // labels they own. layOut takes these two by index as well.
        externalLabels_.push_back(&label(caption));
    }
    // A program's full path may be longer than its box: it takes more lines.
    lblExtGPSexeName.setWordWrap(true);
    // This has to follow the creation of the labels, so that they are among the page's controls
    // when the pane takes them.
    pane_.hold(controls());
    resetControls();
}

settingsGPS::~settingsGPS() = default;

// The page owns the label through labels_, so the returned reference can be kept for as long as
// the page lives.
ui::Label& settingsGPS::label(std::string caption) {
    labels_.push_back(std::make_unique<ui::Label>(*this));
    labels_.back()->setCaption(std::move(caption));
    labels_.back()->setBackStyle(ui::Label::BackStyle::Transparent);
    return *labels_.back();
}

void settingsGPS::layOut() {
    // The external option's caption runs across the page; the external
    // program's part has the wider column, its note whole under the box it
    // speaks of. What the page cannot hold at the touch size scrolls.
    settingsui::PagePlan plan({0.8, 1.2});
    plan.below(0, *labels_[0], 0.5, 2);
    plan.below(0, *labels_[1], 0.5, 2);
    plan.row(0, 1, 2);
    plan.beside(opGPSnone, 0, 5);
    plan.beside(opGPSExt, 1, 5, 4);
    plan.below(0, opGPSDest);
    plan.below(0, *labels_[2], 0.5);
    plan.below(0, lblDestStatus, 0.5);
    plan.row(0);
    plan.beside(maps3D_, 0, 2);
    plan.beside(maps2D_, 1, 2);

    plan.below(1, frmExtGPS, 0.5);
    plan.below(1, *externalLabels_[0], 0.5);
    plan.row(1);
    plan.beside(lblExtGPSexeName, 0, 4, 3);
    plan.beside(cmdBrowseGPSExe, 3, 4);
    plan.below(1, *externalLabels_[1], 0.5);
    plan.row(1);
    plan.beside(txGPSParams, 0, 4, 3);
    plan.beside(cmdClear, 3, 4);
    plan.note(1, Label2, 2.5, kNote);
    plan.below(1, ckHideTitleBar);
    plan.place({width(), height()});
    // The first placing fits everything into the page and shows how high a row comes out. If that
    // is below the touch height, the plan is placed again, taller by the same ratio plus a quarter
    // row. With a lowest edge of 400, rows of 20 and a touch height of 30, the new height is 400 *
    // 30 / 20 + 30 / 4 = 607. The test for row > 0 also guards the division.
    const int row = opGPSDest.height();
    if (row > 0 && row < ui::look::rowHeight()) {
        plan.place({width(), ckHideTitleBar.rect().bottom() * ui::look::rowHeight() / row +
                                 ui::look::rowHeight() / 4});
    }
    // The pane is given the page's size, not the taller plan's, and only after the controls have
    // their final places.
    pane_.placed({width(), height()});
    txGPSParams.setFont(settingsui::PageColumns::textFont());
    // Filled before it had its size: the text in view again from its start.
    txGPSParams.setSelStart(0);
    // The caret then rests behind the last character.
    txGPSParams.setSelStart(txGPSParams.Text().size());
}

void settingsGPS::Form_MouseWheel(int amount) {
    pane_.onMouseWheel(amount);
}

// Click handlers return early while resetting_ is set, so a Click raised by these calls cannot
// overwrite GPSModule or write the title-bar setting. The flag must be cleared last.
void settingsGPS::resetControls() {
    resetting_ = true;
    for (ui::OptionButton* o : {&opGPSnone, &opGPSExt, &opGPSDest, &maps3D_, &maps2D_}) {
        o->setValue(false);
    }
    opGPSDest.setEnabled(false);
    lblDestStatus.setCaption("NOT DETECTED");
    showMaps(false);
    showExternal(false);
    lblExtGPSexeName.setCaption("");
    txGPSParams.setText("");
    ckHideTitleBar.setValue(0);
    resetting_ = false;
}

void settingsGPS::Form_Load() {
    core::Settings& s = core::settings();
    // Each showing starts from the page's design, as a fresh form would.
    resetControls();
    s.CurrentForm = core::form::kSettingsGPS;
    lblExtGPSexeName.setCaption(s.EXTGPSexeName);
    // The map view is selected here even if another module is in use. The switch below then
    // decides whether the two buttons show, so with module 2 they are hidden but keep their
    // selection.
    if (destinatorInstalled()) {
        opGPSDest.setEnabled(true);
        lblDestStatus.setCaption("Detected");
        showMaps(true);
        (s.Use3Dmaps ? maps3D_ : maps2D_).setValue(true);
    }
    // resetting_ is off again here, so a Click raised by setValue does run its handler. That does
    // no harm, as the handler stores the same module or title-bar value that led to the call. A
    // module outside 0 to 2 selects no option and leaves the external part hidden.
    switch (s.GPSModule) {
        case 1:
            showMaps(true);
            opGPSDest.setValue(true);
            showExternal(false);
            break;
        case 2:
            showMaps(false);
            opGPSExt.setValue(true);
            showExternal(true);
            txGPSParams.setText(s.ExtGPSexeParams);
            if (s.hideGPSTitleBar) {
                ckHideTitleBar.setValue(1);
            }
            break;
        case 0:
            showMaps(false);
            opGPSnone.setValue(true);
            showExternal(false);
            break;
        default:
            break;
    }
    layOut();
}

// The program path and the title-bar choice are absent here because their handlers have already
// written them.
void settingsGPS::Form_Unload(int& /*cancel*/) {
    core::Settings& s = core::settings();
    // The external module with no program named falls back to none. This must come before
    // GPSModule is written below, or the file would keep a choice that has nothing to launch.
    if (lblExtGPSexeName.caption().empty() && s.GPSModule == 2) {
        s.GPSModule = 0;
    }
    // Only a selected 2D button gives False; with neither button selected, 3D is stored.
    s.Use3Dmaps = !maps2D_.Value();
    writeGPS("Use3DMaps", trueFalse(s.Use3Dmaps));
    writeGPS("GPSModule", std::to_string(s.GPSModule));
    if (core::FileExists(s.EXTGPSexeName)) {
        s.ExtGPSexeParams = txGPSParams.Text();
        writeGPS("ExtGPSexeParams", s.ExtGPSexeParams);
    }
}

void settingsGPS::showMaps(bool on) {
    maps3D_.setVisible(on);
    maps2D_.setVisible(on);
}

// The casts give the braced list a single element type; pointers to different control classes
// would not deduce to one.
void settingsGPS::showExternal(bool on) {
    for (ui::Control* c :
         {static_cast<ui::Control*>(&frmExtGPS), static_cast<ui::Control*>(&lblExtGPSexeName),
          static_cast<ui::Control*>(&cmdBrowseGPSExe), static_cast<ui::Control*>(&txGPSParams),
          static_cast<ui::Control*>(&cmdClear), static_cast<ui::Control*>(&Label2),
          static_cast<ui::Control*>(&ckHideTitleBar)}) {
        c->setVisible(on);
    }
    for (ui::Label* l : externalLabels_) {
        l->setVisible(on);
    }
}

// Only the setting in memory changes here, as in the two handlers below; Form_Unload writes it to
// the file.
void settingsGPS::opGPSnone_Click() {
    if (resetting_) {
        return;
    }
    showExternal(false);
    showMaps(false);
    core::settings().GPSModule = 0;
}

void settingsGPS::opGPSDest_Click() {
    if (resetting_) {
        return;
    }
    showExternal(false);
    showMaps(true);
    core::settings().GPSModule = 1;
}

// The choice is accepted before a program has been picked; Form_Unload takes it back if the
// program label is still empty by then.
void settingsGPS::opGPSExt_Click() {
    if (resetting_) {
        return;
    }
    showMaps(false);
    showExternal(true);
    core::settings().GPSModule = 2;
}

void settingsGPS::ckHideTitleBar_Click() {
    if (resetting_) {
        return;
    }
    const bool on = ckHideTitleBar.Value() == 1;
    core::settings().hideGPSTitleBar = on;
    writeGPS("hideGPSTitleBar", trueFalse(on));
}

void settingsGPS::cmdBrowseGPSExe_Click() {
    const std::string chosen =
        ui::dialogs().pickFile("Executable Files (*.exe)|*.exe|All Files (*.*)|*.*", "/", "");
    // An empty result has no slash, so npos + 1 wraps to 0 and name is empty too. A path that ends
    // in a slash also gives an empty name.
    const std::string name = chosen.substr(chosen.find_last_of('/') + 1);
    // A cancel leaves the program, its label and the title-bar box as they
    // were: leaving the page must not switch a configured program off.
    if (name.empty()) {
        return;
    }
    // A newly picked program starts with the box ticked, whatever it was for the previous one.
    ckHideTitleBar.setValue(1);
    // The label gets the bare file name, "nav.exe" for "/gps/nav.exe", while the file and the
    // settings take the full path. The next load shows the full path.
    lblExtGPSexeName.setCaption(name);
    writeGPS("EXTGPSexeName", chosen);
    core::settings().EXTGPSexeName = chosen;
    // The comparison is exact, upper and lower case included; for this one name the box is cleared
    // again.
    if (name == "Streets.exe") {
        ckHideTitleBar.setValue(0);
    }
}

// Empties the box only; the stored parameters are not touched before Form_Unload.
void settingsGPS::cmdClear_Click() {
    txGPSParams.setText("");
}

}  // namespace navigation
