/*
 * Builds the radio settings page, fills it from the settings and the INI file, and saves part of
 * it on unload. The constructor sets captions and handlers once; Form_Load then has resetControls
 * blank the page and puts the stored values in. Two flags let the handlers tell this from real
 * use: quiet_ is set during the reset, and FormIsLoaded stays false until the last line of
 * Form_Load. The FM step and the first radio are written in Form_Unload, while the other choices
 * are written by their handlers as they are made.
 */
#include "radio/settings/settingsFMXM.h"

#include <fstream>
#include <iterator>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/TextLines.h"
#include "shell/ScreenForm.h"
#include "shell/screens/XMControlForm.h"

namespace radio {

namespace {

// The stored input number is the place in this array plus 1, so reordering the names would change
// what a saved setting means.
constexpr const char* kInputs[] = {"Line In", "CD Line In", "Mic"};
// Shown in the two timing boxes while no item is chosen, for instance when the stored number
// matches none of them.
constexpr const char* kNoText = "Combo1";
// The receiver's own pace when no interval is stored: the box shows it.
constexpr int kDefaultIntervalIndex = 6;  // "140 ms"
// Both defaults are places in the lists the constructor fills, where index 3 is the fourth item; a
// change to that loop must be carried over here.
constexpr int kDefaultTimeoutIndex = 3;   // "4 s"

// The number a timing item stands for: its text without the unit.
int itemNumber(const std::string& text) {
    // "140 ms" gives 140. std::stoi throws on text that does not start with a number, so each item
    // of the timing boxes must begin with one.
    return std::stoi(text.substr(0, text.find(' ')));
}

// Factor converts the item's unit to the stored one: 4000 with a factor of 1000 finds "4 s". A
// number that fits no item, such as 150 with a factor of 1, selects nothing and leaves the box as
// it was.
void selectMatching(ui::ComboBox& box, int wanted, int factor) {
    for (int i = 0; i < box.ListCount(); ++i) {
        if (itemNumber(box.List(i)) * factor == wanted) {
            box.setListIndex(i);
        }
    }
}

}  // namespace

settingsFMXM::settingsFMXM(event::EventLoop& loop)
    : shell::SettingsPage(core::form::kFMXMSettings),
      frmFM(*this),
      frmFMCaption(*this),
      ckFM_Enabled(*this),
      Label1(*this),
      cboDLinkInput(*this, ui::ComboBox::Style::PickOnly),
      lblTunerIncrement(*this),
      cmbFreqIncr(*this, ui::ComboBox::Style::PickOnly),
      lstFMPresets(*this),
      btnClearFMPresets(*this),
      frmXM(*this),
      frmXMCaption(*this),
      ckXM_Enabled(*this),
      Label2(*this),
      cboXMInput(*this, ui::ComboBox::Style::PickOnly),
      lblXMSigStrength(*this),
      pbXMSignal(*this),
      lbXMStatus(*this),
      lbXMPort(*this),
      lblXMID(*this),
      Label3(*this),
      lbDebug(*this),
      Label4(*this),
      cboCmdInterval(*this, ui::ComboBox::Style::Editable),
      Label5(*this),
      cboTimeout(*this, ui::ComboBox::Style::Editable),
      ckXMDataLogging(*this),
      ckHideChanNo(*this),
      frmMainMenuBtn(*this),
      frmMainMenuBtnCaption(*this),
      lbMainMenuBtnFct(*this),
      opFM(*this, mainMenuRadio),
      opXM(*this, mainMenuRadio),
      later_(loop),
      undrawnFrames_(*this),
      pane_(*this) {
    setCaption("   - FM / XM Radio Setup -");
    // The page's own size until the host gives it its place.
    move({0, 0, 634, 454});
    frmFMCaption.setCaption("D-Link USB FM Tuner");
    ckFM_Enabled.setCaption("Enabled");
    Label1.setCaption("Audio Input:");
    Label2.setCaption("Audio Input:");
    for (ui::ComboBox* box : {&cboDLinkInput, &cboXMInput}) {
        for (int i = 0; i < 3; ++i) {
            // The item data runs from 1 to 3, which leaves 0 free to mean that no input has been
            // stored.
            box->AddItem(kInputs[i], i + 1);
        }
    }
    // The order matters: Form_Unload works out the step from the index, and saves the item's text
    // as it stands here.
    cmbFreqIncr.AddItem(".1");
    cmbFreqIncr.AddItem(".2");
    btnClearFMPresets.setCaption("Clear All Preset Stations");

    frmXMCaption.setCaption("XM PCR");
    ckXM_Enabled.setCaption("Enabled");
    Label3.setCaption("Debug");
    lblTunerIncrement.setCaption("Tuner Frequency Increment");
    Label4.setCaption("Command Interval:");
    Label5.setCaption("Response Timeout:");
    for (int i = 1; i <= 15; ++i) {
        // Index i stands for (i + 1) * 20 ms in one box and i + 1 seconds in the other, so they
        // reach from 20 to 300 ms and from 1 to 15 s.
        cboCmdInterval.AddItem(std::to_string(i * 20) + " ms");
        cboTimeout.AddItem(std::to_string(i) + " s");
    }
    ckXMDataLogging.setCaption("Log XM Data (use only under developer instruction)");
    ckHideChanNo.setCaption("Hide Channel No.");

    frmMainMenuBtnCaption.setCaption("Main Menu Button Function");
    lbMainMenuBtnFct.setCaption(
        "Use the buttons below to determine whether you want your XMPCR or your D-Link Radio to be the "
        "default radio from the selection on the Main Menu.");
    opFM.setCaption("D-Link USB FM Radio");
    opXM.setCaption("XM-PCR Satellite Radio");

    ckFM_Enabled.Click = [this] { ckFM_Enabled_Click(); };
    ckXM_Enabled.Click = [this] { ckXM_Enabled_Click(); };
    ckHideChanNo.Click = [this] { ckHideChanNo_Click(); };
    ckXMDataLogging.Click = [this] { ckXMDataLogging_Click(); };
    cboDLinkInput.Click = [this] { cboDLinkInput_Click(); };
    cboXMInput.Click = [this] { cboXMInput_Click(); };
    cboCmdInterval.Click = [this] { cboCmdInterval_Click(); };
    cboTimeout.Click = [this] { cboTimeout_Click(); };
    btnClearFMPresets.Click = [this] { btnClearFMPresets_Click(); };
    undrawnFrames_.setVisible(false);
    for (ui::Frame* f : {&frmFM, &frmXM, &frmMainMenuBtn}) {
        f->setContainer(&undrawnFrames_);
    }
    // Two lines or more where the column is narrow.
    for (ui::Label* l : {&lblTunerIncrement, &frmMainMenuBtnCaption, &lbMainMenuBtnFct}) {
        l->setWordWrap(true);
    }
    // Comes after the controls have been set up and the frames moved to their hidden container, so
    // the pane takes over the finished set.
    pane_.hold(controls());
    resetControls();
}

// The state a freshly loaded page starts from; the page is loaded again
// each time its tab is chosen. Nothing is written meanwhile.
void settingsFMXM::resetControls() {
    // The handlers are already connected, and each one that writes a setting from a box checks
    // this flag first; without it, blanking a control could store the blank value.
    quiet_ = true;
    FormIsLoaded = false;
    // A finishXMOff that is still queued finds this false and returns, so it cannot switch off the
    // receiver on behalf of an earlier visit to the page.
    xmOffPending_ = false;
    ckFM_Enabled.setValue(0);
    ckXM_Enabled.setValue(0);
    ckXMDataLogging.setValue(0);
    ckHideChanNo.setValue(0);
    for (ui::ComboBox* box : {&cboDLinkInput, &cboXMInput, &cmbFreqIncr, &cboCmdInterval, &cboTimeout}) {
        box->setListIndex(-1);
        box->setEnabled(true);
    }
    cboCmdInterval.setText(kNoText);
    cboTimeout.setText(kNoText);
    lstFMPresets.Clear();
    lblXMSigStrength.setCaption("Signal Strength: ");
    pbXMSignal.setValue(0);
    lbXMStatus.setCaption("XM Status");
    lbXMPort.setCaption("XM Com Port:");
    lblXMID.setCaption("Receiver ID:");
    lbDebug.setCaption("");
    opFM.setValue(true);
    showMainMenuChoice(false);
    quiet_ = false;
}

void settingsFMXM::Form_Load() {
    core::Settings& s = core::settings();
    const std::string ini = core::settingsFile();
    // The same page object is loaded again and again, so what the last visit left must go first.
    // This also makes FormIsLoaded false, which holds back the check box and timing handlers while
    // the values below go in.
    resetControls();
    s.CurrentForm = core::form::kFMXMSettings;
    lstFMPresets.Clear();
    if (s.DlinkAudioInput != 0) {
        for (int i = 0; i < cboDLinkInput.ListCount(); ++i) {
            // Matches by item data, not by place: a stored 2 selects index 1, "CD Line In". An
            // unknown number leaves the box without a choice.
            if (cboDLinkInput.ItemData(i) == s.DlinkAudioInput) {
                cboDLinkInput.setListIndex(i);
            }
        }
    }
    if (s.XMAudioInput != 0) {
        for (int i = 0; i < cboXMInput.ListCount(); ++i) {
            if (cboXMInput.ItemData(i) == s.XMAudioInput) {
                cboXMInput.setListIndex(i);
            }
        }
    }
    // The exact comparison of floats works because Form_Unload computes 2.0f / 10.0f, which rounds
    // to the same value as 0.2f. Any other step shows as ".1".
    cmbFreqIncr.setListIndex(s.frequencyincr == 0.2f ? 1 : 0);
    if (s.DlinkEnabled) {
        ckFM_Enabled.setValue(1);
    }
    if (s.XMEnabled) {
        ckXM_Enabled.setValue(1);
        const auto* xm = shell::formNamed<shell::XMControlForm>(core::form::kXMControl);
        // XM can be enabled in the settings while its control is not loaded or not powered on, so
        // both are checked before its id and port are shown.
        if (xm != nullptr && xm->powerOn) {
            lblXMID.setCaption("Receiver ID: " + xm->xmID);
            lbXMPort.setCaption("XM Com Port: " + std::to_string(xm->xmComPort));
            lbXMStatus.setCaption("Found XMPCR");
        } else {
            lbXMStatus.setCaption("XMPCR Disabled");
        }
    }
    // A missing or zero entry shows the default without storing it, since cboCmdInterval_Click
    // does nothing until FormIsLoaded is true.
    const int interval = core::ReadINI(ini, "xmpcr_tuner", "commandInterval", core::iniInteger).toInteger();
    if (interval != 0) {
        selectMatching(cboCmdInterval, interval, 1);
    } else {
        cboCmdInterval.setListIndex(kDefaultIntervalIndex);
    }
    const int timeout = core::ReadINI(ini, "xmpcr_tuner", "timeout", core::iniInteger).toInteger();
    if (timeout != 0) {
        // The file holds milliseconds and the box shows seconds, hence 1000; cboTimeout_Click
        // multiplies by the same number when it saves.
        selectMatching(cboTimeout, timeout, 1000);
    } else {
        cboTimeout.setListIndex(kDefaultTimeoutIndex);
    }
    // The timing can be changed only while XM is off; xmOn locks the boxes in the same way and
    // xmOff opens them again.
    if (s.XMEnabled) {
        cboTimeout.setEnabled(false);
        cboCmdInterval.setEnabled(false);
    }
    if (s.XMDataLogging) {
        ckXMDataLogging.setValue(1);
    }
    if (s.hideXMChanNo) {
        ckHideChanNo.setValue(1);
    }
    // False stands for FM and true for XM, matching the "0" and "1" that Form_Unload writes.
    if (!core::ReadINI(ini, "main", "FirstRadioType", core::iniBoolean).toBoolean()) {
        opFM.setValue(true);
    } else {
        opXM.setValue(true);
    }
    // With fewer than two radios there is nothing to choose, and the group stays hidden as
    // resetControls left it.
    if (s.XMEnabled && s.DlinkEnabled) {
        showMainMenuChoice(true);
    }
    fillPresets();
    // Must stay last: from here on a click counts as the user's and is written to the settings.
    FormIsLoaded = true;
}

// The frame and what it holds; the pane, not the frame, holds them.
void settingsFMXM::showMainMenuChoice(bool on) {
    for (ui::Control* c :
         {static_cast<ui::Control*>(&frmMainMenuBtn), static_cast<ui::Control*>(&frmMainMenuBtnCaption),
          static_cast<ui::Control*>(&lbMainMenuBtnFct), static_cast<ui::Control*>(&opFM),
          static_cast<ui::Control*>(&opXM)}) {
        c->setVisible(on);
    }
}

// A preset file that cannot be read leaves the list as far as it got.
void settingsFMXM::fillPresets() {
    const std::string file = core::appFile("presets.lst");
    const auto failed = core::attempt([&] {
        // No file simply means no presets: the list stays empty and nothing is logged.
        if (!core::FileExists(file)) {
            return;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw runtime::Error(runtime::err::kPathFileAccessError, "Path/File access error");
        }
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::string_view line : runtime::linesOf(text)) {
            lstFMPresets.AddItem(std::string(line));
        }
        // Checked after the lines have been added, so a read that breaks off is logged but what
        // came before it stays in the list.
        if (in.bad()) {
            throw runtime::Error(runtime::err::kDeviceIOError, "Device I/O error");
        }
    });
    if (failed) {
        core::LogError("An error occured in settingsFMXM.Form_Load ", *failed);
    }
}

// These two choices have no click handler that saves them, so they reach the file when the page is
// unloaded and not before.
void settingsFMXM::Form_Unload(int& /*cancel*/) {
    core::Settings& s = core::settings();
    const std::string ini = core::settingsFile();
    core::WriteINI(ini, "dlink_tuner", "frequencyincr", cmbFreqIncr.Text());
    core::WriteINI(ini, "main", "FirstRadioType", opXM.Value() ? "1" : "0");
    // Index 0 gives 0.1 and index 1 gives 0.2. Form_Load has chosen one of the two, so the index
    // is not the -1 of a blank box.
    s.frequencyincr = static_cast<float>(cmbFreqIncr.ListIndex() + 1) / 10.0f;
}

}  // namespace radio
