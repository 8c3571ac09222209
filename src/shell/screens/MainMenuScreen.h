#pragma once

#include "core/formnames.h"
#include "shell/ScreenForm.h"

namespace shell {

// The main menu, form "drivolantix".
class MainMenuScreen : public ScreenForm {
public:
    MainMenuScreen() : ScreenForm(core::form::kMainMenu) {}
    // The settings screen has closed: the menu's clean-up after it runs on
    // its own timer.
    virtual void reloadAfterSettings() = 0;
};

}  // namespace shell
