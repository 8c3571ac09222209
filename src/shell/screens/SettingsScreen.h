#pragma once

#include "core/formnames.h"
#include "shell/ScreenForm.h"
#include "shell/screens/DBProgressControls.h"

namespace shell {

// The settings host, form "settings"; its load shows it.
class SettingsScreen : public ScreenForm {
public:
    SettingsScreen() : ScreenForm(core::form::kSettings) {}
    // Set before loading: the load runs the first-run path.
    bool IsFirstRun = false;
    // Where the progress of a database pass is shown.
    virtual DBProgressControls* databaseProgress() { return nullptr; }
};

}  // namespace shell
