/*
 * Checks how the GPS page turns stored settings into option states on load, and how taps and
 * unload() carry them back. Each test sets the settings, and where it matters the simulated
 * component, before load(), then acts and compares the page, the settings object and the INI file.
 * GPSModule 0 stands for no module, 1 for the built-in one and 2 for the external program.
 */
#include <gtest/gtest.h>

#include <string>

#include "PageFixture.h"
#include "navigation/settings/settingsGPS.h"
#include "platform/nav/SimNavigator.h"
#include "platform/ui/widgets/Dialogs.h"
#include "shell/FormSet.h"
#include "shell/startup/shellforms.h"
#include "support/WidgetDriver.h"

namespace {

using navigation::settingsGPS;

struct GpsPage : testsupport::PageTest<settingsGPS> {
    nav::SimNavigation sim;
    // Needs sim built first and still alive when the scope ends, which the order of these members
    // ensures.
    nav::ScopedSystem navigation{sim};
    // The start-up form answers whether the component is installed.
    shell::FormSet forms{menu.loop, shell::withShellForms()};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};

    // Which module option is selected: "none", "ext", "dest" or "".
    std::string module() {
        // The options are asked in turn, so if two were on, the earlier one would be reported. The
        // empty string means that none is on.
        return page.opGPSnone.Value()   ? "none"
               : page.opGPSExt.Value()  ? "ext"
               : page.opGPSDest.Value() ? "dest"
                                        : "";
    }
};

TEST_F(GpsPage, LoadShowsTheModuleWithAndWithoutTheComponent) {
    struct Case {
        bool installed;
        int module;
        bool use3D;
        const char* selected;
        bool mapsShown;
        const char* map;  // "3D", "2D" or "" (none selected)
        bool external;
    };
    // Without the component, module 1 stays selected although its option is disabled, and neither
    // map option is ticked. With it, the map choice follows Use3Dmaps even while hidden: {true, 0,
    // true} shows no maps yet has "3D" set. Module 3 matches no option, and shows the maps only
    // when the component is installed.
    const Case cases[] = {
        {true, 1, false, "dest", true, "2D", false}, {false, 1, true, "dest", true, "", false},
        {true, 2, true, "ext", false, "3D", true},   {false, 0, true, "none", false, "", false},
        {true, 0, true, "none", false, "3D", false}, {true, 3, false, "", true, "2D", false},
        {false, 3, true, "", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.installed) + " module " + std::to_string(c.module));
        sim.installed = {c.installed, "2.0"};
        s.GPSModule = static_cast<int16_t>(c.module);
        s.Use3Dmaps = c.use3D;
        s.EXTGPSexeName = "/opt/nav/navigator";
        load();
        EXPECT_EQ(s.CurrentForm, "settingsGPS");
        EXPECT_EQ(page.opGPSDest.enabled(), c.installed);
        EXPECT_EQ(page.lblDestStatus.caption(), c.installed ? "Detected" : "NOT DETECTED");
        EXPECT_EQ(module(), c.selected);
        EXPECT_EQ(page.OP2DMaps(0).visible(), c.mapsShown);
        EXPECT_EQ(page.OP2DMaps(1).visible(), c.mapsShown);
        // Index 0 is 3D and index 1 is 2D. The std::string makes this a comparison of text; two
        // const char* would be compared as pointers.
        EXPECT_EQ(page.OP2DMaps(0).Value() ? "3D" : page.OP2DMaps(1).Value() ? "2D" : "", std::string(c.map));
        EXPECT_EQ(page.externalShown(), c.external);
        EXPECT_EQ(page.lblExtGPSexeName.caption(), "/opt/nav/navigator");
        unload();
    }
}

// The setting changes on the tap itself, before any unload. The map options belong to the built-in
// module and the external part to module 2, so each switch has to hide what the previous one
// showed.
TEST_F(GpsPage, OptionsSwitchTheModuleAndTheirParts) {
    s.GPSModule = 0;
    load();
    widgetdriver::tap(page.opGPSExt);
    EXPECT_EQ(s.GPSModule, 2);
    EXPECT_TRUE(page.externalShown());
    EXPECT_FALSE(page.OP2DMaps(0).visible());
    widgetdriver::tap(page.opGPSDest);
    EXPECT_EQ(s.GPSModule, 1);
    EXPECT_FALSE(page.externalShown());
    EXPECT_TRUE(page.OP2DMaps(1).visible());
    widgetdriver::tap(page.opGPSnone);
    EXPECT_EQ(s.GPSModule, 0);
    EXPECT_FALSE(page.OP2DMaps(1).visible());
}

