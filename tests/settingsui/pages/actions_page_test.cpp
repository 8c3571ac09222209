/*
 * Drives the actions settings page by taps, drags and direct value changes, then compares what the
 * controls show, what the settings object holds and what settings.ini contains. The fixture seeds
 * the port names and a few settings, and a test adds its own before load(), because the page takes
 * its starting state from them. Some options reach the file at the change and others only at
 * unload(), so the place of an ini() check before or after unload() is part of what is tested. The
 * look test at the end builds its own page and host form to measure texts at two screen sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "PageFixture.h"
#include "core/comenum.h"
#include "platform/ui/Label.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/actions/settingsActions.h"
#include "support/WidgetDriver.h"

namespace {

using settingsui::settingsActions;

// The index in the port list is the port number, hence 17 slots for numbers up to 16. Only 3 and
// 12 get a name here, and empty names are expected to stay out of the page's list.
struct ActionsPage : testsupport::PageTest<settingsActions> {
    ActionsPage() {
        // ComPortNames() hands out a list that outlives the fixture, so it is copied here and put
        // back in the destructor; otherwise these two ports would leak into later tests.
        saved = core::ComPortNames();
        core::ComPortNames().assign(17, "");
        core::ComPortNames()[3] = "Communications Port";
        core::ComPortNames()[12] = "USB Serial Port";
        s.TSRepeatVal = 4;
        s.safevol_value = 36;
        s.mutespeed = 50;
        s.SearchesToSave = runtime::Variant(int16_t{5});
    }
    ~ActionsPage() override { core::ComPortNames() = saved; }

    std::vector<std::string> saved;
};

TEST_F(ActionsPage, SafeVolumeStaysEvenAndFollowsItsBox) {
    s.safevolume = true;
    load();
    EXPECT_TRUE(page.sldSafeVol.enabled());
    EXPECT_EQ(page.lblSafeVolVal.caption(), "36%");
    // An odd value drops to the even one below: 37 becomes 36 and 51 becomes 50. Label, file and
    // variable must all get the corrected value, not the one asked for.
    page.sldSafeVol.setValue(37);
    EXPECT_EQ(page.sldSafeVol.Value(), 36);
    EXPECT_EQ(page.lblSafeVolVal.caption(), "36%");
    EXPECT_EQ(ini("main", "safevol_value"), "36");
    page.sldSafeVol.setValue(51);
    EXPECT_EQ(ini("main", "safevol_value"), "50");
    EXPECT_EQ(s.safevol_value, 50);

    // The box starts ticked, so this tap unticks it, and the slider must be disabled together with
    // its three labels.
    widgetdriver::tap(page.cbSafeVol);
    EXPECT_EQ(ini("main", "safevolume"), "false");
    EXPECT_FALSE(s.safevolume);
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{
             &page.sldSafeVol, &page.lblSafeVolMin, &page.lblSafeVolMax, &page.lblSafeVolVal}) {
        EXPECT_FALSE(c->enabled());
    }
}

TEST_F(ActionsPage, DraggedSafeVolumeIsKeptEven) {
    s.safevolume = true;
    load();
    // The offsets add up, because each drag starts where the last one left the thumb: 3 + 7 + 12 +
    // 19 - 9 - 4 is 28 pixels to the right in all.
    for (int dx : {3, 7, 12, 19, -9, -4}) {
        SCOPED_TRACE(dx);
        const ui::Rect thumb = page.sldSafeVol.thumbRect();
        // thumbRect() is relative to the slider while drag() takes page coordinates, so the
        // slider's own position is added to reach the middle of the thumb.
        const ui::Point from{page.sldSafeVol.left() + thumb.x + thumb.width / 2,
                             page.sldSafeVol.top() + thumb.y + thumb.height / 2};
        widgetdriver::drag(page, from, {from.x + dx, from.y});
        const int value = page.sldSafeVol.Value();
        EXPECT_EQ(value % 2, 0);
        EXPECT_EQ(ini("main", "safevol_value"), std::to_string(value));
        EXPECT_EQ(page.lblSafeVolVal.caption(), std::to_string(value) + "%");
    }
    // Guards against drags that miss the thumb: the value would then stay at the even 36 and pass
    // the checks in the loop.
    EXPECT_NE(page.sldSafeVol.Value(), 36);
}

TEST_F(ActionsPage, PortListOffersPresentPortsAndStoresTheChosenNumber) {
    s.accSensePort = 0;
    load();
    ASSERT_EQ(page.cboAccSense.ListCount(), 3);
    EXPECT_EQ(page.cboAccSense.List(1), "COM3 (Communications Port)");
    EXPECT_EQ(page.cboAccSense.List(2), "COM12 (USB Serial Port)");
    EXPECT_EQ(page.cboAccSense.ListIndex(), 0);
    // Starting from index 0, the order 2, 1, 0 makes each step a real change of selection. What is
    // stored is the port number and not the index, so index 2 gives "12".
    const std::pair<int, const char*> choices[] = {{2, "12"}, {1, "3"}, {0, "0"}};
    for (const auto& [index, stored] : choices) {
        page.cboAccSense.setListIndex(index);
        EXPECT_EQ(ini("AccControl", "accSensePort"), stored);
    }
}

// The number after COM counts, with or without a description behind it, and an entry without COM
// gives 0 even with blanks around it.
TEST_F(ActionsPage, PortNumberIsTakenFromTheEntry) {
    const std::pair<const char*, int> cases[] = {
        {"COM3 (Communications Port)", 3}, {"COM12 (USB Serial)", 12}, {" Disabled ", 0}, {"COM7", 7}};
    for (const auto& [entry, port] : cases) {
        EXPECT_EQ(settingsui::PortOfEntry(entry), port) << entry;
    }
}

// Port 5 has no name in the fixture and 450 seconds is not among the offered delays, so both lists
// select nothing. ini() gives an empty string here because loading must not write a key for a
// value it could not show.
TEST_F(ActionsPage, StoredValuesWithoutAnEntrySelectNothingAndWriteNothing) {
    s.accSensePort = 5;
    s.accOffDelay = 450;
    load();
    EXPECT_EQ(page.cboAccSense.ListIndex(), -1);
    EXPECT_EQ(page.cboShutdownDelay.ListIndex(), -1);
    EXPECT_EQ(ini("AccControl", "accSensePort"), "");
    EXPECT_EQ(ini("AccControl", "accOffDelay"), "");
    page.cboShutdownDelay.setListIndex(3);
    EXPECT_EQ(page.cboShutdownDelay.Text(), "90 Sec");
    EXPECT_EQ(ini("AccControl", "accOffDelay"), "90");
}

// The texts change unit but the file keeps seconds: 45 Min is 45 * 60 = 2700 and 2 Hour is 7200.
// The file is read before unload(), so loading a delay that has an entry already writes it.
TEST_F(ActionsPage, ShutdownDelaySelectedBySeconds) {
    const std::pair<int, const char*> cases[] = {
        {0, "Disabled"}, {150, "150 Sec"}, {2700, "45 Min"}, {7200, "2 Hour"}};
    for (const auto& [seconds, text] : cases) {
        s.accOffDelay = seconds;
        load();
        EXPECT_EQ(page.cboShutdownDelay.Text(), text);
        EXPECT_EQ(ini("AccControl", "accOffDelay"), std::to_string(seconds));
        unload();
    }
}

TEST_F(ActionsPage, CleanMenuWarnsOnlyWhenTheDriverTicksIt) {
    // Only the file is set, not the variable, so the check after load() shows that the page reads
    // this option from settings.ini itself.
    setIni("main", "CleanMenu", "True");
    load();
    EXPECT_TRUE(s.CleanMenu);
    EXPECT_EQ(page.chkCleanMenu.Value(), 1);
    EXPECT_TRUE(prompts().empty());
    // The box is ticked after loading, so this tap unticks it silently; the next one ticks it and
    // brings both messages.
    widgetdriver::tap(page.chkCleanMenu);
    EXPECT_TRUE(prompts().empty());
    widgetdriver::tap(page.chkCleanMenu);
    ASSERT_EQ(prompts().size(), 2u);
    const auto& shown = menu.folder.messageBox().shown();
    EXPECT_EQ(shown[0].prompt, "READ THIS NEXT MESSAGEBOX!");
    EXPECT_EQ(shown[0].title, "ATTENTION");
    EXPECT_EQ(shown[0].style & ui::vbCritical, ui::vbCritical);
    // rfind with position 0 can match only at the start, which makes this a test of how the prompt
    // begins.
    EXPECT_EQ(shown[1].prompt.rfind("If you choose to leave this checked", 0), 0u);
    EXPECT_NE(shown[1].prompt.find("main menu.\r\n\r\nIt will appear"), std::string::npos);
    EXPECT_EQ(ini("main", "CleanMenu"), "True");  // stored at unload only
    widgetdriver::tap(page.chkCleanMenu);
    unload();
    EXPECT_EQ(ini("main", "CleanMenu"), "False");
    EXPECT_FALSE(s.CleanMenu);
}

TEST_F(ActionsPage, StandbyAdviceAtEveryReleaseOverItsOption) {
    load();
    widgetdriver::tap(page.Option3);
    EXPECT_EQ(s.ShutDownMode, 2);
    // The option is already chosen, yet releasing over it again must show the advice a second
    // time.
    widgetdriver::tap(page.Option3);
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[1],
              "It is recommended that you disable 'Prompt for password on Resume' and 'Force CTRL-ALT-DEL on "
              "Login'\r\nwhen using standby mode.");
    // Changing the value from code involves no release, so the count of prompts stays at two.
    // Option3 is set last so that unload() stores mode 2.
    page.Option2.setValue(true);
    page.Option3.setValue(true);
    EXPECT_EQ(prompts().size(), 2u);
    unload();
    EXPECT_EQ(ini("PowerOptions", "ShutDownMode"), "2");
}

TEST_F(ActionsPage, WheelOptionDecidesWhatIsStored) {
    struct Case {
        int function;
        int increment;
        int shownIndex;  // of the increments list
        const char* writtenFunction;
        const char* writtenIncrement;
    };
    // The list counts from 0 and the increments from 1, so 7 shows at index 6 and 9 at index 8.
    // Increment 0 has no entry and falls back to the first, stored as "1". With function 0 the
    // increment is not written, which the marker "keep" in the file proves by surviving.
    const Case cases[] = {
        {0, 7, 6, "0", "keep"},
        {1, 0, 0, "1", "1"},
        {1, 9, 8, "1", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function * 100 + c.increment);
        s.MouseFunction = c.function;
        s.MouseIncrement = c.increment;
        setIni("main", "MouseIncrement", "keep");
        load();
        EXPECT_EQ(page.cmbMouseIncrement.visible(), c.function == 1);
        EXPECT_EQ(page.lblMouseTick.visible(), c.function == 1);
        EXPECT_EQ(page.cmbMouseIncrement.ListIndex(), c.shownIndex);
        unload();
        EXPECT_EQ(ini("main", "MouseFunction"), c.writtenFunction);
        EXPECT_EQ(ini("main", "MouseIncrement"), c.writtenIncrement);
    }
    load();
    widgetdriver::tap(page.opMouseVol);
    EXPECT_TRUE(page.cmbMouseIncrement.visible());
    widgetdriver::tap(page.opMouseScroll);
    EXPECT_FALSE(page.cmbMouseIncrement.visible());
}

TEST_F(ActionsPage, SlidersAndSearchCountAreStoredAtUnload) {
    load();
    EXPECT_EQ(page.sldTSRepeat.Min(), 2);
    EXPECT_EQ(page.sldTSRepeat.Max(), 10);
    EXPECT_EQ(page.lblMuteSpd.caption(), "50 MS");
    page.sldMuteSpd.setValue(70);
    EXPECT_EQ(s.mutespeed, 70);
    EXPECT_EQ(page.lblMuteSpd.caption(), "70 MS");
    // The variable and the label follow the slider at once, while the file has no such key until
    // unload().
    EXPECT_EQ(ini("main", "mutespeed"), "");
    page.sldTSRepeat.setValue(9);
    EXPECT_EQ(page.cmbSearchSave.Text(), "5");
    // With nothing selected, the search count is stored as 0 rather than left at 5.
    page.cmbSearchSave.setListIndex(-1);
    unload();
    EXPECT_EQ(ini("main", "mutespeed"), "70");
    EXPECT_EQ(ini("main", "TSRepeatVal"), "9");
    EXPECT_EQ(s.TSRepeatVal, 9);
    EXPECT_EQ(ini("main", "SearchesToSave"), "0");
}

TEST_F(ActionsPage, OptionBoxesStoreAtEveryClick) {
    s.DoResume = true;
    load();
    EXPECT_EQ(ini("main", "DoResume"), "true");
    // Boxes are addressed by position; the caption table in the next test shows that 5 is resuming
    // and 2 is sorting by filename.
    ui::CheckBox& resume = *page.optionBoxes[5];
    EXPECT_EQ(resume.Value(), 1);
    widgetdriver::tap(resume);
    EXPECT_EQ(ini("main", "DoResume"), "false");
    EXPECT_FALSE(s.DoResume);
    widgetdriver::tap(*page.optionBoxes[2]);
    EXPECT_EQ(ini("main", "SortByFilename"), "true");
    EXPECT_TRUE(s.SortByFilename);
}

TEST_F(ActionsPage, OptionBoxesShowTheirCaptionsAsTheDriverReadsThem) {
    load();
    const char* shown[] = {"Change Main Volume Only",
                           "Use Independent Audio & Video Volume",
                           "Sort Directory Based Lists by Filename",
                           "Load to Play MP3 Screen on Start",
                           "Use History Browse Mode",
                           "Resume Music from previous time position",
                           "Display InfoBars on Remote / KB Press"};
    ASSERT_EQ(page.optionBoxes.size(), std::size(shown));
    for (size_t i = 0; i < std::size(shown); ++i) {
        EXPECT_EQ(ui::look::shownCaption(page.optionBoxes[i]->caption()), shown[i]);
    }
}

}  // namespace

// The texts broken over lines lie on the scrolling pane, which takes the
// finger: each must show whole in its box. The wheel's increments, hidden
// unless the wheel sets the volume, are shown here.
TEST(ActionsPageLook, WrappedTextsAndTheIncrementsShowWholeAtBothSizes) {
    struct Size {
        ui::Size screen;
        ui::Size area;  // the tab strip's client area there
    };
    for (const Size& c : {Size{{800, 480}, {796, 296}}, Size{{1280, 720}, {1276, 446}}}) {
        SCOPED_TRACE(c.screen.width);
        testsupport::MenuFixture menu{c.screen};
        // Must be set before Load(), since the page decides from it whether the increments list is
        // visible.
        core::settings().MouseFunction = 1;
        settingsActions page;
        ui::Form host("layoutHost");
        host.move({0, 0, c.screen.width, c.screen.height});
        page.Load();
        page.embedIn(host, {0, 60, c.area.width, c.area.height});
        EXPECT_TRUE(page.cmbMouseIncrement.visible());
        EXPECT_TRUE(page.cmbMouseIncrement.textFits());
        for (const ui::Control* control : page.controls()) {
            const auto* l = dynamic_cast<const ui::Label*>(control);
            if (l != nullptr && l->wordWrap()) {
                // The wrapped lines times the line height give the room the text needs, which the
                // label's height must cover.
                EXPECT_LE(int(l->shownLines().size()) * l->font().lineHeight(), l->height()) << l->caption();
            }
        }
        EXPECT_GE(page.Option1.height(), ui::look::rowHeight());
        // The host is declared after the page and so is destroyed first; unloading here happens
        // while both still exist.
        ASSERT_TRUE(page.Unload());
    }
}
