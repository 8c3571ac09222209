// The remote page's load: the port list, the sliders under their rule, the
// repeat-delay box, the type list and the control states it leaves.
#include <gtest/gtest.h>

#include <string>

#include "PageRig.h"
#include "core/formnames.h"

namespace {

using remotetest::PageRig;
using remotetest::Texts;

// Checks what loading the remote page makes of the stored settings: slider positions, port and
// type selection, control states and the lines in the output list. Each case builds its own
// PageRig, changes settings, ini values or the driver script, and then calls load, which writes
// status and type and loads the page. The order matters, because the rig's constructor puts in its
// own defaults and the load acts on what it finds. The last test reuses one page to show what a
// reload resets.
TEST(RemotePageLoad, TheSlidersKeepTheDelayAtLeastTheInterval) {
    struct Case {
        int delay, speed;
        int delayPos, speedPos;
        const char* storedDelay;
        const char* storedSpeed;
    };
    // The speed slider runs backwards: its position is 1000 minus the interval, so 171 sits at
    // 829. An interval of 1200 would fall at -200, is held at 0 and is stored as 1000.
    const Case cases[] = {
        {700, 171, 700, 829, "700", "171"},
        // The speed is pulled back to the delay, as a driver's move would be.
        {500, 900, 500, 500, "500", "500"},
        {300, 300, 300, 700, "300", "300"},
        // Out of reach ends are held at the slider's ends.
        {1500, 1200, 1000, 0, "", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        PageRig t;
        // These replace the 700 and 171 set by the rig's constructor, so they must come after it
        // and before the load.
        core::settings().RemoteDelay = c.delay;
        core::settings().RemoteSpeed = c.speed;
        t.load("false", "IRMAN");
        EXPECT_EQ(t.page.slRepeatDelay.Value(), c.delayPos);
        EXPECT_EQ(t.page.slRepeatSpeed.Value(), c.speedPos);
        EXPECT_EQ(t.ini("remote", "delay"), c.storedDelay);
        EXPECT_EQ(t.ini("remote", "speed"), c.storedSpeed);
        EXPECT_EQ(t.page.lblRptSpdVal.caption(), std::to_string(1000 - c.speedPos));
        // The field holds seconds: position 829 gives 171 / 1000.0 = 0.171. Both sides must come
        // to the very same double, as EXPECT_EQ allows no tolerance.
        EXPECT_EQ(t.rig.fields.irXdelay, (1000 - c.speedPos) / 1000.0);
    }
}

TEST(RemotePageLoad, PortListShowsTheTableAndSelectsOnlyAStoredPortInIt) {
    struct Case {
        int stored;
        int selected;
        int16_t remoteComPort;
    };
    // The rig names ports 3 and 12 in a table of 17, and blank entries are left out of the list,
    // so COM12 is at index 1. Port 5 is in the table but blank, and 20 lies past its last index,
    // 16; neither selects anything.
    const Case cases[] = {{3, 0, 3}, {12, 1, 12}, {5, -1, 77}, {20, -1, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PageRig t;
        // A marker that matches no case: it gives way to the stored port when that is listed and
        // stays at 77 when it is not. This also shows that the selection comes from the ini value,
        // not from this setting.
        core::settings().RemoteComPort = 77;
        t.setIni("remote", "comport", std::to_string(c.stored));
        t.load("false", "IRMAN");
        ASSERT_EQ(t.page.comboIRportnum.ListCount(), 2);
        EXPECT_EQ(t.page.comboIRportnum.List(0), "COM3 (Communications Port)");
        EXPECT_EQ(t.page.comboIRportnum.List(1), "COM12 (USB Serial Port)");
        EXPECT_EQ(t.page.comboIRportnum.ListIndex(), c.selected);
        // A stored port that is not in the list stays in the ini file; the load does not overwrite
        // it.
        EXPECT_EQ(t.ini("remote", "comport"), std::to_string(c.stored));
        EXPECT_EQ(core::settings().RemoteComPort, c.remoteComPort);
    }
}

TEST(RemotePageLoad, ControlStatesFollowTheStoredStatusAndType) {
    struct Case {
        const char* status;
        const char* type;
        int typeIndex;
        Texts lines;
        // Enabled and shown are separate states: with X10 running, the port list and the sliders
        // are hidden yet still enabled.
        bool enableOn, typeOn, portOn, portShown, slidersOn, slidersShown, boxShown;
    };
    // The 3 and 171 in the IRMAN lines are the rig's RemoteComPort and RemoteSpeed, so the line
    // about the autorepeat delay reports the interval, not the 700 of RemoteDelay.
    const Case cases[] = {
        {"false", "CREATIVE", 1, {}, true, true, true, true, true, true, true},
        {"true",
         "IRMAN",
         0,
         {"IRMAN Started", "IRMAN comport set to 3", "IRMAN autorepeat delay set to 171"},
         false,
         false,
         false,
         true,
         false,
         true,
         true},
        {"true", "X10", 2, {}, false, false, true, false, true, false, false},
        // Compared with case: anything else is the USB-UIRT.
        {"true", "irman", 3, {"USB-UIRT started"}, false, false, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.type);
        PageRig t;
        t.load(c.status, c.type);
        remote::settingsRemote& p = t.page;
        EXPECT_EQ(t.lines(), c.lines);
        EXPECT_EQ(p.comboIRtype.ListIndex(), c.typeIndex);
        // Selecting the type in the list during the load must not count as a driver's choice, or
        // the stored "irman" would be replaced.
        EXPECT_EQ(t.ini("remote", "type"), c.type) << "the load's own choice writes nothing";
        EXPECT_EQ(p.IRType, c.type);
        EXPECT_EQ(p.btnEnableIR.enabled(), c.enableOn);
        EXPECT_EQ(p.btnDisableIR.enabled(), !c.enableOn);
        EXPECT_EQ(p.comboIRtype.enabled(), c.typeOn);
        EXPECT_EQ(p.comboIRportnum.enabled(), c.portOn);
        EXPECT_EQ(p.comboIRportnum.visible(), c.portShown);
        EXPECT_TRUE(p.lblComPort.visible());
        for (const ui::Control* s :
             std::initializer_list<const ui::Control*>{&p.slRepeatDelay, &p.slRepeatSpeed, &p.lblFast}) {
            EXPECT_EQ(s->enabled(), c.slidersOn);
            EXPECT_EQ(s->visible(), c.slidersShown);
        }
        EXPECT_EQ(p.chbxUseRepeatDelay.visible(), c.boxShown);
        EXPECT_EQ(p.lblAutoRepeatSpd.visible(), c.boxShown);
        EXPECT_TRUE(p.bFixRepeat.enabled());
        EXPECT_TRUE(p.PageLoaded());
        EXPECT_EQ(core::settings().CurrentForm, core::form::kSettingsRemote);
    }
}

TEST(RemotePageLoad, ARunningUsbUirtReportsWhatTheDriverTells) {
    struct Case {
        bool infoOk, configOk;
        Texts lines;
    };
    // Config 5 is 1 + 4: the first and third flags are set and the second, LED_TX, is clear. A
    // failed query adds its error line, but the start is still reported.
    const Case cases[] = {
        {true,
         true,
         {"FirmwareVer=2.8", " ProtVer=1.1", " FirmwareDate=6/15/2009",
          "Config = 5 (LED_RX=True, LED_TX=False, LEGACY_RX=True)", "USB-UIRT started"}},
        {false,
         false,
         {"*** ERROR Retrieving USB-UIRT Information! ***",
          "*** ERROR Retrieving USB-UIRT Configuration Info! ***", "USB-UIRT started"}},
    };
    for (const Case& c : cases) {
        PageRig t;
        t.script.config = 5;
        t.script.infoOk = c.infoOk;
        t.script.configOk = c.configOk;
        t.rig.fields.hUSBUIRT = 1;
        t.load("true", "USBUIRT");
        EXPECT_EQ(t.lines(), c.lines);
    }
}

TEST(RemotePageLoad, RepeatDelayBoxFollowsUseDelayAndAReloadStartsAfresh) {
    PageRig t;
    // Overrides the rig's true before the load, so the box starts unticked.
    core::settings().UseDelay = false;
    t.load("false", "IRMAN");
    EXPECT_EQ(t.page.chbxUseRepeatDelay.Value(), 0);
    EXPECT_FALSE(t.page.lblAutoRepeatDelay.enabled());
    // Stopped: the slider and its labels are enabled whatever the box says.
    EXPECT_TRUE(t.page.slRepeatDelay.enabled());

    // Changing the value runs the page's handler, which updates the ini file, the setting and the
    // delay in seconds: 700 becomes 0.7.
    t.page.chbxUseRepeatDelay.setValue(1);
    EXPECT_EQ(t.ini("main", "UseDelay"), "true");
    EXPECT_TRUE(core::settings().UseDelay);
    EXPECT_TRUE(t.page.lblAutoRepeatDelay.enabled());
    EXPECT_EQ(t.rig.fields.irPTdelay, 0.7);
    t.page.chbxUseRepeatDelay.setValue(0);
    EXPECT_EQ(t.ini("main", "UseDelay"), "false");
    EXPECT_FALSE(core::settings().UseDelay);
    EXPECT_FALSE(t.page.slRepeatDelay.enabled());
    EXPECT_EQ(t.rig.fields.irPTdelay, 0.171) << "the interval stands in for the delay";

    // Running X10 hides controls; the next load shows them again.
    t.page.Unload();
    t.load("true", "X10");
    EXPECT_FALSE(t.page.slRepeatSpeed.visible());
    t.page.Unload();
    // Added between unload and load, so the empty list at the end proves that the load clears it.
    t.page.lstbxIRoutput.AddItem("left over");
    t.load("false", "IRMAN");
    EXPECT_TRUE(t.page.slRepeatSpeed.visible());
    EXPECT_TRUE(t.page.comboIRportnum.visible());
    EXPECT_TRUE(t.lines().empty());
}

}  // namespace
