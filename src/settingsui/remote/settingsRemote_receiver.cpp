// The receiver controls: type and port, start and stop, the re-learn, the
// repeat-delay box and the two timing sliders.
#include "controls/mscomm.h"
#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/settingsloader.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Variant.h"
#include "remote/RemoteFields.h"
#include "remote/receive/Receivers.h"
#include "settingsui/remote/pagetext.h"
#include "settingsui/remote/settingsRemote.h"

namespace remote {

namespace {

// Does not handle a failed write itself: the callers run it inside a trap, an attempt or a try
// block, and a new caller should too.
void writeRemote(const char* key, const std::string& value) {
    core::WriteINI(core::settingsFile(), "remote", key, value);
}

struct TypeChoice {
    const char* word;
    const char* line;
};

// Indexed by the position in comboIRtype. The words are what goes into the settings file and
// IRType, the lines are for the output list.
constexpr TypeChoice kTypes[] = {
    {"IRMAN", "IR remote type set to IRman."},
    {"CREATIVE", "IR remote type set to Creative CIMR-100"},
    {"X10", "Remote type set to X10 Media Remote"},
    {"USBUIRT", "Remote type set to USB-UIRT"},
};

}  // namespace

void settingsRemote::comboIRtype_Click() {
    if (!pageLoaded_ || resetting_) {
        return;
    }
    core::trap(ReportText("comboIRtype_Click"), [&] {
        const int index = comboIRtype.ListIndex();
        // With nothing selected the index is -1, which falls back to 3, USB-UIRT, the same default
        // typePosition uses for an unknown word.
        const int position = index >= 0 && index <= 3 ? index : 3;
        const TypeChoice& t = kTypes[position];
        writeRemote("type", t.word);
        IRType = t.word;
        AddIROutput(t.line);
        SelectLastIROutput();
        showForType(position);
    });
}

// Positions 0 and 1 are the serial receivers and show the port controls with the timings. Position
// 2, X10, hides both, and position 3, USB-UIRT, shows the timings without the port.
void settingsRemote::showForType(int position) {
    const bool serial = position <= 1;
    const bool x10 = position == 2;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &slRepeatDelay, &slRepeatSpeed, &chbxUseRepeatDelay, &lblAutoRepeatDelay, &lblAutoRepeatSpd,
             &lblMin, &lblMax, &lblSlow, &lblFast, &lblRptDlyVal, &lblRptSpdVal, &bFixRepeat}) {
        c->setVisible(!x10);
    }
    comboIRportnum.setEnabled(!x10);
    comboIRportnum.setVisible(serial);
    lblComPort.setVisible(serial);
}

void settingsRemote::comboIRportnum_Click() {
    // Clearing or refilling the list can leave it without a selection, and then there is no port
    // line to take digits from.
    if (resetting_ || comboIRportnum.ListIndex() < 0) {
        return;
    }
    core::trap(ReportText("comboIRportnum_Click"), [&] {
        // The one or two digits after "COM".
        const std::string& line = comboIRportnum.Text();
        // Takes two characters from position 3 and trims them: "COM3 (" gives "3 " and then "3",
        // while "COM12 (" gives "12". The length test keeps substr from throwing on a text too
        // short to hold a number.
        const std::string digits(
            runtime::trimBlanks(line.size() > 3 ? std::string_view(line).substr(3, 2) : std::string_view()));
        // Converted before the write, so a conversion that throws leaves both the file and the
        // loaded setting untouched.
        const int16_t port = runtime::Variant(digits).toInteger();
        writeRemote("comport", digits);
        core::settings().RemoteComPort = port;
    });
}

// Uses its own try block instead of core::trap because a failure has to be undone before it is
// reported. The status is stored as true before the receiver starts, so both failure paths must
// set it back to false, or the next load would show the page as running.
void settingsRemote::btnEnableIR_Click() {
    core::Settings& s = core::settings();
    try {
        enableTimings(false);
        writeRemote("status", "true");
        if (receivers_.InitRemote()) {
            s.RemoteStatus = true;
            AddIROutput(IRType + " enabled");
            btnEnableIR.setEnabled(false);
            btnDisableIR.setEnabled(true);
            comboIRtype.setEnabled(false);
            comboIRportnum.setEnabled(false);
        } else {
            writeRemote("status", "false");
            s.RemoteStatus = false;
            AddIROutput("Error Starting " + IRType);
            btnEnableIR.setEnabled(true);
            btnDisableIR.setEnabled(false);
            comboIRtype.setEnabled(true);
            comboIRportnum.setEnabled(true);
        }
    } catch (const std::exception& e) {
        // The page is put back to stopped before the report.
        const runtime::Error err = core::asRuntimeError(e);
        s.RemoteStatus = false;
        btnEnableIR.setEnabled(true);
        btnDisableIR.setEnabled(false);
        comboIRtype.setEnabled(true);
        comboIRportnum.setEnabled(true);
        // The file write may be the very thing that failed, so this second one runs under an
        // attempt; another failure here must not keep the first from being reported.
        core::attempt([] { writeRemote("status", "false"); });
        core::ReportFatalError(ReportText("btnEnableIR_Click"), err.description(), err.number());
    }
}

