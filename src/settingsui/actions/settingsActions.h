#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/ComboBox.h"
#include "platform/ui/widgets/OptionButton.h"
#include "platform/ui/widgets/Slider.h"
#include "settingsui/common/PageScroll.h"
#include "shell/screens/SettingsPage.h"

namespace settingsui {

// The behaviour page, form "settingsActions": the power button, the mouse
// wheel, the volume options, the touch repeat delay, the application
// options, the saved searches and the accessory sense.
class settingsActions : public shell::SettingsPage {
public:
    settingsActions();
    ~settingsActions() override;

    ui::OptionGroup powerGroup;
    ui::OptionButton Option1, Option2, Option3;
    ui::OptionGroup wheelGroup;
    ui::OptionButton opMouseScroll, opMouseVol;
    ui::Label lblMouseTick;
    ui::ComboBox cmbMouseIncrement;
    ui::Slider sldTSRepeat;

    // The seven option boxes, in the order of actionOptions().
    std::array<std::unique_ptr<ui::CheckBox>, 7> optionBoxes;
    ui::CheckBox cbSafeVol;
    ui::Slider sldSafeVol;
    ui::Label lblSafeVolMin, lblSafeVolMax, lblSafeVolVal;
    ui::Slider sldMuteSpd;
    ui::Label lblMuteSpd;
    ui::CheckBox chkCleanMenu;
    ui::ComboBox cmbSearchSave;
    ui::ComboBox cboAccSense, cboShutdownDelay;

    bool LoadFinished() const noexcept { return loadFinished_; }

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void layOut() override;
    void Form_MouseWheel(int amount) override;

private:
    void optionBox_Click(size_t index);
    void cbSafeVol_Click();
    void Option3_MouseUp();
    void opMouseVol_Click();
    void showIncrements(bool on);
    void safeVolumeMoved();
    void muteSpeedMoved();
    void chkCleanMenu_Click();
    void cboAccSense_Click();
    void cboShutdownDelay_Click();
    void enableSafeVolume();
    void resetControls();
    ui::Label& label(std::string caption);

    bool loadFinished_ = false;
    // Set while the controls are put back to their first state at load.
    bool resetting_ = false;
    bool adjusting_ = false;
    std::vector<std::unique_ptr<ui::Label>> labels_;
    // Made last: it holds every other control.
    PageScroll pane_;
};

// The shutdown delays offered, in list order: text shown, seconds stored.
struct ShutdownDelay {
    const char* text;
    int seconds;
};
const std::array<ShutdownDelay, 18>& shutdownDelays();

// The port number a port entry stands for ("COM3 (..)" 3, "COM12 (..)" 12),
// 0 for "Disabled".
int PortOfEntry(const std::string& entry);

}  // namespace settingsui
