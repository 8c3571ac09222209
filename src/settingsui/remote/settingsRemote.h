#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/ComboBox.h"
#include "platform/ui/widgets/ListBox.h"
#include "platform/ui/widgets/Slider.h"
#include "settingsui/common/PageButton.h"
#include "settingsui/common/PageScroll.h"
#include "shell/screens/RemotePageScreen.h"

namespace controls {
class MSComm;
}

namespace remote {

class Receivers;
struct RemoteFields;

// One learn button: its name, caption and the keys.ini word it learns.
struct LearnButton {
    const char* name;
    const char* caption;
    const char* word;
};
const std::array<LearnButton, 23>& learnButtons();

// The remote page, form "settingsRemote": the receiver type and port, its
// start and stop, the two repeat timings, and the learn buttons that bind
// remote buttons to action words. Every change is written at once.
class settingsRemote : public shell::RemotePageScreen {
public:
    // The start-up form's remote: its fields, receivers and serial port.
    settingsRemote(RemoteFields& fields, Receivers& receivers, controls::MSComm& MSComm1);
    ~settingsRemote() override;

    void AddIROutput(const std::string& line) override;
    void SelectLastIROutput() override;

    // [remote] type as stored, then the type word chosen.
    std::string IRType;
    // [remote] creative as the settings loader keeps it: "True" or "False".
    const std::string& UseCIMR() const;

    // Learn area.
    ui::Label frmIR, lblIRinstructions;
    std::array<std::unique_ptr<settingsui::PageButton>, 23> learn;
    settingsui::PageButton btnIRresetIRbtns, ClearListButton, bFixRepeat;
    ui::ListBox lstbxIRoutput;
    // Receiver controls.
    settingsui::PageButton btnEnableIR, btnDisableIR;
    ui::CheckBox chbxUseRepeatDelay;
    ui::Label lblRemoteType;
    ui::ComboBox comboIRtype;
    ui::Label lblComPort;
    ui::ComboBox comboIRportnum;
    ui::Label lblAutoRepeatDelay;
    ui::Slider slRepeatDelay;
    ui::Label lblMin, lblMax, lblRptDlyVal;
    ui::Label lblAutoRepeatSpd;
    ui::Slider slRepeatSpeed;
    ui::Label lblSlow, lblFast, lblRptSpdVal;

    bool PageLoaded() const noexcept { return pageLoaded_; }

    // The handlers, as the controls raise them.
    void comboIRtype_Click();
    void comboIRportnum_Click();
    void btnEnableIR_Click();
    void btnDisableIR_Click();
    void bFixRepeat_Click();
    void chbxUseRepeatDelay_Click();
    void slRepeatDelay_Change();
    void slRepeatSpeed_Change();
    void slRepeatDelay_Scroll();
    void slRepeatSpeed_Scroll();
    void learn_Click(size_t index);
    void btnIRresetIRbtns_Click();
    void ClearListButton_Click();

protected:
    void Form_Load() override;
    void Form_MouseWheel(int amount) override;
    void layOut() override;

private:
    void resetControls();
    void usbUirtReport();
    void showStopped();
    void showRunning();
    void showForType(int position);
    void enableTimings(bool on);
    void enableDelay(bool on);

    RemoteFields& fields_;
    Receivers& receivers_;
    controls::MSComm& MSComm1_;
    bool pageLoaded_ = false;
    // Holds every control: the page is taller than the tab area on a car's
    // screen and scrolls.
    settingsui::PageScroll pane_;
    // Set while the controls go back to their first state.
    bool resetting_ = false;
};

}  // namespace remote
