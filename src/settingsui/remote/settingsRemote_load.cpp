// The page's load and the control states it leaves for a stopped or a
// running receiver.
#include "core/app.h"
#include "core/comenum.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "remote/RemoteFields.h"
#include "remote/receive/Receivers.h"
#include "remote/receive/UirtReport.h"
#include "settingsui/remote/pagetext.h"
#include "settingsui/remote/settingsRemote.h"

namespace remote {

namespace {

// Must equal the word comboIRtype_Click stores for this type; otherwise typePosition and
// showRunning would take a stored X10 remote for a USB-UIRT.
constexpr const char* kX10 = "X10";

// Gives the index of a stored type in comboIRtype. The comparison is exact, so an empty, unknown
// or differently cased word falls through to 3, the USB-UIRT entry.
int typePosition(const std::string& type) {
    if (type == kIrman) {
        return 0;
    }
    if (type == kCreative) {
        return 1;
    }
    if (type == kX10) {
        return 2;
    }
    return 3;
}

}  // namespace

void settingsRemote::resetControls() {
    // The controls as the page was designed; the handlers stay quiet until
    // the load runs them itself.
    pageLoaded_ = false;
    // The slider, check box and port handlers test this flag and not pageLoaded_. Without it,
    // moving the sliders to 1000 would store a delay of 1000 and an interval of 0 over the user's
    // timings.
    resetting_ = true;
    slRepeatDelay.setValue(1000);
    slRepeatSpeed.setValue(1000);
    chbxUseRepeatDelay.setValue(0);
    comboIRtype.setListIndex(-1);
    resetting_ = false;
    // An earlier load or type choice may have hidden or locked controls, for instance for an X10
    // remote. showStopped changes no visibility, so it depends on everything being shown again
    // here.
    for (ui::Control* c : controls()) {
        c->setVisible(true);
        c->setEnabled(true);
    }
    // Stays off until showStopped or showRunning turns it on at the end of the load, so a load
    // that fails midway leaves it off.
    bFixRepeat.setEnabled(false);
}

void settingsRemote::Form_Load() {
    resetControls();
    layOut();
    core::trap(ReportText("Form_Load"), [&] {
        core::Settings& s = core::settings();
        comboIRportnum.Clear();
        lstbxIRoutput.Clear();
        s.CurrentForm = core::form::kSettingsRemote;

        const std::string file = core::settingsFile();
        s.RemoteStatus = core::ReadINI(file, "remote", "status", core::iniBoolean).toBoolean();
        IRType = core::ReadINI(file, "remote", "type", core::iniText).toString();
        const int16_t port = core::ReadINI(file, "remote", "comport", core::iniInteger).toInteger();

        comboIRportnum.Clear();
        const std::vector<std::string>& names = core::ComPortNames();
        // The index is the port number itself, so entry 0 is passed over. Empty names are skipped,
        // which is why the port is matched by number and not by list position: with only COM1 and
        // COM4 named, a stored port 4 selects list index 1.
        for (size_t i = 1; i < names.size(); ++i) {
            if (names[i].empty()) {
                continue;
            }
            comboIRportnum.AddItem("COM" + std::to_string(i) + " (" + names[i] + ")");
            if (static_cast<int>(i) == port) {
                comboIRportnum.setListIndex(comboIRportnum.ListCount() - 1);
            }
        }

        // Each move runs the slider's own change handling, so the stored
        // timings meet the delay >= interval rule from here on.
        slRepeatDelay.setValue(s.RemoteDelay);
        // The delay must be set before the speed. resetControls left the speed slider at 1000, an
        // interval of 0, so any stored delay is accepted as it is; the interval is then cut to
        // fit. A stored delay of 300 with an interval of 500 ends as 300 and 300.
        slRepeatSpeed.setValue(1000 - s.RemoteSpeed);

        if (s.UseDelay) {
            chbxUseRepeatDelay.setValue(1);
            enableDelay(true);
        } else {
            enableDelay(false);
        }

        // pageLoaded_ is still false, so comboIRtype_Click returns at once and the type is not
        // written back. An unknown word therefore stays in IRType as stored, although the list
        // shows USB-UIRT.
        comboIRtype.setListIndex(typePosition(IRType));

        if (s.RemoteStatus) {
            if (IRType == kIrman || IRType == kCreative) {
                s.RemoteSpeed = core::ReadINI(file, "remote", "speed", core::iniLong).toLong();
                AddIROutput(IRType + " Started");
                AddIROutput(IRType + " comport set to " + std::to_string(port));
                AddIROutput(IRType + " autorepeat delay set to " + std::to_string(s.RemoteSpeed));
                SelectLastIROutput();
            } else if (IRType != kX10) {
                // Without an open handle there is no device to query, and just the "started" line
                // is added.
                if (fields_.hUSBUIRT != 0) {
                    for (const std::string& line : UirtReportLines(receivers_.driver(), fields_.hUSBUIRT)) {
                        AddIROutput(line);
                    }
                }
                AddIROutput("USB-UIRT started");
            }
            showRunning();
        } else {
            showStopped();
        }
        // Set as the last step, so if anything above throws, the type handler stays off and cannot
        // store a choice from a half-filled page.
        pageLoaded_ = true;
    });
}

void settingsRemote::enableTimings(bool on) {
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&slRepeatDelay, &slRepeatSpeed, &lblMin, &lblMax, &lblSlow,
                                             &lblFast, &lblRptDlyVal, &lblRptSpdVal}) {
        c->setEnabled(on);
    }
}

// Covers the delay half alone, heading included, while enableTimings covers both sliders with
// their end words and values but leaves the headings as they are.
void settingsRemote::enableDelay(bool on) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblRptDlyVal, &lblMin, &lblMax, &slRepeatDelay,
                                                              &lblAutoRepeatDelay}) {
        c->setEnabled(on);
    }
}

void settingsRemote::showStopped() {
    btnEnableIR.setEnabled(true);
    btnDisableIR.setEnabled(false);
    comboIRtype.setEnabled(true);
    comboIRportnum.setEnabled(true);
    enableTimings(true);
    bFixRepeat.setEnabled(true);
}

// Locks what may not change while the receiver runs, until btnDisableIR_Click unlocks it. An X10
// remote uses neither port nor timings here, so those are hidden; for the other types they stay
// visible but locked.
void settingsRemote::showRunning() {
    const bool x10 = IRType == kX10;
    btnEnableIR.setEnabled(false);
    btnDisableIR.setEnabled(true);
    comboIRtype.setEnabled(false);
    if (x10) {
        comboIRportnum.setVisible(false);
    } else {
        comboIRportnum.setEnabled(false);
    }
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&slRepeatDelay, &slRepeatSpeed, &lblMin, &lblMax, &lblSlow,
                                             &lblFast, &lblRptDlyVal, &lblRptSpdVal}) {
        if (x10) {
            c->setVisible(false);
        } else {
            c->setEnabled(false);
            c->setVisible(true);
        }
    }
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&chbxUseRepeatDelay, &lblAutoRepeatDelay, &lblAutoRepeatSpd}) {
        c->setVisible(!x10);
    }
    // Can stay available while running, because bFixRepeat_Click stops the receiver itself before
    // it forgets the timing.
    bFixRepeat.setEnabled(true);
}

}  // namespace remote
