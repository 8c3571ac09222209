#pragma once

#include "core/formnames.h"
#include "shell/ScreenForm.h"

namespace shell {

// The tool bar laid over an external program, form "ExtAppTools".
class ExtAppToolsScreen : public ScreenForm {
public:
    ExtAppToolsScreen() : ScreenForm(core::form::kExtAppTools) {}
    // Repeats the audio player's now-playing text in the tool bar's own line.
    virtual void SetExtAppText() {}
};

}  // namespace shell
