/*
 * Carries each choice on the radio page into the shared settings, the INI file or both, and starts
 * or stops the XM control. Most handlers check quiet_ and FormIsLoaded, then write at once.
 * Switching XM is the involved part: xmOn creates the control, whose search may clear the check
 * box while it is still running. That click then marks the switch-off as pending, and finishXMOff
 * carries it out through xmOff when the control is no longer in use.
 */
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "radio/settings/settingsFMXM.h"
#include "shell/FormSet.h"
#include "shell/screens/XMControlForm.h"

// The page's handlers: what each control writes when it is used.
namespace radio {

namespace {

const char* truth(bool on) {
    return on ? "true" : "false";
}

// Looked up afresh at each use and not kept, because the control is created and released while the
// page lives; the callers check for null.
shell::XMControlForm* receiver() {
    return shell::formNamed<shell::XMControlForm>(core::form::kXMControl);
}

// Each statement of the XM switch that fails is skipped.
template <typename Body>
void skipOnError(Body&& body) {
    (void)core::attempt(std::forward<Body>(body));
}

}  // namespace

void settingsFMXM::ckFM_Enabled_Click() {
    if (quiet_ || !FormIsLoaded) {
        return;
    }
    core::Settings& s = core::settings();
    const bool on = ckFM_Enabled.Value() == 1;
    s.DlinkEnabled = on;
    core::WriteINI(core::settingsFile(), "dlink_tuner", "enabled", truth(on));
    if (on) {
        (s.FirstRadioType == 1 ? opXM : opFM).setValue(true);
        // The first-radio choice needs both radios, so it appears here only if XM is enabled too,
        // and it goes as soon as FM is switched off.
        if (s.XMEnabled) {
            showMainMenuChoice(true);
        }
    } else {
        showMainMenuChoice(false);
    }
}

void settingsFMXM::ckXM_Enabled_Click() {
    if (quiet_ || !FormIsLoaded) {
        return;
    }
    if (ckXM_Enabled.Value() == 1) {
        xmOn();
        return;
    }
    // Clearing the box can come from the user or from the control itself through clearXMEnabled;
    // inUse() decides whether the control may be taken down now.
    const shell::XMControlForm* xm = receiver();
    if (xm != nullptr && xm->inUse()) {
        // The control's own search cleared the box and is still on the
        // stack: it is stopped and let go once that search has returned.
        xmOffPending_ = true;
        // Posted so that it runs from the event loop; calling xmOff here would release the control
        // while its own code is still running.
        later_.post([this] { finishXMOff(); });
        return;
    }
    xmOff();
}

// The setting and the file are written before the control is created, since creating it may
// already clear the box again. The steps are tried one by one, so a control that fails to load
// does not keep the rest of the page from being updated.
void settingsFMXM::xmOn() {
    core::Settings& s = core::settings();
    skipOnError([&] { s.XMEnabled = true; });
    skipOnError([&] { core::WriteINI(core::settingsFile(), "xmpcr_tuner", "enabled", "true"); });
    skipOnError([&] {
        if (shell::FormSet* set = shell::formSet()) {
            set->create(core::form::kXMControl);
        }
    });
    skipOnError([&] { (s.FirstRadioType == 1 ? opXM : opFM).setValue(true); });
    skipOnError([&] {
        if (s.DlinkEnabled) {
            showMainMenuChoice(true);
        }
    });
    skipOnError([&] {
        cboCmdInterval.setEnabled(false);
        cboTimeout.setEnabled(false);
    });
    // If the box was cleared during create, the lines above have still locked the timing boxes and
    // perhaps shown the radio choice; xmOff, reached from here, undoes both. With nothing pending
    // this returns at once.
    finishXMOff();
}

// Reached both from the posted call and from the end of xmOn. Whichever finds the control idle
// first clears the flag, and the other then has nothing left to do.
void settingsFMXM::finishXMOff() {
    if (!xmOffPending_) {
        return;
    }
    const shell::XMControlForm* xm = receiver();
    if (xm != nullptr && xm->inUse()) {
        // Still busy: it queues itself again and leaves the flag set, so the loop can go on
        // running events in between.
        later_.post([this] { finishXMOff(); });
        return;
    }
    xmOffPending_ = false;
    // The box may have been ticked again during the wait, and then the receiver stays on.
    if (ckXM_Enabled.Value() == 0) {
        xmOff();
    }
}

// PowerDown comes first because it needs the control, which is released further down. The labels
// are blanked after the release, so nothing the control writes while it closes is left on the
// page.
void settingsFMXM::xmOff() {
    core::Settings& s = core::settings();
    const std::string ini = core::settingsFile();
    skipOnError([&] {
        if (shell::XMControlForm* xm = receiver()) {
            xm->PowerDown();
        }
    });
    skipOnError([&] { s.XMEnabled = false; });
    skipOnError([&] { core::WriteINI(ini, "xmpcr_tuner", "enabled", "false"); });
    skipOnError([&] { core::WriteINI(ini, "xmpcr_tuner", "port", ""); });
    skipOnError([&] {
        // A control the form set provides is given back through the set; one that exists outside
        // it is unloaded directly.
        if (shell::FormSet* set = shell::formSet(); set != nullptr && set->provides(core::form::kXMControl)) {
            set->release(core::form::kXMControl);
        } else if (shell::XMControlForm* xm = receiver()) {
            xm->Unload();
        }
    });
    skipOnError([&] { lbXMStatus.setCaption("XMPCR Disabled"); });
    skipOnError([&] { lblXMID.setCaption("Receiver ID: "); });
    skipOnError([&] { lbXMPort.setCaption("XM Com Port: "); });
    skipOnError([&] { pbXMSignal.setValue(0); });
    skipOnError([&] { lbDebug.setCaption(""); });
    skipOnError([&] { showMainMenuChoice(false); });
    skipOnError([&] {
        cboCmdInterval.setEnabled(true);
        cboTimeout.setEnabled(true);
    });
    skipOnError([&] { refreshPage(); });
}

void settingsFMXM::ckHideChanNo_Click() {
    if (quiet_ || !FormIsLoaded) {
        return;
    }
    const bool on = ckHideChanNo.Value() == 1;
    core::WriteINI(core::settingsFile(), "xmpcr_tuner", "hideXMChanNo", truth(on));
    core::settings().hideXMChanNo = on;
}

void settingsFMXM::ckXMDataLogging_Click() {
    if (quiet_ || !FormIsLoaded) {
        return;
    }
    const bool on = ckXMDataLogging.Value() == 1;
    core::WriteINI(core::settingsFile(), "xmpcr_tuner", "XMDataLogging", truth(on));
    core::settings().XMDataLogging = on;
}

void settingsFMXM::cboDLinkInput_Click() {
    // Unlike the check boxes, this does not wait for FormIsLoaded: a click raised while Form_Load
    // selects the stored input writes back that same number.
    if (quiet_ || cboDLinkInput.ListIndex() < 0) {
        return;
    }
    // Stores the item data and not the index, so "Mic", at index 2, is saved as 3.
    const auto input = static_cast<int16_t>(cboDLinkInput.ItemData(cboDLinkInput.ListIndex()));
    core::settings().DlinkAudioInput = input;
    core::WriteINI(core::settingsFile(), "dlink_tuner", "audio_input", std::to_string(input));
}

void settingsFMXM::cboXMInput_Click() {
    if (quiet_ || cboXMInput.ListIndex() < 0) {
        return;
    }
    const auto input = static_cast<int16_t>(cboXMInput.ItemData(cboXMInput.ListIndex()));
    core::settings().XMAudioInput = input;
    core::WriteINI(core::settingsFile(), "xmpcr_tuner", "audio_input", std::to_string(input));
}

void settingsFMXM::cboCmdInterval_Click() {
    // The box can be typed in, and text without a chosen item is not saved; this also keeps out
    // the "Combo1" placeholder.
    if (quiet_ || !FormIsLoaded || cboCmdInterval.ListIndex() < 0) {
        return;
    }
    std::string text = cboCmdInterval.Text();
    // "140 ms" is stored as "140", already in the milliseconds Form_Load expects.
    text = text.substr(0, text.find(" ms"));
    core::WriteINI(core::settingsFile(), "xmpcr_tuner", "commandInterval", text);
}

void settingsFMXM::cboTimeout_Click() {
    // With no item chosen the text need not start with a number, and std::stoi below would throw
    // on it.
    if (quiet_ || !FormIsLoaded || cboTimeout.ListIndex() < 0) {
        return;
    }
    const std::string text = cboTimeout.Text();
    const int seconds = std::stoi(text.substr(0, text.find(" s")));
    // "4 s" is stored as 4000.
    core::WriteINI(core::settingsFile(), "xmpcr_tuner", "timeout", std::to_string(seconds * 1000));
}

// A preset file that cannot be deleted stays, and so does its list.
void settingsFMXM::btnClearFMPresets_Click() {
    const std::string file = core::appFile("presets.lst");
    if (!core::FileExists(file)) {
        return;
    }
    std::error_code ec;
    // remove also returns false, without an error code, when the file has vanished since the check
    // above; that too is logged and leaves the list as it is.
    if (!std::filesystem::remove(file, ec) || ec) {
        core::LogError("An error occured in settingsFMXM.btnClearFMPresets_Click ",
                       runtime::Error(runtime::err::kPathFileAccessError, "Path/File access error"));
        return;
    }
    // Cleared only after the file is gone, so the list does not look empty while the presets would
    // come back at the next load.
    lstFMPresets.Clear();
}

}  // namespace radio
