/*
 * Checks the FM and XM settings page against a fake receiver control, by comparing its widgets
 * with the settings variables and the keys in the settings file. A test sets variables and keys
 * first, because the page reads them while it loads, and then taps boxes or picks list items. Some
 * choices are stored at once and others on unload, and the tests pin down which. Calls recorded by
 * FakeXM show the order in which the control is loaded, powered down and unloaded. The last test
 * measures the layout instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FmxmPageRig.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/common/PageScroll.h"

namespace {

using fmxmtest::FakeXM;
using FmxmPage = ::testing::Test;
namespace wd = widgetdriver;

// Loading fills the widgets from variables and keys, yet must not store what it merely displays.
// The audio inputs are the exception: a nonzero input is written back to its key.
TEST(FmxmPage, LoadShowsTheStoredValuesAndWritesOnlyTheAudioInputs) {
    struct Case {
        const char* what;
        int16_t dlinkInput, xmInput;
        float step;
        const char* interval;  // stored keys; "" missing
        const char* timeout;
        const char *dlinkShown, *xmShown, *stepShown, *intervalShown, *timeoutShown;
    };
    // Inputs 1, 2 and 3 show as Line In, CD Line In and Mic, while 0 selects nothing. A missing or
    // non-numeric interval or timeout falls back to 140 ms and 4 s. A number with no matching
    // item, such as 70 or 4500, selects nothing, so the box keeps its text "Combo1".
    const Case cases[] = {
        {"nothing stored", 0, 0, 0.0f, "", "", "", "", ".1", "140 ms", "4 s"},
        {"matching items", 2, 3, 0.2f, "60", "4000", "CD Line In", "Mic", ".2", "60 ms", "4 s"},
        {"values without an item", 1, 0, 0.1f, "70", "4500", "Line In", "", ".1", "Combo1", "Combo1"},
        {"the extremes", 3, 1, 0.2f, "300", "15000", "Mic", "Line In", ".2", "300 ms", "15 s"},
        {"not numbers", 0, 2, 0.0f, "fast", "soon", "", "CD Line In", ".1", "140 ms", "4 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fmxmtest::PageRig r;
        r.s.DlinkAudioInput = c.dlinkInput;
        r.s.XMAudioInput = c.xmInput;
        r.s.frequencyincr = c.step;
        r.s.XMEnabled = r.s.DlinkEnabled = false;
        r.s.XMDataLogging = r.s.hideXMChanNo = true;
        // The key is left out altogether for an empty string, so the first case covers a file
        // without it.
        if (*c.interval) {
            r.setIni("xmpcr_tuner", "commandInterval", c.interval);
        }
        if (*c.timeout) {
            r.setIni("xmpcr_tuner", "timeout", c.timeout);
        }
        r.load();
        EXPECT_EQ(r.s.CurrentForm, "settingsFMXM");
        EXPECT_TRUE(r.page.formIsLoaded());
        EXPECT_EQ(r.page.cboDLinkInput.Text(), c.dlinkShown);
        EXPECT_EQ(r.page.cboXMInput.Text(), c.xmShown);
        EXPECT_EQ(r.page.cmbFreqIncr.Text(), c.stepShown);
        EXPECT_EQ(r.page.cboCmdInterval.Text(), c.intervalShown);
        EXPECT_EQ(r.page.cboTimeout.Text(), c.timeoutShown);
        EXPECT_EQ(r.page.ckXMDataLogging.Value(), 1);
        EXPECT_EQ(r.page.ckHideChanNo.Value(), 1);
        // Loading writes the chosen audio inputs back, and nothing else.
        EXPECT_EQ(r.ini("dlink_tuner", "audio_input"), c.dlinkInput ? std::to_string(c.dlinkInput) : "");
        EXPECT_EQ(r.ini("xmpcr_tuner", "audio_input"), c.xmInput ? std::to_string(c.xmInput) : "");
        // The fallback is for display only: with "fast" stored the box shows 140 ms, but the file
        // still says "fast".
        EXPECT_EQ(r.ini("xmpcr_tuner", "commandInterval"), c.interval);
        EXPECT_EQ(r.ini("xmpcr_tuner", "timeout"), c.timeout);
        // The load ticked this box from its variable, and the missing key shows that ticking it in
        // code did not store it as a tap would.
        EXPECT_EQ(r.ini("xmpcr_tuner", "XMDataLogging"), "");
        EXPECT_EQ(r.ini("xmpcr_tuner", "hideXMChanNo"), "");
        // With XM off the load must not create or load the receiver control, so nothing is
        // recorded.
        EXPECT_TRUE(r.calls.empty());
    }
}

TEST(FmxmPage, LoadShowsTheReceiverAndTheMainMenuChoice) {
    struct Case {
        const char* what;
        bool fm, xm, running;
        const char* firstRadio;
        const char *status, *id, *port;
        bool menuFrame, timingUsable, xmChosen;
    };
    // The main menu frame needs both radios on, and the timing lists are usable only while XM is
    // off. A first radio of "0" or an empty value chooses FM; "1" and "-1" both choose XM.
    const Case cases[] = {
        {"both off", false, false, false, "1", "XM Status", "Receiver ID:", "XM Com Port:", false, true,
         true},
        {"XM on, receiver running", false, true, true, "0", "Found XMPCR", "Receiver ID: XMSIM001",
         "XM Com Port: 5", false, false, false},
        {"XM on, receiver off", true, true, false, "", "XMPCR Disabled", "Receiver ID:", "XM Com Port:", true,
         false, false},
        {"FM only", true, false, false, "-1", "XM Status", "Receiver ID:", "XM Com Port:", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fmxmtest::PageRig r;
        r.s.DlinkEnabled = c.fm;
        r.s.XMEnabled = c.xm;
        r.setIni("main", "FirstRadioType", c.firstRadio);
        // The control must exist with its state set before the page loads. In the case with the
        // receiver off it still has an ID and port 5, but powerOn is false, so the page shows
        // neither.
        if (c.xm) {
            auto* xm = static_cast<shell::XMControlForm*>(r.forms.create(core::form::kXMControl));
            xm->powerOn = c.running;
            xm->xmID = "XMSIM001";
            xm->xmComPort = 5;
        }
        r.load();
        EXPECT_EQ(r.page.ckFM_Enabled.Value(), c.fm ? 1 : 0);
        EXPECT_EQ(r.page.ckXM_Enabled.Value(), c.xm ? 1 : 0);
        EXPECT_EQ(r.page.lbXMStatus.caption(), c.status);
        EXPECT_EQ(r.page.lblXMID.caption(), c.id);
        EXPECT_EQ(r.page.lbXMPort.caption(), c.port);
        EXPECT_EQ(r.page.frmMainMenuBtn.visible(), c.menuFrame);
        EXPECT_EQ(r.page.cboCmdInterval.enabled(), c.timingUsable);
        EXPECT_EQ(r.page.cboTimeout.enabled(), c.timingUsable);
        EXPECT_EQ(r.page.opXM.Value(), c.xmChosen);
        EXPECT_EQ(r.page.opFM.Value(), !c.xmChosen);
        // Ticking the enabled boxes during the load must not write their keys.
        EXPECT_EQ(r.ini("xmpcr_tuner", "enabled"), "");
        EXPECT_EQ(r.ini("dlink_tuner", "enabled"), "");
    }
}

TEST(FmxmPage, CheckBoxesWriteAtOnce) {
    struct Case {
        const char* what;
        // Pointers to members let one loop body cover three boxes. The XM box is left out because
        // it also starts and stops the control, which has its own tests below.
        ui::CheckBox radio::settingsFMXM::*box;
        const char *section, *key;
        bool core::Settings::*variable;
    };
    const Case cases[] = {
        {"FM tuner", &radio::settingsFMXM::ckFM_Enabled, "dlink_tuner", "enabled",
         &core::Settings::DlinkEnabled},
        {"channel numbers", &radio::settingsFMXM::ckHideChanNo, "xmpcr_tuner", "hideXMChanNo",
         &core::Settings::hideXMChanNo},
        {"XM logging", &radio::settingsFMXM::ckXMDataLogging, "xmpcr_tuner", "XMDataLogging",
         &core::Settings::XMDataLogging},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fmxmtest::PageRig r;
        // Starting from false makes the first tap a switch-on, so the expected order is "true" and
        // then "false".
        r.s.DlinkEnabled = r.s.hideXMChanNo = r.s.XMDataLogging = false;
        r.load();
        ui::CheckBox& box = r.page.*c.box;
        wd::tap(box);
        EXPECT_EQ(r.ini(c.section, c.key), "true");
        EXPECT_TRUE(r.s.*c.variable);
        wd::tap(box);
        EXPECT_EQ(r.ini(c.section, c.key), "false");
        EXPECT_FALSE(r.s.*c.variable);
    }
}

TEST(FmxmPage, ListChoicesWriteTheirKeys) {
    fmxmtest::PageRig r;
    r.s.XMEnabled = false;
    r.load();
    // The stored value is not the list index: item 2 is written as 60 and item 14 as 15000, both
    // in milliseconds. The audio lists store the index plus one, so item 2 becomes input 3 and
    // item 1 becomes input 2.
    r.page.cboCmdInterval.setListIndex(2);
    r.page.cboTimeout.setListIndex(14);
    r.page.cboDLinkInput.setListIndex(2);
    r.page.cboXMInput.setListIndex(1);
    EXPECT_EQ(r.ini("xmpcr_tuner", "commandInterval"), "60");
    EXPECT_EQ(r.ini("xmpcr_tuner", "timeout"), "15000");
    EXPECT_EQ(r.ini("dlink_tuner", "audio_input"), "3");
    EXPECT_EQ(r.s.DlinkAudioInput, 3);
    EXPECT_EQ(r.ini("xmpcr_tuner", "audio_input"), "2");
    EXPECT_EQ(r.s.XMAudioInput, 2);
}

TEST(FmxmPage, TheFmBoxResetsTheMainMenuChoiceAndTheUnloadStoresIt) {
    fmxmtest::PageRig r;
    // Both radios are on because the frame with the FM and XM choice is visible only then.
    r.s.DlinkEnabled = r.s.XMEnabled = true;
    r.s.FirstRadioType = 0;
    r.s.frequencyincr = 0.2f;
    r.forms.create(core::form::kXMControl);
    r.load();
    ASSERT_TRUE(r.page.frmMainMenuBtn.visible());
    wd::tap(r.page.opXM);
    ASSERT_TRUE(r.page.opXM.Value());
    // Switching FM off hides the frame, and switching it on again brings the frame back with FM
    // chosen, although XM was picked just before.
    wd::tap(r.page.ckFM_Enabled);
    EXPECT_FALSE(r.page.frmMainMenuBtn.visible());
    wd::tap(r.page.ckFM_Enabled);
    EXPECT_TRUE(r.page.frmMainMenuBtn.visible());
    EXPECT_TRUE(r.page.opFM.Value());
    r.page.cmbFreqIncr.setListIndex(0);
    // Unlike the other lists, the frequency step is not written when it is chosen; the key stays
    // empty until the unload.
    EXPECT_EQ(r.ini("dlink_tuner", "frequencyincr"), "");
    r.unload();
    // XM had been tapped, so "0" shows that the unload stores the choice as it stands after the
    // reset.
    EXPECT_EQ(r.ini("main", "FirstRadioType"), "0");
    EXPECT_EQ(r.ini("dlink_tuner", "frequencyincr"), ".1");
    EXPECT_EQ(r.s.frequencyincr, 0.1f);
    EXPECT_EQ(r.s.FirstRadioType, 0);
}

TEST(FmxmPage, ReloadedPageStartsAfreshAndWritesTheInputAgain) {
    fmxmtest::PageRig r;
    r.s.DlinkAudioInput = 2;
    r.s.XMEnabled = false;
    r.load();
    wd::tap(r.page.ckHideChanNo);
    r.unload();
    // Blanking the key makes the second load the only possible source of the "2" checked below.
    core::WriteINI(core::settingsFile(), "dlink_tuner", "audio_input", "");
    // The tap had set this variable to true. Changing it while the page is unloaded shows that the
    // reload reads the variable again instead of keeping the old tick.
    r.s.hideXMChanNo = false;
    r.load();
    EXPECT_EQ(r.ini("dlink_tuner", "audio_input"), "2");
    EXPECT_EQ(r.page.ckHideChanNo.Value(), 0);
}

TEST(FmxmPage, UncheckingXmStopsTheReceiverAndFreesTheTiming) {
    fmxmtest::PageRig r;
    r.s.XMEnabled = r.s.DlinkEnabled = true;
    r.setIni("xmpcr_tuner", "port", "5");
    // The running control is created before the load, so the page opens with XM on and the tap
    // below is a switch-off.
    auto* xm = static_cast<shell::XMControlForm*>(r.forms.create(core::form::kXMControl));
    xm->powerOn = true;
    r.load();
    // The debug text and the meter get values here so that their later reset to empty and 0 can be
    // seen.
    r.page.setDebug("XM PowerOn response returned");
    r.page.setSignalMeter(80);
    // Drops whatever was recorded during the setup, leaving just the calls caused by the tap.
    r.calls.clear();
    wd::tap(r.page.ckXM_Enabled);
    // The receiver has to be powered down before its control is unloaded, as the unload takes away
    // the object that can do it.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"PowerDown", "unload"}));
    EXPECT_EQ(r.xm(), nullptr);
    EXPECT_FALSE(r.s.XMEnabled);
    EXPECT_EQ(r.ini("xmpcr_tuner", "enabled"), "false");
    EXPECT_EQ(r.ini("xmpcr_tuner", "port"), "");
    EXPECT_EQ(r.page.lbXMStatus.caption(), "XMPCR Disabled");
    // This is the prefix followed by an empty value, hence the space at the end; a page that loads
    // with XM off shows "Receiver ID:" without it.
    EXPECT_EQ(r.page.lblXMID.caption(), "Receiver ID: ");
    EXPECT_EQ(r.page.lbXMPort.caption(), "XM Com Port: ");
    EXPECT_EQ(r.page.lbDebug.caption(), "");
    EXPECT_EQ(r.page.pbXMSignal.Value(), 0);
    EXPECT_FALSE(r.page.frmMainMenuBtn.visible());
    EXPECT_TRUE(r.page.cboCmdInterval.enabled());
    EXPECT_TRUE(r.page.cboTimeout.enabled());

    // Checked again: the control is made afresh and loaded.
    r.calls.clear();
    wd::tap(r.page.ckXM_Enabled);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"load", "load returned"}));
    EXPECT_TRUE(r.s.XMEnabled);
    EXPECT_EQ(r.ini("xmpcr_tuner", "enabled"), "true");
    // FM stayed on throughout, so switching XM back on is enough to show the frame again.
    EXPECT_TRUE(r.page.frmMainMenuBtn.visible());
    EXPECT_FALSE(r.page.cboCmdInterval.enabled());
    EXPECT_FALSE(r.page.cboTimeout.enabled());
}

TEST(FmxmPage, AFailedSearchSwitchesXmOffOnceItHasReturned) {
    fmxmtest::PageRig r;
    r.s.XMEnabled = false;
    r.s.DlinkEnabled = true;
    r.load();
    // This must come after the rig is built, since the PageRig constructor sets the static flag
    // back to false. That same reset keeps the failure from reaching the next test.
    FakeXM::failSearch = true;
    wd::tap(r.page.ckXM_Enabled);
    // The fake clears the box while its own load is still on the stack, so the page puts the
    // switch-off aside until the loop's next turn.
    r.turn();
    // "load returned" has to come before "PowerDown". Tearing the control down too early would
    // record "PowerDown during load" or "unload during load" instead.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"load", "load returned", "PowerDown", "unload"}));
    EXPECT_EQ(r.page.ckXM_Enabled.Value(), 0);
    EXPECT_FALSE(r.s.XMEnabled);
    EXPECT_EQ(r.ini("xmpcr_tuner", "enabled"), "false");
    EXPECT_EQ(r.page.lbXMStatus.caption(), "XMPCR Disabled");
    EXPECT_FALSE(r.page.frmMainMenuBtn.visible());
    EXPECT_TRUE(r.page.cboCmdInterval.enabled());
    EXPECT_TRUE(r.page.cboTimeout.enabled());
    EXPECT_EQ(r.xm(), nullptr);
}

TEST(FmxmPage, PresetsAreListedAndClearedAndTheirFailuresLogged) {
    struct Case {
        const char* what;
        const char* file;  // nullptr: none; "<dir>": a folder that is neither readable nor removable
        std::vector<std::string> listed;
        bool goneAfterClear;
        bool logged;
    };
    // Clearing when there is no file counts as success and logs nothing. "94.9:" shows that a line
    // with an empty name is still listed, and "99.7:Jazz" that the last line needs no line break.
    const Case cases[] = {
        {"none", nullptr, {}, true, false},
        {"three lines",
         "88.5:KQED\r\n101.1:Rock\r\n94.9:\r\n",
         {"88.5:KQED", "101.1:Rock", "94.9:"},
         true,
         false},
        {"no closing break", "99.7:Jazz", {"99.7:Jazz"}, true, false},
        {"unusable", "<dir>", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fmxmtest::PageRig r;
        const std::string file = core::appFile("presets.lst");
        if (c.file != nullptr && std::string(c.file) == "<dir>") {
            // The subfolder keeps the directory from being empty, so a plain remove fails on it,
            // just as reading it as a file does.
            std::filesystem::create_directories(file + "/inside");
        } else if (c.file != nullptr) {
            r.menu.folder.write("presets.lst", c.file);
        }
        r.load();
        // The list is copied before the button is tapped, because clearing empties it.
        std::vector<std::string> listed;
        for (int i = 0; i < r.page.lstFMPresets.ListCount(); ++i) {
            listed.push_back(r.page.lstFMPresets.List(i));
        }
        EXPECT_EQ(listed, c.listed);
        wd::tap(r.page.btnClearFMPresets);
        EXPECT_EQ(std::filesystem::exists(file), !c.goneAfterClear);
        EXPECT_EQ(r.page.lstFMPresets.ListCount(), 0);
        // The log file may not exist when nothing has failed, and then counts as empty text.
        const std::string log =
            std::filesystem::exists(core::appFile("debug.log")) ? r.menu.folder.read("debug.log") : "";
        // The unusable case must leave two entries, one from reading during the load and one from
        // the failed clear.
        EXPECT_EQ(log.find("An error occured in settingsFMXM.Form_Load") != std::string::npos, c.logged);
        EXPECT_EQ(log.find("An error occured in settingsFMXM.btnClearFMPresets_Click") != std::string::npos,
                  c.logged);
    }
}

TEST(FmxmPage, ControlsAreTouchSizedAndApartWhatShowsInsideThePage) {
    for (ui::Size size : {ui::Size{796, 296}, ui::Size{1276, 464}}) {
        SCOPED_TRACE(size.width);
        fmxmtest::PageRig r;
        // With both radios on the main menu frame is visible too, so its controls are measured
        // with the rest.
        r.s.XMEnabled = r.s.DlinkEnabled = true;
        r.forms.create(core::form::kXMControl);
        r.page.Load();
        r.page.embedIn(r.host, {0, 0, size.width, size.height});
        std::vector<const ui::Control*> leaves;
        // Frames and the scrolling pane are left out because they lie around or under other
        // controls and would count as overlaps.
        for (const ui::Control* c : r.page.controls()) {
            if (dynamic_cast<const ui::Frame*>(c) == nullptr &&
                dynamic_cast<const settingsui::PageScroll*>(c) == nullptr && c->visible()) {
                leaves.push_back(c);
            }
        }
        for (size_t i = 0; i < leaves.size(); ++i) {
            const ui::Rect a = leaves[i]->rect();
            // What lies out of view on the scrolling pane is not shown.
            EXPECT_EQ(leaves[i]->shown(), a.y >= 0 && a.bottom() <= size.height) << i;
            EXPECT_TRUE(a.x >= 0 && a.right() <= size.width) << i;
            // Labels may be lower than a row, since only the other controls have to be big enough
            // to touch.
            if (dynamic_cast<const ui::Label*>(leaves[i]) == nullptr) {
                EXPECT_GE(a.height, ui::look::rowHeight()) << i;
            }
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (size_t j = i + 1; j < leaves.size(); ++j) {
                const ui::Rect b = leaves[j]->rect();
                // Two rectangles are apart when one ends at or before the start of the other in
                // either direction. Sharing an edge is allowed: a right edge at 200 passes beside
                // a left edge at 200.
                EXPECT_TRUE(a.right() <= b.x || b.right() <= a.x || a.bottom() <= b.y || b.bottom() <= a.y)
                    << i << " and " << j;
            }
        }
    }
}

}  // namespace
