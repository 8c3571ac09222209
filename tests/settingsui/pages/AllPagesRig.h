/*
 * Builds a settings screen whose pages have prepared data to show. The constructor hands the rig a
 * table of page factories, then writes the files, settings, drive and port names the pages read,
 * so all of it is ready before a test shows a tab. Factories capture this object and use its
 * members when a page is made. The order of the members and the explicit close in the destructor
 * keep those references valid.
 */
#pragma once

// The settings screen with all ten pages on the settings host rig, and what
// each page reads when it loads.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "FmxmPageRig.h"
#include "RemoteRig.h"
#include "controls/mscomm.h"
#include "core/comenum.h"
#include "core/defaultfiles.h"
#include "core/keymaps.h"
#include "navigation/settings/settingsExternalApp.h"
#include "navigation/settings/settingsGPS.h"
#include "platform/nav/SimNavigator.h"
#include "radio/settings/settingsFMXM.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"
#include "settingsui/keyboard/settingsKeyboard.h"
#include "settingsui/remote/settingsRemote.h"
#include "settingsui/sync/settingsSYNC.h"
#include "settingsui/visuals/settingsVisuals.h"
#include "support/SettingsHostRig.h"

namespace pagestest {

namespace tab = testsupport::tab;

// The settings screen with all ten pages and what each reads when it loads.
struct AllPages {
    // The rig is built from pages() before host, MSComm1 and receivers exist. That works because
    // the factories just capture this, so no page may be made until construction is complete.
    explicit AllPages(ui::Size screen) : rig(pages(), screen) {
        rig.f.folder.write("debug.log", "12/17/2026 6:00:00 PM - Start\r\n");
        rig.f.folder.write("apps.lst",
                           "Navigation|/usr/bin/navit|0|True|True\r\n"
                           "Web radio|/usr/bin/radiotray --station 4|1|True|False\r\n"
                           "Terminal|/usr/bin/xterm|0|False|False\r\n");
        rig.f.folder.write("presets.lst", "88.5:KQED\r\n101.1:Classic Rock\r\n");
        rig.f.folder.write("VNFO.dat", "Scope: the sound as a line\r\nSpectrum: bars by pitch\r\n");
        core::MakeKBFile();
        core::LoadKeyboardKeys();
        core::MakeWinampFile();
        // The shift is done in 64 bits, as 2 to the power of 40 does not fit in an int.
        rig.f.machine.drives.add("/", drives::DriveType::Fixed).freeBytes = uint64_t{1} << 40;
        for (const auto& [section, key, value] :
             {std::tuple{"GPS", "GPSModule", "2"}, std::tuple{"GPS", "EXTGPSexeName", "/opt/navit/bin/navit"},
              std::tuple{"GPS", "ExtGPSexeParams", "--nosplash"}, std::tuple{"main", "FirstRadioType", "1"},
              std::tuple{"dlink_tuner", "enabled", "true"}, std::tuple{"xmpcr_tuner", "enabled", "true"}}) {
            rig.set(section, key, value);
        }
        // The port names are shared by the whole program, so they are saved here and put back by
        // the destructor. The replacement has entries 0 to 16 with a name at 1 alone, whatever
        // ports the machine has.
        savedPorts = core::ComPortNames();
        core::ComPortNames().assign(17, "");
        core::ComPortNames()[1] = "Communications Port";
    }
    ~AllPages() {
        // Closing comes first because receivers, MSComm1 and host are destroyed before the rig,
        // and an open remote page still refers to the first two.
        rig.close();
        core::ComPortNames() = savedPorts;
    }

    testsupport::SettingsPageFactories pages() {
        // Looks up the desktop when a page is made, not when the table is built, because the rig
        // that is given this table does not exist yet.
        auto loop = []() -> event::EventLoop& { return ui::desktop()->loop(); };
        return {
            {core::form::kSettingsRemote,
             [this] { return std::make_unique<remote::settingsRemote>(fields, receivers, MSComm1); }},
            {core::form::kSettingsKeyboard, [] { return std::make_unique<settingsui::settingsKeyboard>(); }},
            {core::form::kSettingsAppearance,
             [] { return std::make_unique<settingsui::settingsAppearance>(); }},
            {core::form::kSettingsExternalApp,
             [] { return std::make_unique<navigation::settingsExternalApp>(); }},
            {core::form::kSettingsSync,
             [loop] { return std::make_unique<settingsui::settingsSYNC>(loop()); }},
            {core::form::kSettingsActions, [] { return std::make_unique<settingsui::settingsActions>(); }},
            {core::form::kSettingsDebug, [] { return std::make_unique<settingsui::settingsDebug>(); }},
            {core::form::kSettingsGPS, [] { return std::make_unique<navigation::settingsGPS>(); }},
            {core::form::kFMXMSettings, [loop] { return std::make_unique<radio::settingsFMXM>(loop()); }},
            {core::form::kXMControl, [this] { return std::make_unique<fmxmtest::FakeXM>(xmCalls); }},
            {core::form::kSettingsVisuals,
             [loop] { return std::make_unique<settingsui::settingsVisuals>(loop()); }},
        };
    }

    // Declared ahead of the rig, so the simulated navigation is installed before the screen is
    // built and removed after it is gone.
    nav::SimNavigation sim;
    nav::ScopedSystem navigation{sim};
    std::vector<std::string> xmCalls;
    std::vector<std::string> savedPorts;
    remote::RemoteFields fields;
    testsupport::SettingsHostRig rig;
    // These three take the rig's event loop and so must come after it; receivers also needs
    // MSComm1 and host, and stays last.
    remotetest::FakeHost host{rig.f.loop};
    controls::MSComm MSComm1{rig.f.loop};
    remote::Receivers receivers{rig.f.loop, MSComm1, fields, host};
};

}  // namespace pagestest
