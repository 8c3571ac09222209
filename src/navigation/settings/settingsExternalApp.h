#pragma once

#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/widgets/ListView.h"
#include "settingsui/common/PageButton.h"
#include "shell/screens/SettingsPage.h"

namespace navigation {

// The external programs page, form "settingsExternalApp": the entries of
// apps.lst in a list, with buttons that add one (asking for the program and
// a few answers) and remove the selected one. Every change is written at
// once; the unload saves nothing.
class settingsExternalApp : public shell::SettingsPage {
public:
    settingsExternalApp();

    ui::Label frmExtApps;
    ui::ListView lstExtApps;
    ui::Label frmExtAppActions;
    settingsui::PageButton bAddExternalApp;
    settingsui::PageButton bDeleteExternalApp;

    void bAddExternalApp_Click();
    void bDeleteExternalApp_Click();

protected:
    void Form_Load() override;
    void layOut() override;

private:
    void FillAppList();
    // The arguments typed, without "|"; asked again until they hold none.
    std::string askArguments();
    // The name typed, without "|"; "" when left empty.
    std::string askName(const std::string& suggested);
};

}  // namespace navigation
