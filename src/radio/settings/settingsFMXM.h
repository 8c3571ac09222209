#pragma once

#include <string>

#include "platform/event/DeferredCall.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/ComboBox.h"
#include "platform/ui/widgets/ListBox.h"
#include "platform/ui/widgets/OptionButton.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "settingsui/common/PageButton.h"
#include "settingsui/common/PageScroll.h"
#include "shell/screens/SettingsPage.h"
#include "shell/screens/XMSettingsLabels.h"

namespace event {
class EventLoop;
}

namespace radio {

// The radio page, form "settingsFMXM": the USB FM tuner and the XM
// receiver in use or not, their audio inputs, the FM step and presets, the
// XM timing and logging, and which radio the main menu opens. While it is
// in front the XM control writes its search, port, id and signal into it.
class settingsFMXM : public shell::SettingsPage, public shell::XMSettingsLabels {
public:
    explicit settingsFMXM(event::EventLoop& loop);

    ui::Frame frmFM;
    ui::Label frmFMCaption;
    ui::CheckBox ckFM_Enabled;
    ui::Label Label1;
    ui::ComboBox cboDLinkInput;
    ui::Label lblTunerIncrement;
    ui::ComboBox cmbFreqIncr;
    ui::ListBox lstFMPresets;
    settingsui::PageButton btnClearFMPresets;

    ui::Frame frmXM;
    ui::Label frmXMCaption;
    ui::CheckBox ckXM_Enabled;
    ui::Label Label2;
    ui::ComboBox cboXMInput;
    ui::Label lblXMSigStrength;
    ui::ProgressBar pbXMSignal;
    ui::Label lbXMStatus;
    ui::Label lbXMPort;
    ui::Label lblXMID;
    ui::Label Label3;
    ui::Label lbDebug;
    ui::Label Label4;
    ui::ComboBox cboCmdInterval;
    ui::Label Label5;
    ui::ComboBox cboTimeout;
    ui::CheckBox ckXMDataLogging;
    ui::CheckBox ckHideChanNo;

    ui::Frame frmMainMenuBtn;
    ui::Label frmMainMenuBtnCaption;
    ui::Label lbMainMenuBtnFct;
    ui::OptionGroup mainMenuRadio;
    ui::OptionButton opFM;
    ui::OptionButton opXM;

    void ckFM_Enabled_Click();
    void ckXM_Enabled_Click();
    void ckHideChanNo_Click();
    void ckXMDataLogging_Click();
    void cboDLinkInput_Click();
    void cboXMInput_Click();
    void cboCmdInterval_Click();
    void cboTimeout_Click();
    void btnClearFMPresets_Click();

    bool formIsLoaded() const noexcept { return FormIsLoaded; }

    // What the XM control writes.
    void setXMStatus(const std::string& text) override { lbXMStatus.setCaption(text); }
    void setXMID(const std::string& text) override { lblXMID.setCaption(text); }
    void setXMPort(const std::string& text) override { lbXMPort.setCaption(text); }
    void setDebug(const std::string& text) override { lbDebug.setCaption(text); }
    void setSignalStrength(const std::string& text) override { lblXMSigStrength.setCaption(text); }
    void setSignalMeter(int percent) override { pbXMSignal.setValue(percent); }
    void clearXMEnabled() override { ckXM_Enabled.setValue(0); }
    void refreshPage() override { invalidate(); }

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void layOut() override;
    void Form_MouseWheel(int amount) override;

private:
    void resetControls();
    void showMainMenuChoice(bool on);
    void fillPresets();
    void xmOn();
    void xmOff();
    // Switches the receiver off once the control's own load has returned.
    void finishXMOff();

    bool FormIsLoaded = false;
    // Controls being put back to their first state: no handler runs.
    bool quiet_ = false;
    // The box was cleared while the control's search was still under way.
    bool xmOffPending_ = false;
    event::DeferredCall later_;
    // Never shown: the frames sit in it, keeping whether they are shown but
    // drawn nowhere, since the pane scrolls what they grouped one by one.
    ui::Control undrawnFrames_;
    // Made last: it holds the frames, and they the rest.
    settingsui::PageScroll pane_;
};

}  // namespace radio
