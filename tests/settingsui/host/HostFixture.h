#pragma once

// The settings screen on the settings host rig with two stand-in pages.
#include <memory>

#include "FakeScreens.h"
#include "shell/screens/SettingsPage.h"
#include "support/SettingsHostRig.h"

namespace hosttest {

// A page that records its load and unload.
struct RecordingPage : shell::SettingsPage {
    RecordingPage(const char* name, testsupport::Calls& calls) : shell::SettingsPage(name), calls_(calls) {}
    void Form_Load() override { calls_.log.push_back(name() + " load"); }
    void Form_Unload(int& /*cancel*/) override { calls_.log.push_back(name() + " unload"); }
    testsupport::Calls& calls_;
};

struct Host : testsupport::SettingsHostRig {
    Host() : SettingsHostRig(recordingPages()) {}

    testsupport::SettingsPageFactories recordingPages() {
        testsupport::SettingsPageFactories pages;
        for (const char* page : {core::form::kSettingsAppearance, core::form::kSettingsActions}) {
            pages.push_back({page, [this, page] { return std::make_unique<RecordingPage>(page, calls); }});
        }
        return pages;
    }
};

}  // namespace hosttest
