// The start-up form's navigation checks and the GPS opener.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "platform/nav/SimNavigator.h"
#include "shell/FormSet.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

namespace {

using testsupport::Calls;
using testsupport::MenuFixture;
using Texts = std::vector<std::string>;

TEST(NavigatorStart, TheDestinatorCountsAsInstalledWhenItsVersionHoldsATwo) {
    MenuFixture f;
    nav::SimNavigation sim;
    nav::ScopedSystem navigation(sim);
    shell::FormSet forms(f.loop, shell::withShellForms());
    shell::astart& a = shell::startForm(forms);
    sim.installed = {false, "2.0"};
    // The version alone would pass, as 2.0 holds a 2, so the false result comes from the first
    // field. This case has to run first: the later ones write version lines to the same debug.log,
    // and the search for none would then fail.
    EXPECT_FALSE(a.GetDestinatorInstalled()) << "the component cannot run here";
    EXPECT_EQ(f.folder.read("debug.log").find("Destinator Version"), std::string::npos);

    struct Case {
        const char* version;
        bool installed;
    };
    for (const Case& c : {Case{"2.10.0.5", true}, Case{"1.2", true}, Case{"3.0.1.1", false}}) {
        sim.installed = {true, c.version};
        EXPECT_EQ(a.GetDestinatorInstalled(), c.installed) << c.version;
        EXPECT_NE(f.folder.read("debug.log").find(std::string("Destinator Version: ") + c.version),
                  std::string::npos);
    }
}

TEST(NavigatorStart, LoadGPSOpensTheNavigationScreenByTheModule) {
    MenuFixture f;
    Calls calls;
    shell::FormSet forms(f.loop, shell::withShellForms(fakeScreens(calls)));
    shell::astart& a = shell::startForm(forms);
    core::Settings& s = core::settings();
    struct Case {
        int16_t module;
        std::string program;
        int32_t mode;
        Texts calls;
    };
    const Case cases[] = {
        {0, "", 0, {}},
        {1, "", 0, {"frmGPS.ReShow 0", "frmGPS.ReDrawStatus"}},
        {2, f.folder.file("nowhere.exe"), 0, {}},
        {2, f.folder.file("nav.exe"), 1, {"frmGPS.ReShow 1"}},
        {3, "", 1, {"frmGPS.ReShow 1"}},
    };
    // One byte is enough, since the row for module 2 needs the file to exist and no more;
    // nowhere.exe is never written, and its row expects no call.
    f.folder.write("nav.exe", "x");
    for (const Case& c : cases) {
        s.GPSModule = c.module;
        s.EXTGPSexeName = c.program;
        // One set of forms serves all the rows, so calls left from the row before would spoil the
        // exact comparison.
        calls.log.clear();
        a.LoadGPS(c.mode);
        EXPECT_EQ(calls.log, c.calls) << c.module << " " << c.program;
    }
}

}  // namespace
