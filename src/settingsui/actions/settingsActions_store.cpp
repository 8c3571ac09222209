/*
 * Fills the actions page from the shared settings on load and writes many of its choices to the
 * settings file on unload. Loading first puts the controls back to a blank state, then adds list
 * entries and selects what is stored, because a list must hold an entry before it can be chosen.
 * The number lists start at 1, so a stored value is its list index plus one in both directions.
 * This code sets loadFinished_ at the end of a load and takes it back when the next load starts or
 * the page unloads.
 */
#include <algorithm>

#include "core/app.h"
#include "core/comenum.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "platform/runtime/Convert.h"
#include "settingsui/actions/actionoptions.h"
#include "settingsui/actions/settingsActions.h"

namespace settingsui {

namespace {

void fillNumbers(ui::ComboBox& list, int last) {
    for (int n = 1; n <= last; ++n) {
        list.AddItem(std::to_string(n));
    }
}

// The entry at `index` when there is one, else none: stored values outside
// a list's range show nothing chosen.
void selectIfListed(ui::ComboBox& list, int index) {
    list.setListIndex(index >= 0 && index < list.ListCount() ? index : -1);
}

}  // namespace

// The position of a row is also its index in cboShutdownDelay, as Form_Load selects by it, so rows
// and list entries must stay in the same order.
const std::array<ShutdownDelay, 18>& shutdownDelays() {
    static const std::array<ShutdownDelay, 18> delays{{
        {"Disabled", 0},
        {"30 Sec", 30},
        {"1 Min", 60},
        {"90 Sec", 90},
        {"2 Min", 120},
        {"150 Sec", 150},
        {"3 Min", 180},
        {"4 Min", 240},
        {"5 Min", 300},
        {"10 Min", 600},
        {"15 Min", 900},
        {"20 Min", 1200},
        {"25 Min", 1500},
        {"30 Min", 1800},
        {"45 Min", 2700},
        {"1 Hour", 3600},
        {"90 Min", 5400},
        {"2 Hour", 7200},
    }};
    return delays;
}

int PortOfEntry(const std::string& entry) {
    const std::string_view text = runtime::trimBlanks(entry);
    // substr throws for a start past the end, so shorter texts leave here; 0 means no port, as it
    // does in accSensePort.
    if (text == "Disabled" || text.size() < 4) {
        return 0;
    }
    // The fourth and fifth characters: "COM3 (" gives "3 ", "COM12" "12".
    const std::string_view digits = runtime::trimBlanks(text.substr(3, 2));
    const auto n = runtime::parseNumber(digits, runtime::NumberStyle{});
    return n ? static_cast<int>(*n) : 0;
}

// The page object outlives its unload; each load starts from the controls'
// first state, as a form loaded anew does, storing nothing.
void settingsActions::resetControls() {
    resetting_ = true;
    for (auto& box : optionBoxes) {
        box->setValue(0);
    }
    for (ui::CheckBox* box : {&cbSafeVol, &chkCleanMenu}) {
        box->setValue(0);
    }
    for (ui::OptionButton* o : {&Option1, &Option2, &Option3, &opMouseScroll, &opMouseVol}) {
        o->setValue(false);
    }
    for (ui::ComboBox* list : {&cmbMouseIncrement, &cmbSearchSave, &cboAccSense}) {
        list->Clear();
        list->setText("");
    }
    // Only the choice is dropped: Form_Load adds no entries to this list, so clearing it here
    // would leave it empty.
    cboShutdownDelay.setListIndex(-1);
    showIncrements(false);
    resetting_ = false;
}

void settingsActions::Form_Load() {
    layOut();
    loadFinished_ = false;
    core::Settings& s = core::settings();
    s.CurrentForm = core::form::kSettingsActions;
    resetControls();

    cboAccSense.AddItem("Disabled");
    if (s.accSensePort == 0) {
        cboAccSense.setListIndex(0);
    }
    const std::vector<std::string>& ports = core::ComPortNames();
    for (size_t n = 1; n < ports.size(); ++n) {
        if (ports[n].empty()) {
            continue;
        }
        // PortOfEntry reads the number back from the fourth character on, so the text must keep
        // this form. Ports without a name are skipped, so index and number differ: with only COM3
        // and COM12 named, they sit at 1 and 2.
        cboAccSense.AddItem("COM" + std::to_string(n) + " (" + ports[n] + ")", static_cast<int32_t>(n));
        if (static_cast<int>(n) == s.accSensePort) {
            cboAccSense.setListIndex(cboAccSense.ListCount() - 1);
        }
    }
    const auto& delays = shutdownDelays();
    // Only an exact match counts: 90 seconds gives index 3, while 100 matches no row and leaves
    // the list without a choice.
    const auto delay = std::find_if(delays.begin(), delays.end(),
                                    [&](const ShutdownDelay& d) { return d.seconds == s.accOffDelay; });
    if (delay != delays.end()) {
        cboShutdownDelay.setListIndex(static_cast<int>(delay - delays.begin()));
    }

    if (s.safevolume) {
        cbSafeVol.setValue(1);
    }
    for (size_t i = 0; i < optionBoxes.size(); ++i) {
        if (s.*actionOptions()[i].variable) {
            optionBoxes[i]->setValue(1);
        }
    }
    // The mode serves as an array index below, so one outside the range must not get through; it
    // leaves all three buttons off.
    if (s.ShutDownMode >= core::shutdownmode::kCompleteShutDown &&
        s.ShutDownMode <= core::shutdownmode::kStandby) {
        // In the order of the codes.
        ui::OptionButton* power[] = {&Option1, &Option2, &Option3};
        power[s.ShutDownMode]->setValue(true);
    }
    fillNumbers(cmbMouseIncrement, 20);
    // A stored 5 selects index 4, the entry "5"; 0 or less is raised to index 0, while 21 gives
    // index 20 and shows nothing chosen.
    selectIfListed(cmbMouseIncrement, std::max(s.MouseIncrement - 1, 0));
    if (s.MouseFunction == 0) {
        opMouseScroll.setValue(true);
    } else if (s.MouseFunction == 1) {
        opMouseVol.setValue(true);
        showIncrements(true);
    }
    s.CleanMenu = core::ReadINI(core::settingsFile(), "main", "CleanMenu", core::iniBoolean).toBoolean();
    if (s.CleanMenu) {
        chkCleanMenu.setValue(1);
    }
    sldTSRepeat.setRange(2, 10);
    sldTSRepeat.setValue(s.TSRepeatVal);
    sldSafeVol.setRange(0, 100);
    sldSafeVol.setValue(s.safevol_value);
    sldMuteSpd.setValue(s.mutespeed);
    lblMuteSpd.setCaption(std::to_string(sldMuteSpd.Value()) + " MS");
    lblSafeVolVal.setCaption(std::to_string(sldSafeVol.Value()) + "%");
    enableSafeVolume();
    fillNumbers(cmbSearchSave, 100);
    int searches = 0;
    // Text that cannot be converted counts as 0, which gives index -1 and no choice; "25" gives
    // index 24.
    if (core::attempt([&] { searches = static_cast<int>(s.SearchesToSave.toDouble()); })) {
        searches = 0;
    }
    selectIfListed(cmbSearchSave, searches - 1);
    loadFinished_ = true;
}

void settingsActions::Form_Unload(int& /*cancel*/) {
    core::Settings& s = core::settings();
    writeMain("mutespeed", std::to_string(sldMuteSpd.Value()));
    s.TSRepeatVal = static_cast<int16_t>(sldTSRepeat.Value());
    writeMain("TSRepeatVal", std::to_string(s.TSRepeatVal));
    s.safevol_value = static_cast<int16_t>(sldSafeVol.Value());
    writeMain("safevol_value", std::to_string(s.safevol_value));
    s.CleanMenu = chkCleanMenu.Value() == 1;
    writeMain("CleanMenu", s.CleanMenu ? "True" : "False");
    writeMain("SearchesToSave", std::to_string(cmbSearchSave.ListIndex() + 1));
    // With neither button on, both mouse keys keep their stored values; the increment is written
    // only for the volume choice.
    if (opMouseScroll.Value()) {
        writeMain("MouseFunction", "0");
    } else if (opMouseVol.Value()) {
        writeMain("MouseFunction", "1");
        writeMain("MouseIncrement", std::to_string(cmbMouseIncrement.ListIndex() + 1));
    }
    core::WriteINI(core::settingsFile(), "PowerOptions", "ShutDownMode", std::to_string(s.ShutDownMode));
    loadFinished_ = false;
}

}  // namespace settingsui
