/*
 * Builds the controls of the actions page, places them in three columns inside a scrolling pane
 * and stores what the user changes. The constructor makes the controls and wires their events,
 * layOut() gives them their places for the present size, and the handlers then write to
 * settings.ini, to core::settings() or to both. Three flags hold handlers back: resetting_ and
 * loadFinished_ while the page is being filled, adjusting_ while a slider is corrected from its
 * own handler. Captions without a member of their own live in labels_ and are known by their
 * index.
 */
#include "settingsui/actions/settingsActions.h"

#include <algorithm>

#include "core/app.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/PagePlan.h"
#include "settingsui/actions/actionoptions.h"

namespace settingsui {

namespace {

constexpr const char* kCrLf = "\r\n";

// The handler's name ends the text: "cbSafeVol_Click" gives "... in settings.cbSafeVol_Click" and
// two spaces.
std::string reportText(const char* handler) {
    return std::string("An error occured in settings.") + handler + "  ";
}

}  // namespace

// Members are built in the header's order, so each option group exists before the buttons that
// take it, and pane_ comes after the controls.
settingsActions::settingsActions()
    : shell::SettingsPage(core::form::kSettingsActions),
      Option1(*this, powerGroup),
      Option2(*this, powerGroup),
      Option3(*this, powerGroup),
      opMouseScroll(*this, wheelGroup),
      opMouseVol(*this, wheelGroup),
      lblMouseTick(*this),
      cmbMouseIncrement(*this, ui::ComboBox::Style::Editable),
      sldTSRepeat(*this),
      cbSafeVol(*this),
      sldSafeVol(*this),
      lblSafeVolMin(*this),
      lblSafeVolMax(*this),
      lblSafeVolVal(*this),
      sldMuteSpd(*this),
      lblMuteSpd(*this),
      chkCleanMenu(*this),
      cmbSearchSave(*this, ui::ComboBox::Style::Editable),
      cboAccSense(*this, ui::ComboBox::Style::PickOnly),
      cboShutdownDelay(*this, ui::ComboBox::Style::PickOnly),
      pane_(*this) {
    setCaption("   - Actions -");
    Option1.setCaption("Shut off the computer completely");
    Option2.setCaption("Go into Hibernation mode");
    Option3.setCaption("Go into Standby mode");
    // The three power choices change only the running settings; the click writes nothing to
    // settings.ini.
    Option1.Click = [] { core::settings().ShutDownMode = core::shutdownmode::kCompleteShutDown; };
    Option2.Click = [] { core::settings().ShutDownMode = core::shutdownmode::kHibernate; };
    Option3.Click = [] { core::settings().ShutDownMode = core::shutdownmode::kStandby; };
    Option3.MouseUp = [this](int&, int&, float&, float&) { Option3_MouseUp(); };
    opMouseScroll.setCaption("Use Wheel to Scroll Lists");
    opMouseVol.setCaption("Use Wheel for Volume Control");
    opMouseScroll.Click = [this] { showIncrements(false); };
    opMouseVol.Click = [this] { opMouseVol_Click(); };
    lblMouseTick.setCaption("Volume Increments Per Wheel Tick");
    for (size_t i = 0; i < optionBoxes.size(); ++i) {
        optionBoxes[i] = std::make_unique<ui::CheckBox>(*this);
        optionBoxes[i]->setCaption(actionOptions()[i].caption);
        // The index is captured by value, so each box keeps its own place in actionOptions() after
        // the loop has ended.
        optionBoxes[i]->Click = [this, i] { optionBox_Click(i); };
    }
    cbSafeVol.setCaption("Use Safe Volume Resume");
    cbSafeVol.Click = [this] { cbSafeVol_Click(); };
    lblSafeVolMin.setCaption("Min - 0%");
    lblSafeVolMax.setCaption("Max - 100%");
    lblSafeVolMax.setAlignment(ui::Label::Alignment::Right);
    // Dragging raises Scroll, other moves Change; both are the driver's
    // moves once the page is filled.
    sldSafeVol.Scroll = [this] { safeVolumeMoved(); };
    sldSafeVol.Change = [this] { safeVolumeMoved(); };
    // The ends match the "Min 1" and "Max 100" labels made below.
    sldMuteSpd.setRange(1, 100);
    sldMuteSpd.Scroll = [this] { muteSpeedMoved(); };
    sldMuteSpd.Change = [this] { muteSpeedMoved(); };
    chkCleanMenu.setCaption("Use Clean Main Menu Mode");
    chkCleanMenu.Click = [this] { chkCleanMenu_Click(); };
    cboAccSense.Click = [this] { cboAccSense_Click(); };
    cboShutdownDelay.Click = [this] { cboShutdownDelay_Click(); };
    for (const ShutdownDelay& d : shutdownDelays()) {
        // The seconds travel with the entry as its item data, which cboShutdownDelay_Click stores.
        cboShutdownDelay.AddItem(d.text, d.seconds);
    }
    // The order is fixed: layOut() and the two loops below pick these labels by index, from 0 for
    // "Power Button Config" to 15 for the wiring note. A caption put in between shifts all that
    // follow, so new ones belong at the end.
    for (const char* caption :
         {"Power Button Config", "Mouse Wheel Setup", "Volume Control Options", "Safe Volume Resume Level",
          "Mute Speed in Milliseconds Per Increment", "Min 1", "Max 100", "Application Options",
          "Number of Searches to save", "Touchscreen Repeat Delay", "Min - 1", "Max - 10",
          "Acc Sense Control", "Serial Port:", "Shutdown Delay:",
          "This fuction pauses all playback whenever the CD line of the specified serial port goes low.   "
          "Refer "
          "to the file 'acc_sense.txt' in your Drivolantix program directory for wiring instructions."}) {
        label(caption);
    }
    // The texts that take two lines or more where the columns are narrow.
    for (ui::Label* l : {&lblMouseTick, labels_[4].get(), labels_[8].get(), labels_[13].get(),
                         labels_[14].get(), labels_[15].get()}) {
        l->setWordWrap(true);
    }
    // The sliders' upper ends, under their right ends.
    for (size_t i : {6, 11}) {
        labels_[i]->setAlignment(ui::Label::Alignment::Right);
    }
    // Comes last, when the option boxes and the labels have been made too.
    pane_.hold(controls());
}

settingsActions::~settingsActions() = default;

// The reference stays good while labels_ grows: the vector moves its pointers, not the labels they
// own.
ui::Label& settingsActions::label(std::string caption) {
    labels_.push_back(std::make_unique<ui::Label>(*this));
    labels_.back()->setCaption(std::move(caption));
    labels_.back()->setBackStyle(ui::Label::BackStyle::Transparent);
    return *labels_.back();
}

// Makes a new plan from the present size at each call. The order of the calls is the order on the
// page, and beside() shares the row given just before it, so a row and its parts must stay
// together.
void settingsActions::layOut() {
    auto text = [this](size_t i) -> ui::Label& { return *labels_[i]; };
    // Three columns, so that the long captions take two lines at most; the
    // accessory lists run across the page below them, as wide as a port's
    // name needs. What the page cannot hold at the touch size scrolls.
    PagePlan plan({1.0, 1.0, 1.1});
    plan.below(0, text(0), 0.5);
    for (ui::OptionButton* o : {&Option1, &Option2, &Option3}) {
        plan.below(0, *o);
    }
    plan.below(0, text(1), 0.5);
    plan.below(0, opMouseScroll);
    plan.below(0, opMouseVol);
    plan.below(0, lblMouseTick);
    plan.row(0);
    plan.beside(cmbMouseIncrement, 0, 2);

    // The safe volume's box above its level.
    plan.below(1, text(2), 0.5);
    // Boxes 0 and 1 are the volume options of actionOptions(); the loop for the third column takes
    // the rest from 2 on.
    plan.below(1, *optionBoxes[0]);
    plan.below(1, *optionBoxes[1]);
    plan.below(1, text(4));
    plan.row(1);
    // The slider takes parts 0 to 2 of 4 and its value the last: in a row 200 pixels wide, 150 and
    // 50.
    plan.beside(sldMuteSpd, 0, 4, 3);
    plan.beside(lblMuteSpd, 3, 4);
    plan.row(1, 0.5);
    plan.beside(text(5), 0, 2);
    plan.beside(text(6), 1, 2);
    plan.below(1, cbSafeVol);
    plan.below(1, text(3), 0.5);
    plan.row(1);
    plan.beside(sldSafeVol, 0, 4, 3);
    plan.beside(lblSafeVolVal, 3, 4);
    plan.row(1, 0.5);
    plan.beside(lblSafeVolMin, 0, 2);
    plan.beside(lblSafeVolMax, 1, 2);

    plan.below(2, text(7), 0.5);
    for (size_t i = 2; i < optionBoxes.size(); ++i) {
        plan.below(2, *optionBoxes[i]);
    }
    plan.below(2, chkCleanMenu);
    plan.row(2);
    plan.beside(text(8), 0, 5, 3);
    plan.beside(cmbSearchSave, 3, 5, 2);
    plan.below(2, text(9), 0.5);
    plan.below(2, sldTSRepeat);
    plan.row(2, 0.5);
    plan.beside(text(10), 0, 2);
    plan.beside(text(11), 1, 2);

    // A row across three columns starts below the lowest of them. The third column is the tallest
    // with 9.5 rows; these 3 make 12.5, so a page 1000 pixels high gets rows of 80, unless the
    // least row size is larger.
    plan.below(0, text(12), 0.5, 3);
    plan.row(0, 1, 3);
    // The row is cut into twentieths: 2 for the port's caption, 8 for its list, 3 and 7 for the
    // delay's.
    plan.beside(text(13), 0, 20, 2);
    plan.beside(cboAccSense, 2, 20, 8);
    plan.beside(text(14), 10, 20, 3);
    plan.beside(cboShutdownDelay, 13, 20, 7);
    plan.below(0, text(15), 1.5, 3);
    plan.placeInTouchRows({width(), height()});
    // The pane is given the page's own size, not the taller one the controls may have been placed
    // for, and only after they have their places.
    pane_.placed({width(), height()});
}

void settingsActions::Form_MouseWheel(int amount) {
    pane_.onMouseWheel(amount);
}

// The index picks both the box and its entry in actionOptions(), so the two arrays must keep the
// same order.
void settingsActions::optionBox_Click(size_t index) {
    if (resetting_) {
        return;
    }
    const ActionOption& o = actionOptions()[index];
    core::trap(reportText(o.handler), [&] {
        const bool on = optionBoxes[index]->Value() == 1;
        // The file comes first: if the write throws, the running setting keeps its old value.
        writeMain(o.key, on ? "true" : "false");
        // The entry's member pointer selects the field, so the box for "DoResume" sets
        // core::settings().DoResume.
        core::settings().*o.variable = on;
    });
}

void settingsActions::cbSafeVol_Click() {
    if (resetting_) {
        return;
    }
    core::trap(reportText("cbSafeVol_Click"), [&] {
        const bool on = cbSafeVol.Value() == 1;
        writeMain("safevolume", on ? "true" : "false");
        core::settings().safevolume = on;
        // Has to follow the assignment, as it reads the setting and not the box.
        enableSafeVolume();
    });
}

void settingsActions::enableSafeVolume() {
    const bool on = core::settings().safevolume;
    // The casts give the list one element type; a mix of Slider and Label pointers would not
    // compile here.
    for (ui::Control* c :
         {static_cast<ui::Control*>(&sldSafeVol), static_cast<ui::Control*>(&lblSafeVolMin),
          static_cast<ui::Control*>(&lblSafeVolMax), static_cast<ui::Control*>(&lblSafeVolVal)}) {
        c->setEnabled(on);
    }
}

void settingsActions::Option3_MouseUp() {
    ui::MsgBox(std::string("It is recommended that you disable 'Prompt for password on Resume' and 'Force "
                           "CTRL-ALT-DEL on Login'") +
                   kCrLf + "when using standby mode.",
               ui::vbOKOnly);
}

void settingsActions::opMouseVol_Click() {
    if (resetting_) {
        return;
    }
    const int index = core::settings().MouseIncrement - 1;
    // MouseIncrement counts from 1, the list from 0: 3 selects entry 2. A setting of 0 selects the
    // first entry, and one beyond the list the last: 25 with ten entries gives 9.
    cmbMouseIncrement.setListIndex(index < 0 ? 0 : std::min(index, cmbMouseIncrement.ListCount() - 1));
    showIncrements(true);
}

void settingsActions::showIncrements(bool on) {
    lblMouseTick.setVisible(on);
    cmbMouseIncrement.setVisible(on);
}

// Handles drags and other moves alike, and writes the level to the file at each one. Moves made
// before the page has loaded are ignored, so filling the slider stores nothing.
void settingsActions::safeVolumeMoved() {
    if (!loadFinished_ || adjusting_) {
        return;
    }
    // Setting the slider's value below can raise Change and enter this method again; the flag
    // makes that inner call return at once.
    adjusting_ = true;
    // The level kept is always even.
    if (sldSafeVol.Value() % 2 != 0) {
        // An odd level goes down by one: 57 becomes 56, 1 becomes 0.
        sldSafeVol.setValue(sldSafeVol.Value() - 1);
    }
    // Read again after the correction, so the label, the file and the setting agree.
    const int value = sldSafeVol.Value();
    lblSafeVolVal.setCaption(std::to_string(value) + "%");
    writeMain("safevol_value", std::to_string(value));
    core::settings().safevol_value = static_cast<int16_t>(value);
    adjusting_ = false;
}

// Changes the running setting and the label but not the file. It does not move the slider, so it
// needs no guard against being entered again.
void settingsActions::muteSpeedMoved() {
    if (!loadFinished_) {
        return;
    }
    core::settings().mutespeed = sldMuteSpd.Value();
    lblMuteSpd.setCaption(std::to_string(sldMuteSpd.Value()) + " MS");
}

// Shows its warnings only when the box becomes checked after loading, and stores nothing itself.
void settingsActions::chkCleanMenu_Click() {
    if (!loadFinished_ || chkCleanMenu.Value() != 1) {
        return;
    }
    ui::MsgBox("READ THIS NEXT MESSAGEBOX!", ui::vbCritical, "ATTENTION");
    ui::MsgBox(
        std::string("If you choose to leave this checked, you can return to settings by") + kCrLf +
            "clicking in the area normally reserved for the clock bar on the main menu." + kCrLf +
            "You can close the app by clicking the upper right hand corner on the main menu." + kCrLf +
            kCrLf +
            "It will appear you are clicking nothing, but the 'area' is mapped out to allow you back to "
            "settings.",
        ui::vbOKOnly);
}

void settingsActions::cboAccSense_Click() {
    // A negative index means that no entry is chosen, so there is no port to store.
    if (resetting_ || cboAccSense.ListIndex() < 0) {
        return;
    }
    core::trap(reportText("cboAccSense_Click"), [&] {
        core::WriteINI(core::settingsFile(), "AccControl", "accSensePort",
                       std::to_string(PortOfEntry(cboAccSense.Text())));
    });
}

void settingsActions::cboShutdownDelay_Click() {
    // Tested before ItemData() uses it, so -1 does not get there. What is stored is the entry's
    // seconds, not its text.
    const int index = cboShutdownDelay.ListIndex();
    if (resetting_ || index < 0) {
        return;
    }
    core::trap(reportText("cboShutdownDelay_Click"), [&] {
        core::WriteINI(core::settingsFile(), "AccControl", "accOffDelay",
                       std::to_string(cboShutdownDelay.ItemData(index)));
    });
}

}  // namespace settingsui
