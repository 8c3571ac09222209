#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/OptionButton.h"
#include "platform/ui/widgets/TextBox.h"
#include "settingsui/common/PageButton.h"
#include "settingsui/common/PageScroll.h"
#include "shell/screens/SettingsPage.h"

namespace navigation {

// The navigation page, form "settingsGPS": none, the built-in navigator or
// an external program; the built-in one's map view; the external program,
// its launch parameters and whether its title bar is stripped.
class settingsGPS : public shell::SettingsPage {
public:
    settingsGPS();
    ~settingsGPS() override;

    ui::OptionGroup moduleGroup;
    ui::OptionButton opGPSnone, opGPSExt, opGPSDest;
    ui::OptionGroup mapGroup;
    // Index 0 "Use 3D Maps", 1 "Use 2D Maps".
    ui::OptionButton& OP2DMaps(int index) { return index == 0 ? maps3D_ : maps2D_; }
    ui::Label lblDestStatus;
    ui::Label frmExtGPS;
    ui::Label lblExtGPSexeName;
    settingsui::PageButton cmdBrowseGPSExe;
    ui::TextBox txGPSParams;
    settingsui::PageButton cmdClear;
    ui::Label Label2;
    ui::CheckBox ckHideTitleBar;

    void cmdBrowseGPSExe_Click();
    void cmdClear_Click();
    // Whether the external program's part is shown.
    bool externalShown() const noexcept { return frmExtGPS.visible(); }

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void layOut() override;
    void Form_MouseWheel(int amount) override;

private:
    void opGPSnone_Click();
    void opGPSDest_Click();
    void opGPSExt_Click();
    void ckHideTitleBar_Click();
    void showMaps(bool on);
    void showExternal(bool on);
    // The controls as the page's design has them, before a load fills them.
    void resetControls();
    ui::Label& label(std::string caption);

    ui::OptionButton maps3D_, maps2D_;
    std::vector<std::unique_ptr<ui::Label>> labels_;
    // The external program's frame headings, shown and hidden with it.
    std::vector<ui::Label*> externalLabels_;
    bool resetting_ = false;
    // Made last: it holds every other control.
    settingsui::PageScroll pane_;
};

}  // namespace navigation
