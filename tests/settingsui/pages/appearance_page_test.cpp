/*
 * Exercises the appearance settings page: display options, application size, day and night times,
 * skins, list spacing and dimming. A test puts values in the settings object, loads the page,
 * works its controls and compares settings.ini, often once more after unload(). Several tests run
 * a table of cases through repeated load() and unload() on the same page, so each pass sets again
 * the values its case depends on. Expected words are compared exactly, including their case, as
 * the options do not share one spelling for true and false.
 */
#include <gtest/gtest.h>

#include <string>

#include "PageFixture.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "support/WidgetDriver.h"

namespace {

using settingsui::settingsAppearance;

// Gives the page valid skins, times, spacing and count to load, so that a test need set only what
// it is about. Both skins name the same file, which lets the skin test vary the day one and check
// that the night one stays put.
struct AppearancePage : testsupport::PageTest<settingsAppearance> {
    AppearancePage() {
        s.CurrentSkin = "Zoveze.skn";
        s.CurrentNTSkin = "Zoveze.skn";
        s.Time1 = "8:00:00 AM";
        s.Time2 = "9:00:00 PM";
        s.ListSpacing = "3";
        s.TopNewCount = 30;
    }

    // The page is taller than its place: drags it up from its right margin,
    // a row at a time, until `c` shows, as a driver reaches the lower rows.
    ui::Control& inView(ui::Control& c) {
        // The drag starts 2 pixels in from the right edge and 10 above the bottom, and goes up by
        // one row. The limit of 20 drags ends the loop for a control that never shows, and the
        // check after it then reports the failure.
        const int x = page.width() - 2;
        const int y = page.height() - 10;
        for (int i = 0; i < 20 && !c.shown(); ++i) {
            widgetdriver::drag(page, {x, y}, {x, y - ui::look::rowHeight()});
        }
        EXPECT_TRUE(c.shown());
        return c;
    }
};

TEST_F(AppearancePage, DisplayBoxesStoreTheirWordsAndVariables) {
    struct Case {
        // The boxes are reached through accessor methods, so the table holds pointers to member
        // functions and calls them on the page with (page.*c.box)().
        ui::CheckBox& (settingsAppearance::*box)();
        const char* section;
        const char* key;
        bool core::Settings::*variable;
        const char* tickedWord;
        const char* untickedWord;
    };
    // The no-animation box is the reverse of its variable: ticking it stores "false" under
    // UseAnimation. The other two store true when ticked, but with different capitals.
    const Case cases[] = {
        {&settingsAppearance::chkboxHideMouse, "main", "hidemouse", &core::Settings::hidemouse, "True",
         "False"},
        {&settingsAppearance::chkboxNoAnimation, "main", "UseAnimation", &core::Settings::UseAnimation,
         "false", "true"},
        {&settingsAppearance::cbHideDupeArtist, "audio_player", "hideDupeArtist",
         &core::Settings::hideDupeArtist, "true", "false"},
    };
    // Because of that reversal, animation must be on for its box to start unticked like the
    // others.
    s.UseAnimation = true;
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ui::CheckBox& box = (page.*c.box)();
        ASSERT_EQ(box.Value(), 0);
        widgetdriver::tap(inView(box));
        EXPECT_EQ(ini(c.section, c.key), c.tickedWord);
        // The variable must agree with the word written, not with the tick: for the animation box
        // a tick writes "false", so false is expected here.
        EXPECT_EQ(s.*c.variable, std::string(c.tickedWord) == "True" || std::string(c.tickedWord) == "true");
        widgetdriver::tap(box);
        EXPECT_EQ(ini(c.section, c.key), c.untickedWord);
    }
}

TEST_F(AppearancePage, LoadTicksStoredOptionsAndWritesThemAgain) {
    s.UseAnimation = false;
    s.hidemouse = true;
    load();
    EXPECT_EQ(page.chkboxNoAnimation().Value(), 1);
    EXPECT_EQ(ini("main", "UseAnimation"), "false");
    EXPECT_EQ(ini("main", "hidemouse"), "True");
    EXPECT_EQ(page.chkboxDisplaySelBar().Value(), 0);
    // An option that is off is not written at load, so its key is still missing, while the two
    // ticked ones above were written again.
    EXPECT_EQ(ini("main", "ShowSelBar"), "");
}

