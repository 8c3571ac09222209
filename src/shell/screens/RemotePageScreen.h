#pragma once

#include <string>

#include "core/formnames.h"
#include "shell/screens/SettingsPage.h"

namespace shell {

// The remote settings page, form "settingsRemote": it lists every received
// code and, in learn mode, has the next one stored for a word.
class RemotePageScreen : public SettingsPage {
public:
    RemotePageScreen() : SettingsPage(core::form::kSettingsRemote) {}
    // Learn mode is on for the keys.ini key in programmingkeyskey.
    bool programmingkeys = false;
    std::string programmingkeyskey;
    // The output list (lstbxIRoutput): a line added, the last line selected.
    virtual void AddIROutput(const std::string& line) { (void)line; }
    virtual void SelectLastIROutput() {}
};

}  // namespace shell
