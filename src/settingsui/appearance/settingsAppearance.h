#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/ComboBox.h"
#include "platform/ui/widgets/DateTimePicker.h"
#include "platform/ui/widgets/OptionButton.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/TextBox.h"
#include "settingsui/common/PageScroll.h"
#include "shell/screens/SettingsPage.h"

namespace settingsui {

// The appearance page, form "settingsAppearance": the display options, the
// program area's size, list spacing, the newest-music count, the day and
// night skins with their switch times, night dimming and font scaling.
class settingsAppearance : public shell::SettingsPage {
public:
    settingsAppearance();
    ~settingsAppearance() override;

    // The ten display options, in the order of displayOptions().
    std::array<std::unique_ptr<ui::CheckBox>, 10> displayBoxes;
    ui::CheckBox& chkboxDisplaySelBar() { return *displayBoxes[0]; }
    ui::CheckBox& chkboxTSMode() { return *displayBoxes[1]; }
    ui::CheckBox& chkboxKeepInFocus() { return *displayBoxes[2]; }
    ui::CheckBox& chkboxNoAnimation() { return *displayBoxes[3]; }
    ui::CheckBox& chkboxDisplayClockbar() { return *displayBoxes[4]; }
    ui::CheckBox& chkboxHideMouse() { return *displayBoxes[5]; }
    ui::CheckBox& chkboxUseHQLists() { return *displayBoxes[6]; }
    ui::CheckBox& cbShowElapsedTime() { return *displayBoxes[7]; }
    ui::CheckBox& cbNumberedList() { return *displayBoxes[8]; }
    ui::CheckBox& cbHideDupeArtist() { return *displayBoxes[9]; }

    // The size options by code 0-6 (Auto .. Custom).
    ui::OptionGroup sizeGroup;
    std::array<std::unique_ptr<ui::OptionButton>, 7> sizeOptions;
    ui::Label lblX, lblY;
    ui::TextBox txtAppSizeX, txtAppSizeY;

    ui::Slider slListSpacing;
    ui::ComboBox comboNewestMusicCount;
    ui::ComboBox comboDayTimeSkinName, comboNightTimeSkinName;
    ui::Label lblDayTimeSkinName, lblDayTimeSkinAuthor, lblNightTimeSkinName, lblNightTimeSkinAuthor;
    ui::DateTimePicker DTPicker1, DTPicker2;
    ui::CheckBox chkAutoDim, chkUseAdaptiveScaling;
    // What the page's controls sit in; it scrolls when they need more
    // height than the page has.
    PageScroll pane_;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void layOut() override;
    void Form_MouseWheel(int amount) override;

private:
    void displayBox_Click(size_t index);
    void sizeOption_Click(int code);
    void sizeBox_Validate(ui::TextBox& box, const char* axis, bool& cancel);
    void skinList_Click(ui::ComboBox& list, ui::Label& name, ui::Label& author, const char* handler);
    void setCustomEnabled(bool on);
    void load();
    ui::Label& label(std::string caption);

    // Set while the controls are put back to their first state, which
    // stores nothing.
    bool resetting_ = false;
    void resetControls();
    // The fixed captions and notes.
    std::vector<std::unique_ptr<ui::Label>> labels_;
};

// The skin files of the skins folder, as the lists show them: each *.skn
// file's name without its extension, in the order the folder lists them.
std::vector<std::string> SkinEntries(const std::string& skinsFolder);

// A picked time as settings.ini keeps it: "21:5:0".
std::string TimeText(int hour, int minute, int second);

}  // namespace settingsui
