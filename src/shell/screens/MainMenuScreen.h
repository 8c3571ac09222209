#pragma once

#include "core/formnames.h"
#include "shell/FormSet.h"
#include "shell/ScreenForm.h"

namespace shell {

// The main menu, form "drivolantix".
class MainMenuScreen : public ScreenForm {
public:
    MainMenuScreen() : ScreenForm(core::form::kMainMenu) {}
    // The settings screen has closed: the menu's clean-up after it runs on
    // its own timer.
    virtual void reloadAfterSettings() = 0;
    // Lays the menu out again and reloads its icons in the active skin.
    virtual void ReloadSkin() = 0;
};

// Adds the main menu's factory; the form set makes the menu with itself.
void addMainMenu(ScreenFactories& screens);

}  // namespace shell
