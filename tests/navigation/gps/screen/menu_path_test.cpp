// The way a driver reaches the screen: the start-up's opener, with the
// screen made by its factory as the program makes it, and back to the menu.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "navigation/gps/screen/frmGPS.h"
#include "platform/nav/SimNavigator.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

using namespace std::chrono_literals;

namespace {

TEST(GpsScreenPath, TheOpenerShowsTheSimulatedNavigatorAndDoquitReturnsToTheMenu) {
    testsupport::MenuFixture f;
    layout::LoadSkin();
    nav::SimNavigation sim;
    // The heading 271.0 lies between 247.5 and 292.5 and so reads W. The speed of zero must show
    // as "0.00" and not be left blank.
    sim.script.nmea = "$GPRMC,123519,A,4807.038,N,01131.000,E,000.0,271.0,230394,003.1,W\r\n";
    nav::ScopedSystem navigation(sim);
    // The form set gets a factory and not a finished screen, so the opener has to have the screen
    // made.
    shell::FormSet forms(
        f.loop, shell::withShellForms(
                    {{core::form::kGps, [&] { return std::make_unique<navigation::frmGPS>(f.loop); }}}));
    shell::astart& start = shell::startForm(forms);
    core::Settings& s = core::settings();
    s.GPSModule = 1;
    // The form in front when the opener runs is the one Esc returns to, hence "drivolantix" at the
    // end.
    s.CurrentForm = core::form::kMainMenu;

    start.LoadGPS(0);
    auto* gps = shell::formNamed<navigation::frmGPS>(core::form::kGps);
    ASSERT_NE(gps, nullptr);
    EXPECT_TRUE(gps->visible());
    EXPECT_EQ(s.CurrentForm, "frmGPS");
    f.loop.advance(300ms);
    EXPECT_EQ(gps->lbGPSHeading.caption(), "Heading: W");
    EXPECT_EQ(gps->lbGPSSpeed.caption(), "Speed: 0.00");

    int esc = 27, shift = 0;
    gps->Form_KeyDown(esc, shift);
    EXPECT_EQ(s.CurrentForm, "drivolantix");
    EXPECT_TRUE(shell::menuForm(forms).visible());
    // The settings are shared by the whole test program, and GpsFixture, which puts the module
    // back in its destructor, is not used here.
    s.GPSModule = 0;
}

}  // namespace
