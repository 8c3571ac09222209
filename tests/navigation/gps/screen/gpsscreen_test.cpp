/*
 * Drives the GPS screen through its handlers with a simulated built-in navigator, and reads the
 * outcome from labels, CurrentForm, the navigator's call list and the window table. The screen is
 * loaded first; ReShow then brings it to the front, with 0 for the navigation layout and 1 for the
 * one with music. ReShow also remembers the form that was current, which is where doquit returns.
 * Messages and receiver data move only as the fixture's loop is advanced, apart from pauses in
 * which a handler runs the loop itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "GpsFixture.h"
#include "platform/event/Timer.h"
#include "platform/extwin/SimWindows.h"
#include "support/WidgetDriver.h"

using namespace std::chrono_literals;
using testsupport::gps::GpsFixture;

namespace {

TEST(GpsScreen, CompassPoints) {
    // A point covers 45 degrees and owns its lower bound: 22.4 is still N, 22.5 is NE, and 337.5
    // is N again. "0" gives "?" just as empty or unreadable text does, while 360 gives N.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "?"},     {"", "?"},       {"abc", "?"},    {"360", "N"},    {"-10", "N"},   {"22.4", "N"},
        {"22.5", "NE"}, {"67.5", "E"},   {"084.4", "E"},  {"112.5", "SE"}, {"157.5", "S"}, {"202.5", "SW"},
        {"247.5", "W"}, {"292.5", "NW"}, {"337.4", "NW"}, {"337.5", "N"},
    };
    for (const auto& [track, point] : cases) {
        EXPECT_EQ(navigation::CompassPoint(track), point) << track;
    }
}

TEST(GpsScreen, BuiltInNavigatorShowsScriptedPositionOnlyWhileInFront) {
    GpsFixture t;
    t.load();
    ASSERT_NE(t.gps.ucGPSControl, nullptr);
    EXPECT_EQ(t.gps.ucGPSControl->wndDestinator, t.sim.script.windowHandle);
    // The navigator's window, a window of its own over the program's one,
    // once lay over the main menu from the start on.
    const extwin::SimWindows::Window* map = t.f.machine.windows.find(t.sim.script.windowHandle);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->info.visible) << "loaded hidden";

    t.gps.ReShow(0);
    EXPECT_TRUE(map->info.visible);
    EXPECT_EQ(core::settings().CurrentForm, "frmGPS");
    EXPECT_TRUE(t.called("openGpsPort"));
    EXPECT_TRUE(t.gps.lbGPSStatus.visible());
    EXPECT_FALSE(t.gps.lbGPSVolume.visible());
    EXPECT_EQ(t.gps.ucGPSControl->rect(), (ui::Rect{0, 32, 800, 380}));
    // Lets the scripted receiver bytes reach the control and come back as events.
    t.f.loop.advance(300ms);
    EXPECT_EQ(t.gps.lbGPSStatus.caption(), "GPS: Active");
    // The knots are rounded to a whole number before the conversion: 22.4 becomes 22 and shows as
    // 25.32, where the unrounded value would give about 25.78.
    EXPECT_EQ(t.gps.lbGPSSpeed.caption(), "Speed: 25.32");
    // 84.4 lies between 67.5 and 112.5.
    EXPECT_EQ(t.gps.lbGPSHeading.caption(), "Heading: E");

    t.gps.doquit();
    EXPECT_EQ(core::settings().CurrentForm, "playmp3");
    EXPECT_EQ(t.sim.calls.back(), "closeGpsPort");
    EXPECT_FALSE(map->info.visible) << "gone with the screen";
    // Events while another screen is in front are dropped.
    t.gps.ucGPSControl_ObjectEvent("GPSSpeedUpdate", "99.00");
    EXPECT_EQ(t.gps.sCurrentSpeed, "25.32");
}

TEST(GpsScreen, MusicLayoutAtAnotherScreenSize) {
    GpsFixture t(1, {1280, 720});
    t.load();
    t.gps.ReShow(1);
    EXPECT_FALSE(t.gps.lbGPSStatus.visible());
    EXPECT_TRUE(t.gps.lbGPSVolume.visible());
    EXPECT_TRUE(t.gps.UCST.visible());
    // The area scales by width and height separately: 1280/800 is 1.6 and 720/480 is 1.5, so 32
    // becomes 48 and 380 becomes 570.
    EXPECT_EQ(t.gps.ucGPSControl->rect(), (ui::Rect{0, 48, 1280, 570}));
    // The file name has 21 characters; the folder before it depends on the run and is cut off.
    EXPECT_EQ(t.gps.ButtonBarPathOff.substr(t.gps.ButtonBarPathOff.size() - 21), "gps_audiodest_off.jpg");
}

TEST(GpsScreen, TouchesHitStrictlyInsideAndQuitOnlyAsWritten) {
    GpsFixture t;
    t.load();
    struct Case {
        float x, y;
        bool leaves;
    };
    // SEARCH spans 484..556 x 416..476 at scale 1.
    const std::vector<Case> cases = {
        {520, 446, false}, {484, 446, true},  {556, 446, true}, {520, 416, true},
        {520, 476, true},  {485, 417, false}, {400, 100, true},
    };
    for (const Case& c : cases) {
        // The form to return to is taken at ReShow, so it is set again before each case; seeing
        // kLibrary afterwards proves that the screen was left.
        core::settings().CurrentForm = core::form::kLibrary;
        t.gps.ReShow(0);
        // A case that hits SEARCH leaves an address entry open, and with one open doquit only
        // cancels it. Clearing the flag keeps that out of the next case.
        t.gps.bDestinationFromUser = false;
        t.touchAt(c.x, c.y);
        EXPECT_EQ(core::settings().CurrentForm == core::form::kLibrary, c.leaves) << c.x << "," << c.y;
    }
    // A skin that writes "Quit" in mixed case has no way out by that button.
    t.gps.skin.GPSButtons.back().name = "Quit";
    t.gps.ReShow(0);
    t.touch("Quit");
    EXPECT_EQ(core::settings().CurrentForm, "frmGPS");
}

TEST(GpsScreen, ReleaseDuringThePressPauseStartsNoVolumeRepeat) {
    GpsFixture t;
    t.load();
    t.gps.ReShow(1);
    // Form_MouseDown runs the loop during its pause, so this release is handled before the press
    // has returned. The press must then see that the button is up and not start the repeat.
    event::Timer release(t.f.loop, [&] { t.gps.Form_MouseUp(1, 0, 0, 0); });
    release.setInterval(50);
    release.setEnabled(true);
    t.gps.Form_MouseDown(1, 0, 360, 446);  // VOLUP
    // Stopped, so that the next press really stays held.
    release.setEnabled(false);
    EXPECT_EQ(t.gps.lVolRepeat, 0);

    t.gps.Form_MouseDown(1, 0, 360, 446);
    EXPECT_EQ(t.gps.lVolRepeat, 1) << "held";
    t.gps.Form_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(t.gps.lVolRepeat, 0);

    t.gps.ReShow(0);
    t.gps.Form_MouseDown(1, 0, 360, 446);
    EXPECT_EQ(t.gps.lVolRepeat, 0) << "no music in the navigation layout";
}

TEST(GpsScreen, AddressEntryRoutesAndReportsFailures) {
    struct Case {
        bool failing;
        int32_t code;
        std::string message;
    };
    // Code -4 has a message of its own; another negative code and a call that fails outright share
    // the general one. Code 0 shows nothing.
    const std::vector<Case> cases = {
        {false, 0, ""},
        {false, -4, "Could Not Locate Address"},
        {false, -2, "Could not complete task"},
        {true, 0, "Could not complete task"},
    };
    for (const Case& c : cases) {
        GpsFixture t;
        t.load();
        t.gps.ReShow(0);
        t.sim.script.codes["routeToAddress"] = c.code;
        if (c.failing) {
            t.sim.script.failing = {"routeToAddress"};
        }
        t.touch("SEARCH");
        ASSERT_TRUE(t.gps.bDestinationFromUser);
        EXPECT_TRUE(t.gps.KBFrame.visible());
        // The keyboard asks for city, street and number in turn. An empty street is accepted and
        // keeps its place, giving "Springfield||12||".
        for (std::string typed : {"Springfield", "", "12"}) {
            t.gps.UCKeyboard_HitOkButton(typed);
        }
        EXPECT_FALSE(t.gps.bDestinationFromUser);
        EXPECT_FALSE(t.gps.KBFrame.visible());
        // Where the call is made to fail, only the message and the closed entry are checked, not
        // the call list.
        EXPECT_TRUE(c.failing || t.called("routeToAddress Springfield||12||"));
        EXPECT_EQ(t.gps.lblMessage.caption(), c.message);
        EXPECT_EQ(t.gps.lMsgTicks, c.message.empty() ? 0 : 3);
    }
}

TEST(GpsScreen, KeysTypeDuringEntryAndDoquitOnlyCancelsIt) {
    GpsFixture t;
    t.load();
    t.gps.ReShow(0);
    t.touch("SEARCH");  // the on-screen keyboard has the focus
    // The keys go to the form, which has to pass them on to the keyboard while an entry is open.
    for (int key : {'M', 'U', '1'}) {
        widgetdriver::key(t.gps, key);
    }
    EXPECT_EQ(t.gps.UCKeyboard.UserText(), "MU1");
    // Enter accepts the text as the city and moves the entry on to the street.
    widgetdriver::key(t.gps, 13);
    EXPECT_EQ(t.gps.sEnteredCity, "MU1");
    EXPECT_EQ(t.gps.UCKeyboard.Caption(), "Enter Street");
    // Without an entry Esc leaves the screen; here it belongs to the keyboard.
    widgetdriver::key(t.gps, 27);
    EXPECT_TRUE(t.gps.bDestinationFromUser) << "Esc shifts the keyboard";
    t.gps.doquit();
    EXPECT_FALSE(t.gps.bDestinationFromUser);
    EXPECT_EQ(core::settings().CurrentForm, "frmGPS");
}

TEST(GpsScreen, SavedDestinationsGoToGpsLstAndBack) {
    GpsFixture t;
    t.load();
    t.gps.ReShow(0);
    // The program folder has no gps.lst yet, so a message comes up in place of the list.
    t.gps.PopulateGPSList();
    EXPECT_EQ(t.gps.lblMessage.caption(), "There are no saved GPS Locations");
    EXPECT_TRUE(t.gps.picMsgBar.visible());

    // No address: the navigator's call fails, or it answers no value at all.
    for (bool failing : {true, false}) {
        t.sim.script.failing = failing ? std::set<std::string>{"currentPosition"} : std::set<std::string>{};
        t.touch("ADDFAV");
        EXPECT_EQ(t.gps.lblMessage.caption(), "Could not acquire an address!") << failing;
        EXPECT_FALSE(t.gps.KBFrame.visible()) << failing;
        EXPECT_FALSE(t.gps.bSavingDestination) << failing;
    }

    t.sim.script.failing = {};
    // The script gives city, street, number and country. The saved line starts with the chosen
    // name and puts the number before the street: name|number|street|city|country.
    t.sim.script.address = {"Springfield", "Elm St", "12", "US", 0};
    t.touch("ADDFAV");
    ASSERT_TRUE(t.gps.bSavingDestination);
    std::string name = "Work place";
    t.gps.UCKeyboard_HitOkButton(name);
    EXPECT_EQ(t.gps.lblMessage.caption(), "Saving: Work place - 12 Elm St Springfield US");
    // Two lines with too few fields are added behind the good one. The list below must skip them
    // and count 1.
    t.f.folder.write("gps.lst", t.f.folder.read("gps.lst") + "name only\r\nA|1|2\r\n");
    EXPECT_EQ(t.f.folder.read("gps.lst"), "Work place|12|Elm St|Springfield|US\r\nname only\r\nA|1|2\r\n");

    t.gps.PopulateGPSList();
    EXPECT_TRUE(t.gps.picGPSList.visible());
    EXPECT_EQ(t.gps.UCListBox.ilistCount, 1);
    t.sim.script.codes["routeToAddress"] = -4;
    // Takes the listed entry and puts its fields back into the navigator's order,
    // city|street|number. The -4 reads "Could not create route" here, not the wording of the
    // address entry.
    t.gps.runok();
    EXPECT_TRUE(t.called("routeToAddress Springfield|Elm St|12||"));
    EXPECT_EQ(t.gps.lblMessage.caption(), "Could not create route");
    EXPECT_FALSE(t.gps.picGPSList.visible());
}

// The message bar, the keyboard and the list page lie over the navigator's
// area: drawn above its control, and its window (another program's, which
// would cover them) away while they are up.
TEST(GpsScreen, WhatIsShownOverTheMapIsSeen) {
    GpsFixture t;
    t.load();
    t.gps.ReShow(0);
    const extwin::SimWindows::Window* map = t.f.machine.windows.find(t.sim.script.windowHandle);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->info.visible);

    t.touch("GPSLIST");  // no gps.lst
    ASSERT_TRUE(t.gps.picMsgBar.visible());
    // The screen image changes only with a repaint, so one is forced before the pixel is read.
    t.f.desktop.repaintNow();
    const ui::Rect bar = t.gps.picMsgBar.rect();
    EXPECT_NE(t.f.desktop.screenImage().pixel(bar.x + 4, bar.y + 4).argb,
              t.gps.ucGPSControl->backColor().argb)
        << "the bar is drawn over the navigator's control";
    EXPECT_FALSE(map->info.visible);
    t.f.loop.advance(4s);
    EXPECT_FALSE(t.gps.picMsgBar.visible());
    EXPECT_TRUE(map->info.visible) << "back once the message has gone";

    t.touch("SEARCH");
    EXPECT_FALSE(map->info.visible);
    t.gps.doquit();
    EXPECT_TRUE(map->info.visible) << "the entry was cancelled";

    t.f.folder.write("gps.lst", "Work|12|Elm St|Springfield|US\r\n");
    t.touch("GPSLIST");
    ASSERT_TRUE(t.gps.picGPSList.visible());
    EXPECT_FALSE(map->info.visible);
    // The back arrow of the page's title strip goes back without choosing.
    widgetdriver::tap(t.gps.imgBrowseBack);
    EXPECT_FALSE(t.gps.picGPSList.visible());
    // Going back also empties the list, so a later visit fills it afresh.
    EXPECT_EQ(t.gps.UCListBox.ilistCount, 0);
    EXPECT_FALSE(t.called("routeToAddress Springfield|Elm St|12||"));
    EXPECT_TRUE(map->info.visible);
}

TEST(GpsScreen, TheSavedDestinationsShowTheSelectionBarOnlyWhenAsked) {
    for (bool bar : {false, true}) {
        GpsFixture t;
        // Set after the fixture is built and before Load; running both values shows that the list
        // follows the setting and not a fixed default.
        core::settings().ShowSelBar = bar;
        t.load();
        EXPECT_EQ(t.gps.UCListBox.UseSelBar, bar);
    }
}

TEST(GpsScreen, WatchdogShowsMessagesForTheirTicks) {
    GpsFixture t;
    t.load();
    t.gps.ReShow(0);
    t.gps.UCListBox_Click();  // routes to nothing: "Creating Route" for one tick
    EXPECT_EQ(t.gps.lblMessage.caption(), "Creating Route");
    // The one-tick message is still up after the first second and goes during the second.
    t.f.loop.advance(1s);
    EXPECT_TRUE(t.gps.picMsgBar.visible());
    t.f.loop.advance(1s);
    EXPECT_FALSE(t.gps.picMsgBar.visible());
    // The end of a message takes away the bar only, not the screen.
    EXPECT_EQ(core::settings().CurrentForm, "frmGPS");
}

}  // namespace