TEST_F(AppearancePage, LoadKeepsTheCustomSizeWhateverSizeIsChosen) {
    s.AppSizeCustomX = 1000;
    s.AppSizeCustomY = 700;
    // 6 is the custom size and 3 a fixed one. The custom width and height must survive both,
    // though only 6 enables their boxes.
    for (int size : {3, 6}) {
        SCOPED_TRACE(size);
        s.AppSize = size;
        load();
        EXPECT_EQ(ini("main", "AppSize"), std::to_string(size));
        EXPECT_EQ(ini("main", "AppSizeCustomX"), "1000");
        EXPECT_EQ(ini("main", "AppSizeCustomY"), "700");
        EXPECT_EQ(page.txtAppSizeX.enabled(), size == 6);
        EXPECT_EQ(page.lblY.enabled(), size == 6);
        unload();
        EXPECT_EQ(ini("main", "AppSizeCustomX"), "1000");
    }
}

TEST_F(AppearancePage, ChoosingASizeEnablesTheCustomBoxesOnlyForCustom) {
    load();
    // The position in sizeOptions is the number stored as AppSize, so option 6 is the custom one.
    widgetdriver::tap(*page.sizeOptions[6]);
    EXPECT_EQ(s.AppSize, 6);
    EXPECT_TRUE(page.txtAppSizeX.enabled());
    widgetdriver::tap(*page.sizeOptions[0]);
    EXPECT_EQ(s.AppSize, 0);
    EXPECT_FALSE(page.txtAppSizeX.enabled());
    unload();
    EXPECT_EQ(ini("main", "AppSize"), "0");
}

TEST_F(AppearancePage, CustomSizeIsCheckedAgainstTheScreenAtUnload) {
    struct Case {
        const char* x;
        const char* y;
        const char* appSize;
        const char* storedX;
        const char* storedY;
    };
    // The screen is 1024x768; the stored custom size 800x600.
    const Case cases[] = {
        {"1024", "768", "6", "1024", "768"},
        {"1025", "768", "0", "800", "600"},
        {"1024", "769", "0", "800", "600"},
        {"abc", "", "6", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + "x" + c.y);
        // Set again on each pass, because a rejected case leaves AppSize at 0 and the last one a
        // custom size of 0x0.
        s.AppSize = 6;
        s.AppSizeCustomX = 800;
        s.AppSizeCustomY = 600;
        load();
        page.txtAppSizeX.setText(c.x);
        page.txtAppSizeY.setText(c.y);
        unload();
        EXPECT_EQ(ini("main", "AppSize"), c.appSize);
        EXPECT_EQ(ini("main", "AppSizeCustomX"), c.storedX);
        EXPECT_EQ(ini("main", "AppSizeCustomY"), c.storedY);
    }
    // Neither the rejected sizes nor the text "abc" may bring up a message; setText() does not
    // enter and leave the box as a driver would.
    EXPECT_TRUE(menu.folder.messageBox().shown().empty());
}

TEST_F(AppearancePage, NonNumericSizeBoxWarnsAndBecomesZeroOnLeaving) {
    s.AppSize = 6;
    load();
    // Emptied first so that the typed letters are the whole content of the box.
    page.txtAppSizeY.setText("");
    widgetdriver::tap(page.txtAppSizeY);
    widgetdriver::type(page, "abc");
    // Tapping the other box is what leaves this one and triggers the check. The focus must still
    // arrive at the tapped box despite the warning.
    widgetdriver::tap(page.txtAppSizeX);
    EXPECT_EQ(page.txtAppSizeY.Text(), "0");
    EXPECT_EQ(page.focus(), &page.txtAppSizeX);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], "Warning... Your Y value for Application Size Y is not a number!!!");
    // X holds a number, so leaving it must add no second prompt.
    widgetdriver::type(page, "9");
    widgetdriver::tap(page.txtAppSizeY);
    EXPECT_EQ(prompts().size(), 1u);
}

