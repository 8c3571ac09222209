#pragma once

#include <memory>

#include "core/defaultfiles.h"
#include "settingsui/visuals/settingsVisuals.h"
#include "support/SettingsHostRig.h"

namespace testsupport {

// The settings host rig with the visualisation page, the default
// winamp.ini and two notes.
struct HostWithVisuals : SettingsHostRig {
    explicit HostWithVisuals(ui::Size screen)
        : SettingsHostRig(
              {{core::form::kSettingsVisuals,
                [] { return std::make_unique<settingsui::settingsVisuals>(ui::desktop()->loop()); }}},
              screen) {
        core::MakeWinampFile();
        f.folder.write("VNFO.dat", "Scope: the sound as a line\r\nSpectrum: bars by pitch\r\n");
    }

    settingsui::settings& host() { return open(); }
    settingsui::settingsVisuals* page() {
        return dynamic_cast<settingsui::settingsVisuals*>(ui::forms().find(core::form::kSettingsVisuals));
    }
};

// The tab of the visualisation page.
inline constexpr int kVisualsTab = tab::kVisuals;

}  // namespace testsupport