void settingsRemote::btnDisableIR_Click() {
    core::trap(ReportText("btnDisableIR_Click"), [&] {
        core::Settings& s = core::settings();
        enableTimings(true);
        writeRemote("status", "false");
        if (IRType == kCreative || IRType == kIrman) {
            // The serial types share one port object, which is closed only if it is open; the
            // other two release their own receiver below.
            if (MSComm1_.PortOpen()) {
                MSComm1_.PortOpen(false);
            }
            SelectLastIROutput();
        } else if (IRType == "X10") {
            receivers_.releaseX10();
        } else {
            receivers_.closeUSBUIRT();
        }
        btnDisableIR.setEnabled(false);
        btnEnableIR.setEnabled(true);
        comboIRtype.setEnabled(true);
        comboIRportnum.setEnabled(true);
        s.RemoteStatus = false;
        fields_.HasStartedIR = false;
        AddIROutput(IRType + " disabled");
        // Comes after the status has been written as false, so the reload picks up the stopped
        // state and not the running one.
        core::LoadSettings();
    });
}

// Stops the receiver through the full disable handler, with its output line and settings reload,
// so the user has to enable the remote again afterwards.
void settingsRemote::bFixRepeat_Click() {
    btnDisableIR_Click();
    // The start-up form forgets the learnt timing too, or its unload would
    // write it back over the blank.
    fields_.IRLearn = 0;
    // A failed write is logged and no more: by now the receiver is stopped and the timing in
    // memory is cleared.
    if (auto e = core::attempt([] { writeRemote("Learn", " "); })) {
        core::LogError(ReportText("bFixRepeat_Click"), *e);
    }
}

void settingsRemote::chbxUseRepeatDelay_Click() {
    if (resetting_) {
        return;
    }
    core::trap(ReportText("chbxUseRepeatDelay_Click"), [&] {
        core::Settings& s = core::settings();
        const bool on = chbxUseRepeatDelay.Value() == 1;
        // This setting lives in the "main" section, so writeRemote, which is fixed to "remote",
        // cannot be used.
        core::WriteINI(core::settingsFile(), "main", "UseDelay", on ? "true" : "false");
        enableDelay(on);
        s.UseDelay = on;
        // The settings are in milliseconds, the field in seconds. With the box off the interval
        // stands in for the delay: a RemoteDelay of 500 and a RemoteSpeed of 200 give 0.5 when on
        // and 0.2 when off.
        fields_.irPTdelay = (on ? s.RemoteDelay : s.RemoteSpeed) / 1000.0;
    });
}

void settingsRemote::slRepeatDelay_Change() {
    if (resetting_) {
        return;
    }
    core::trap(ReportText("slRepeatDelay_Change"), [&] {
        const int interval = 1000 - slRepeatSpeed.Value();
        // The delay may not be shorter than the interval. With the speed slider at 600 the
        // interval is 400, so a delay of 250 is raised to 400. Moving the slider runs this handler
        // again, but the rule then holds and the nesting ends there.
        if (slRepeatDelay.Value() < interval) {
            slRepeatDelay.setValue(interval);
        }
        core::Settings& s = core::settings();
        s.RemoteDelay = slRepeatDelay.Value();
        lblRptDlyVal.setCaption(std::to_string(s.RemoteDelay));
        writeRemote("delay", std::to_string(s.RemoteDelay));
        fields_.irPTdelay = s.RemoteDelay / 1000.0;
        fields_.irXgood = receivers_.now();
    });
}

void settingsRemote::slRepeatSpeed_Change() {
    if (resetting_) {
        return;
    }
    core::trap(ReportText("slRepeatSpeed_Change"), [&] {
        // The same rule from the other side: the slider being moved gives way, not the delay. With
        // a delay of 250, position 600 would mean an interval of 400, so the slider goes to 750
        // and the interval becomes 250.
        if (1000 - slRepeatSpeed.Value() > slRepeatDelay.Value()) {
            slRepeatSpeed.setValue(1000 - slRepeatDelay.Value());
        }
        core::Settings& s = core::settings();
        s.RemoteSpeed = 1000 - slRepeatSpeed.Value();
        lblRptSpdVal.setCaption(std::to_string(s.RemoteSpeed));
        writeRemote("speed", std::to_string(s.RemoteSpeed));
        fields_.irXdelay = s.RemoteSpeed / 1000.0;
        fields_.irXgood = receivers_.now();
    });
}

// Updates just the label during a drag. Storing the value and keeping it at or above the interval
// is left to slRepeatDelay_Change.
void settingsRemote::slRepeatDelay_Scroll() {
    core::trap(ReportText("slRepeatDelay_Scroll"),
               [&] { lblRptDlyVal.setCaption(std::to_string(slRepeatDelay.Value())); });
}

void settingsRemote::slRepeatSpeed_Scroll() {
    // The label shows the interval, not the slider position: position 850 reads as 150, matching
    // what slRepeatSpeed_Change stores.
    core::trap(ReportText("slRepeatSpeed_Scroll"),
               [&] { lblRptSpdVal.setCaption(std::to_string(1000 - slRepeatSpeed.Value())); });
}

}  // namespace remote