TEST_F(AppearancePage, TimesAreStoredWithoutLeadingZeros) {
    struct Case {
        const char* stored;
        int hour, minute, second;  // picked, or -1 to leave the picker
        const char* written;
    };
    // Times are written on the 24-hour clock with no padding: 9:00:00 PM becomes 9 + 12 = 21, so
    // "21:0:0". The third case loads that written form back and must get it unchanged.
    const Case cases[] = {
        {"8:00:00 AM", -1, 0, 0, "8:0:0"}, {"9:00:00 PM", -1, 0, 0, "21:0:0"}, {"21:5:0", -1, 0, 0, "21:5:0"},
        {"8:00:00 AM", 7, 5, 0, "7:5:0"},  {"8:00:00 AM", 21, 0, 0, "21:0:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        s.Time1 = c.stored;
        load();
        if (c.hour >= 0) {
            page.DTPicker1.setTime(c.hour, c.minute, c.second);
        }
        unload();
        EXPECT_EQ(ini("main", "Time1"), c.written);
        EXPECT_EQ(ini("main", "Time2"), "21:0:0");
    }
}

TEST_F(AppearancePage, SkinsAreChosenByExactFileNameAndDescribed) {
    // This skin has no name or author entry, so its labels show only their prefixes, and it gives
    // the list a second entry beside Zoveze.
    menu.folder.write("skins/Plain.skn", "[Colors]\nback=0\n");
    struct Case {
        const char* stored;
        int index;  // in the list, -1 none
        const char* nameLabel;
        const char* authorLabel;
        const char* written;
    };
    // The match is case-sensitive: "zoveze.skn" selects nothing, just like a skin that is not in
    // the folder. In both cases the stored name must be written back as it was, not lost because
    // the list has no entry for it.
    const Case cases[] = {
        {"Zoveze.skn", 1, "Skin Name:  Zoveze", "Skin Author:  Drivolantix", "Zoveze.skn"},
        {"Plain.skn", 0, "Skin Name:  ", "Skin Author:  ", "Plain.skn"},
        {"zoveze.skn", -1, "", "", "zoveze.skn"},
        {"torque.skn", -1, "", "", "torque.skn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        s.CurrentSkin = c.stored;
        load();
        ui::ComboBox& day = page.comboDayTimeSkinName;
        ASSERT_EQ(day.ListCount(), 2);
        // The platform's order of the folder; the test looks entries up.
        const int plain = day.List(0) == "Plain" ? 0 : 1;
        const int expected = c.index < 0 ? -1 : (c.index == 0 ? plain : 1 - plain);
        EXPECT_EQ(day.ListIndex(), expected);
        EXPECT_EQ(page.lblDayTimeSkinName.caption(), c.nameLabel);
        EXPECT_EQ(page.lblDayTimeSkinAuthor.caption(), c.authorLabel);
        EXPECT_EQ(page.lblNightTimeSkinName.caption(), "Skin Name:  Zoveze");
        unload();
        EXPECT_EQ(ini("main", "CurrentSkin"), c.written);
        EXPECT_EQ(ini("main", "CurrentNTSkin"), "Zoveze.skn");
    }
}

TEST_F(AppearancePage, TypedSkinNameIsStoredAsAFileName) {
    load();
    // The list shows names without their extension, so a typed name must get ".skn" when stored,
    // even if no such skin exists.
    page.comboNightTimeSkinName.setText("Dusk");
    unload();
    EXPECT_EQ(ini("main", "CurrentNTSkin"), "Dusk.skn");
}

TEST_F(AppearancePage, NewestMusicCountAndSpacing) {
    struct Case {
        int16_t stored;
        const char* written;
    };
    for (const Case& c : {Case{30, "30"}, Case{0, "0"}, Case{100, "100"}}) {
        SCOPED_TRACE(c.stored);
        s.TopNewCount = c.stored;
        load();
        unload();
        EXPECT_EQ(ini("main", "TopNewCount"), c.written);
        EXPECT_EQ(s.TopNewCount, c.stored);
    }
    load();
    // The slider stores at the change, with no unload() in between, and the variable holds the
    // spacing as text.
    page.slListSpacing.setValue(5);
    EXPECT_EQ(ini("main", "ListSpacing"), "5");
    EXPECT_EQ(s.ListSpacing, "5");
}

TEST_F(AppearancePage, DimmingAndScalingAreStoredAtUnload) {
    s.AutoDimScreen = true;
    load();
    EXPECT_EQ(page.chkAutoDim.Value(), 1);
    widgetdriver::tap(inView(page.chkAutoDim));
    widgetdriver::tap(inView(page.chkUseAdaptiveScaling));
    // Neither tap may reach the file before unload(). After it the two options use different
    // words, "0" for dimming and "True" for scaling.
    EXPECT_EQ(ini("main", "AutoDimScreen"), "");
    unload();
    EXPECT_EQ(ini("main", "AutoDimScreen"), "0");
    EXPECT_FALSE(s.AutoDimScreen);
    EXPECT_EQ(ini("main", "UseScaling"), "True");
    EXPECT_TRUE(s.UseScaling);
}

}  // namespace
