// The remote page working the receivers: the type and port choices, start,
// stop and re-learn, the sliders, and learning remote buttons through the
// dispatcher into keys.ini.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PageRig.h"
#include "core/keymaps.h"
#include "support/WidgetDriver.h"

namespace {

using namespace std::chrono_literals;
using remotetest::PageRig;
using remotetest::Texts;

// Six bytes sent as one frame from the remote. The learning test expects a code to be the byte
// values written in decimal one after the other, so this frame as it stands would read 123456.
const std::string kFrame = "\x01\x02\x03\x04\x05\x06";

// Reads the settings file in binary, so a test can compare blanks and CR LF line ends exactly as
// they were written.
std::string settingsText() {
    std::ifstream in(core::settingsFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RemotePage, TypeChoiceIsStoredAndShowsWhatTheTypeUses) {
    struct Case {
        int index;
        const char* stored;
        const char* line;
        bool portShown, portOn, portLabel, timings;
    };
    // One page goes through all four cases in this order, so each starts from what the one before
    // left. X10 disables the port box and USBUIRT hides it, and the closing IRMAN case shows that
    // both are undone.
    const Case cases[] = {
        {1, "CREATIVE", "IR remote type set to Creative CIMR-100", true, true, true, true},
        {2, "X10", "Remote type set to X10 Media Remote", false, false, false, false},
        {3, "USBUIRT", "Remote type set to USB-UIRT", false, true, false, true},
        {0, "IRMAN", "IR remote type set to IRman.", true, true, true, true},
    };
    PageRig t;
    t.load("false", "USBUIRT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        t.page.comboIRtype.setListIndex(c.index);
        EXPECT_EQ(t.ini("remote", "type"), c.stored);
        EXPECT_EQ(t.page.IRType, c.stored);
        EXPECT_EQ(t.lines().back(), c.line);
        // The newest line is kept selected; indexes count from 0, so that is the count less one.
        EXPECT_EQ(t.page.lstbxIRoutput.ListIndex(), t.page.lstbxIRoutput.ListCount() - 1);
        EXPECT_EQ(t.page.comboIRportnum.visible(), c.portShown);
        EXPECT_EQ(t.page.comboIRportnum.enabled(), c.portOn);
        EXPECT_EQ(t.page.lblComPort.visible(), c.portLabel);
        EXPECT_EQ(t.page.slRepeatDelay.visible(), c.timings);
        EXPECT_EQ(t.page.bFixRepeat.visible(), c.timings);
    }
}

TEST(RemotePage, PortChoiceStoresTheDigitsAfterCom) {
    PageRig t;
    t.load("false", "IRMAN");
    // A port of two digits comes first: storing just one character after the prefix would give 1
    // or 2 instead of 12.
    t.page.comboIRportnum.setListIndex(1);
    EXPECT_EQ(t.ini("remote", "comport"), "12");
    EXPECT_EQ(core::settings().RemoteComPort, 12);
    t.page.comboIRportnum.setListIndex(0);
    EXPECT_EQ(t.ini("remote", "comport"), "3");
    EXPECT_EQ(core::settings().RemoteComPort, 3);
}

TEST(RemotePage, SlidersSnapToTheRuleAndDraggingOnlyShowsTheValue) {
    PageRig t;
    t.load("false", "IRMAN");  // delay 700, interval 171
    remote::settingsRemote& p = t.page;
    // 100 lies below the interval of 171, so the delay is raised to 171. The slider, the ini file,
    // the settings and the label all show the corrected number, and irPTdelay holds it in seconds,
    // 0.171.
    p.slRepeatDelay.setValue(100);
    EXPECT_EQ(p.slRepeatDelay.Value(), 171) << "the delay is no shorter than the interval";
    EXPECT_EQ(t.ini("remote", "delay"), "171");
    EXPECT_EQ(core::settings().RemoteDelay, 171);
    EXPECT_EQ(p.lblRptDlyVal.caption(), "171");
    EXPECT_EQ(t.rig.fields.irPTdelay, 0.171);

    // The speed slider runs backwards: the interval is 1000 less its value. With the delay at 400,
    // a value of 300 asks for 700, which is cut to 400, and the slider moves back to 1000 - 400 =
    // 600.
    p.slRepeatDelay.setValue(400);
    p.slRepeatSpeed.setValue(300);  // an interval of 700
    EXPECT_EQ(p.slRepeatSpeed.Value(), 600);
    EXPECT_EQ(t.ini("remote", "speed"), "400");
    EXPECT_EQ(core::settings().RemoteSpeed, 400);
    EXPECT_EQ(t.rig.fields.irXdelay, 0.4);
    // Changing the speed also sets irXgood from the loop's clock, in seconds. Comparing two
    // readings taken 5 s apart leaves the clock's starting time out of the test.
    const double before = t.rig.fields.irXgood;
    t.rig.f.loop.advance(5s);
    p.slRepeatSpeed.setValue(900);
    EXPECT_EQ(t.ini("remote", "speed"), "100");
    EXPECT_DOUBLE_EQ(t.rig.fields.irXgood - before, 5.0);

    // While dragging only the labels follow.
    p.slRepeatSpeed.setValue(800);
    // The thumb's rectangle is relative to the slider, so the slider's own position is added to
    // get the thumb's centre on the page, where the drag has to begin.
    ui::Slider& speed = p.slRepeatSpeed;
    const ui::Rect thumb = speed.thumbRect();
    const ui::Point from{speed.left() + thumb.x + thumb.width / 2, speed.top() + thumb.y + thumb.height / 2};
    widgetdriver::press(p, from);
    widgetdriver::moveTo(p, {from.x - 40, from.y});
    EXPECT_EQ(p.lblRptSpdVal.caption(), std::to_string(1000 - speed.Value()));
    // The file still holds 1000 - 800 = 200 from the call before the drag; only the release below
    // stores the new interval.
    EXPECT_EQ(t.ini("remote", "speed"), "200");
    widgetdriver::release(p, {from.x - 40, from.y});
    EXPECT_EQ(t.ini("remote", "speed"), std::to_string(1000 - speed.Value()));
}

TEST(RemotePage, StartAndStopEachReceiver) {
    struct Case {
        const char* type;
        bool portAdded;
        bool starts;
    };
    // IRMAN comes twice, with and without its serial port, and the second is the start that fails.
    // X10 and USBUIRT start with no port added.
    for (const Case c : {Case{"IRMAN", true, true}, Case{"X10", false, true}, Case{"USBUIRT", false, true},
                         Case{"IRMAN", false, false}}) {
        SCOPED_TRACE(std::string(c.type) + (c.portAdded ? " with port" : ""));
        PageRig t;
        if (c.portAdded) {
            t.rig.f.machine.ports.addPort(remotetest::kPagePort);
        }
        t.load("false", c.type);
        // Emptied so that a failed start can be checked for leaving exactly one line, the error.
        t.page.lstbxIRoutput.Clear();
        widgetdriver::tap(t.page.btnEnableIR);
        const std::string type = c.type;
        // Checked before the cases part: pressing start locks the timing controls even when the
        // receiver then fails to start.
        EXPECT_FALSE(t.page.slRepeatDelay.enabled());
        EXPECT_FALSE(t.page.lblRptSpdVal.enabled());
        EXPECT_EQ(core::settings().RemoteStatus, c.starts);
        EXPECT_EQ(t.ini("remote", "status"), c.starts ? "true" : "false");
        EXPECT_EQ(t.page.btnEnableIR.enabled(), !c.starts);
        EXPECT_EQ(t.page.btnDisableIR.enabled(), c.starts);
        EXPECT_EQ(t.page.comboIRtype.enabled(), !c.starts);
        if (!c.starts) {
            EXPECT_EQ(t.lines(), Texts{"Error Starting " + type});
            continue;
        }
        EXPECT_EQ(t.lines().back(), type + " enabled");
        EXPECT_TRUE(t.rig.fields.HasStartedIR);

        widgetdriver::tap(t.page.btnDisableIR);
        EXPECT_EQ(t.lines().back(), type + " disabled");
        EXPECT_EQ(t.ini("remote", "status"), "false");
        EXPECT_FALSE(core::settings().RemoteStatus);
        EXPECT_FALSE(t.rig.fields.HasStartedIR);
        // All three kinds of connection are checked after each stop, whichever type was running:
        // the serial port, the CPRemote object and the USBUIRT handle.
        EXPECT_FALSE(t.rig.MSComm1.PortOpen());
        EXPECT_EQ(t.rig.fields.CPRemote, nullptr);
        EXPECT_EQ(t.rig.fields.hUSBUIRT, 0);
        EXPECT_TRUE(t.page.slRepeatDelay.enabled());
        EXPECT_TRUE(t.page.btnEnableIR.enabled());
        EXPECT_FALSE(t.page.btnDisableIR.enabled());
        if (type == "USBUIRT") {
            // The list must match as a whole, so handle 1 has to be closed once and no other
            // handle with it.
            EXPECT_EQ(t.driver->calls().closed, std::vector<irdev::UirtHandle>{1});
        }
    }
}

TEST(RemotePage, RelearnStopsBlanksTheLearntTimingAndTheExitKeepsTheBlank) {
    PageRig t;
    // 40 in the file and 0.04 in the field are the same learnt timing, in milliseconds and in
    // seconds. Re-learn has to clear both, or the old number could be written back.
    t.setIni("remote", "Learn", "40");
    t.rig.fields.IRLearn = 0.04;
    t.load("false", "IRMAN");
    widgetdriver::tap(t.page.btnEnableIR);  // no port: the start fails
    ASSERT_FALSE(t.page.slRepeatSpeed.enabled());
    widgetdriver::tap(t.page.bFixRepeat);
    EXPECT_EQ(t.lines().back(), "IRMAN disabled");
    EXPECT_TRUE(t.page.slRepeatSpeed.enabled());
    // The stored value is a single blank, not an empty string, which is why the file's text is
    // searched instead of reading the key.
    EXPECT_NE(settingsText().find("Learn= \r\n"), std::string::npos) << settingsText();
    EXPECT_EQ(t.rig.fields.IRLearn, 0) << "what the start-up form would write back at its unload";
}

TEST(RemotePageLearning, EachButtonAsksForACodeUnderItsWord) {
    PageRig t;
    t.load("false", "IRMAN");
    for (size_t i = 0; i < t.page.learn.size(); ++i) {
        const remote::LearnButton& b = remote::learnButtons()[i];
        SCOPED_TRACE(b.name);
        EXPECT_EQ(t.page.learn[i]->caption(), b.caption);
        // No code arrives in this test to end the learning, so the flag is cleared by hand;
        // otherwise it would still be set from the round before and prove nothing about this tap.
        t.page.programmingkeys = false;
        widgetdriver::tap(*t.page.learn[i]);
        EXPECT_TRUE(t.page.programmingkeys);
        EXPECT_EQ(t.page.programmingkeyskey, b.word);
        EXPECT_EQ(t.lines().back(), "Press a button on your remote to program this feature.");
        // Each tap adds one prompt to a list that starts empty, so after tap i the selected line
        // is line i.
        EXPECT_EQ(t.page.lstbxIRoutput.ListIndex(), static_cast<int>(i));
    }
    EXPECT_FALSE(std::filesystem::exists(core::appFile("keys.ini"))) << "nothing stored without a code";
}

TEST(RemotePageLearning, ACodeFromTheRemoteIsStoredAndReadBackUnderTheLoadersName) {
    PageRig t;
    t.rig.f.machine.ports.addPort(remotetest::kPagePort);
    t.setIni("remote", "learn", "40");
    t.load("false", "IRMAN");
    widgetdriver::tap(t.page.btnEnableIR);
    ASSERT_TRUE(core::settings().RemoteStatus);
    // Pairs a button's name with the settings member that LoadRemoteKeys fills for it, so the loop
    // can check them all through one pointer to member.
    const std::pair<const char*, std::string core::Settings::*> learnt[] = {
        {"btnIRplay", &core::Settings::irPlay},   {"btnIRpause", &core::Settings::irPause},
        {"btnIRvdown", &core::Settings::irVdown}, {"btnIRsearch", &core::Settings::IRSearch},
        {"btnIRpower", &core::Settings::irPOWER},
    };
    std::string frame = kFrame;
    for (const auto& [name, variable] : learnt) {
        SCOPED_TRACE(name);
        size_t i = 0;
        // Finds the button's position, which is the same in learnButtons() and page.learn. The
        // name must be in the table, since only a match ends the search.
        while (std::string(remote::learnButtons()[i].name) != name) {
            ++i;
        }
        widgetdriver::tap(*t.page.learn[i]);
        // Gives every button a code of its own: the first byte goes from 2 to 6, so the codes run
        // from 223456 to 623456 and one left from an earlier round cannot pass.
        frame[0] = static_cast<char>(frame[0] + 1);
        const std::string code = std::to_string(frame[0]) + "23456";
        // Two seconds is well beyond the delay of 0.7 s and the interval of 0.171 s, so the press
        // stands apart from the one before.
        t.rig.f.loop.advance(2s);
        t.press(frame);
        const std::string word = remote::learnButtons()[i].word;
        const Texts all = t.lines();
        // The list grows with each round, so just its last two lines are compared: the code as
        // received, then the message that it was stored.
        const Texts tail(all.end() - 2, all.end());
        EXPECT_EQ(tail, (Texts{code, word + " has been programmed to keycode " + code}));
        EXPECT_FALSE(t.page.programmingkeys);
        EXPECT_EQ(t.ini("remote_keys", word, "keys.ini"), code);
        // Reading the file back catches a word that the page writes but the loader looks for under
        // another name.
        core::LoadRemoteKeys();
        EXPECT_EQ(core::settings().*variable, code);
    }

    // The power code (the last learnt) is only listed while the page is in
    // front, after what Clear List leaves.
    widgetdriver::tap(t.page.ClearListButton);
    EXPECT_EQ(t.lines(), Texts{"List Cleared"});
    EXPECT_EQ(t.page.lstbxIRoutput.ListIndex(), -1);
    t.rig.host.log.clear();
    t.rig.f.loop.advance(2s);
    // The frame is still the one from the last round, so it carries the power button's code. With
    // learning over, it is listed and not stored.
    t.press(frame);
    EXPECT_EQ(t.lines(), (Texts{"List Cleared", core::settings().irPOWER}));
    EXPECT_EQ(t.page.lstbxIRoutput.ListIndex(), 1);
    EXPECT_TRUE(t.rig.host.log.empty()) << "no power action";
}

TEST(RemotePageLearning, ResetDeletesKeysIniAndNothingElse) {
    PageRig t;
    t.load("false", "IRMAN");
    // The file and the loaded setting get the same code by hand, so the checks can tell deleting
    // the one from clearing the other.
    core::WriteINI(core::appFile("keys.ini"), "remote_keys", "PLAY", "99");
    core::settings().irPlay = "99";
    const Texts before = t.lines();
    for (int round = 0; round < 2; ++round) {  // the second finds no file
        widgetdriver::tap(t.page.btnIRresetIRbtns);
        EXPECT_FALSE(std::filesystem::exists(core::appFile("keys.ini")));
        EXPECT_TRUE(std::filesystem::exists(core::settingsFile()));
        EXPECT_EQ(core::settings().irPlay, "99") << "the loaded codes stay until the maps are read again";
        EXPECT_EQ(t.lines(), before);
    }
}

}  // namespace