TEST_F(GpsPage, BrowseStoresTheProgramAndTicksTheTitleBarButForStreets) {
    struct Case {
        const char* chosen;
        const char* shown;
        bool hide;
    };
    // The program name is compared with its case: "Streets.exe" leaves the title bar box off,
    // while "streets.exe" ticks it like any other program.
    const Case cases[] = {
        {"/opt/ms/Streets.exe", "Streets.exe", false},
        {"/opt/ms/streets.exe", "streets.exe", true},
        {"/opt/nav/navit", "navit", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        s.GPSModule = 2;
        // Starts at false, so a true afterwards can only come from the browse.
        s.hideGPSTitleBar = false;
        load();
        dialogs.answerFile(c.chosen);
        widgetdriver::tap(page.cmdBrowseGPSExe);
        // After a browse the label shows the file name alone, while the settings and the INI file
        // keep the full path.
        EXPECT_EQ(page.lblExtGPSexeName.caption(), c.shown);
        EXPECT_EQ(s.EXTGPSexeName, c.chosen);
        EXPECT_EQ(ini("GPS", "EXTGPSexeName"), c.chosen);
        EXPECT_EQ(page.ckHideTitleBar.Value(), c.hide ? 1 : 0);
        EXPECT_EQ(s.hideGPSTitleBar, c.hide);
        EXPECT_EQ(ini("GPS", "hideGPSTitleBar"), c.hide ? "True" : "False");
        unload();
    }
    EXPECT_EQ(dialogs.asked()[0].prompt, "Executable Files (*.exe)|*.exe|All Files (*.*)|*.*");
    EXPECT_EQ(dialogs.asked()[0].preset, "/");
}

TEST_F(GpsPage, CancelledBrowseLeavesTheProgramAsItWas) {
    const std::string program = menu.folder.file("navigator");
    menu.folder.write("navigator", "#!/bin/sh\n");
    s.GPSModule = 2;
    s.EXTGPSexeName = program;
    s.hideGPSTitleBar = false;
    setIni("GPS", "EXTGPSexeName", program);
    load();
    widgetdriver::tap(page.cmdBrowseGPSExe);  // no answer: cancelled
    EXPECT_EQ(page.lblExtGPSexeName.caption(), program);
    EXPECT_EQ(page.ckHideTitleBar.Value(), 0);
    // A browse that goes through writes "True" or "False" here. The empty value shows that a
    // cancelled one leaves the key unwritten.
    EXPECT_EQ(ini("GPS", "hideGPSTitleBar"), "");
    EXPECT_EQ(s.EXTGPSexeName, program);
    unload();
    EXPECT_EQ(ini("GPS", "GPSModule"), "2") << "a configured program stays switched on";
}

TEST_F(GpsPage, UnloadStoresModuleMapsAndParameters) {
    const std::string present = menu.folder.file("navigator");
    menu.folder.write("navigator", "#!/bin/sh\n");
    struct Case {
        const char* label;
        std::string program;
        bool pick2D;
        const char* params;
        const char* module;
        const char* use3D;
        const char* storedParams;
    };
    // The parameters are stored only if the program file exists, so "/nowhere/nav" keeps "old" but
    // also keeps module 2. An empty program name turns module 2 into 0. The map choice is stored
    // in all three cases.
    const Case cases[] = {
        {"program present", present, true, "-nosplash", "2", "False", "-nosplash"},
        {"program missing", "/nowhere/nav", false, "-nosplash", "2", "True", "old"},
        {"no program: switched off", "", false, "-x", "0", "True", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        sim.installed = {true, "2.0"};
        s.GPSModule = 2;
        s.Use3Dmaps = true;
        s.EXTGPSexeName = c.program;
        // Set in memory and in the INI file alike, because both are compared after unload and must
        // agree when the old parameters are kept.
        s.ExtGPSexeParams = "old";
        setIni("GPS", "ExtGPSexeParams", "old");
        load();
        EXPECT_EQ(page.txGPSParams.Text(), "old");
        // Clearing empties the text box only; in the last two cases the stored "old" survives it.
        widgetdriver::tap(page.cmdClear);
        EXPECT_EQ(page.txGPSParams.Text(), "");
        page.txGPSParams.setText(c.params);
        // The map options are hidden with the external program; set as a
        // choice made earlier on the built-in one.
        page.OP2DMaps(c.pick2D ? 1 : 0).setValue(true);
        unload();
        EXPECT_EQ(ini("GPS", "GPSModule"), c.module);
        EXPECT_EQ(ini("GPS", "Use3DMaps"), c.use3D);
        EXPECT_EQ(ini("GPS", "ExtGPSexeParams"), c.storedParams);
        EXPECT_EQ(s.ExtGPSexeParams, c.storedParams);
    }
}

}  // namespace
