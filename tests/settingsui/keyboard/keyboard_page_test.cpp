/*
 * Drives the keyboard page on its own and checks how keys are learnt, refused, listed and reset. A
 * learn button arms the page; the next key is then bound, in kb.ini and in the settings in memory,
 * or refused if a function already holds it, and either way the page is disarmed. A key pressed
 * while unarmed is just reported. The tests judge each step by the newest line of the output list,
 * the text of kb.ini and the settings. File and memory can differ, so the order of writing the
 * file, loading the keys and loading the page matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/keymaps.h"
#include "platform/ui/Input.h"
#include "settingsui/keyboard/settingsKeyboard.h"
#include "support/WidgetDriver.h"

namespace {

using settingsui::settingsKeyboard;

struct KeyboardPage : testsupport::PageTest<settingsKeyboard> {
    // Tall enough that every key shows without scrolling.
    KeyboardPage() { place.height = 1400; }
    std::vector<std::string> output() const {
        std::vector<std::string> lines;
        for (int i = 0; i < page.lstbxKBoutput.ListCount(); ++i) {
            lines.push_back(page.lstbxKBoutput.List(i));
        }
        return lines;
    }
    // An empty list gives an empty string instead of asking for row -1.
    std::string lastLine() const {
        const int n = page.lstbxKBoutput.ListCount();
        return n == 0 ? "" : page.lstbxKBoutput.List(n - 1);
    }
    bool lastSelected() const { return page.lstbxKBoutput.ListIndex() == page.lstbxKBoutput.ListCount() - 1; }
    // A missing file reads as empty text, so the same comparison works with and without a map.
    std::string kbIni() const {
        return std::filesystem::exists(menu.folder.file("kb.ini")) ? menu.folder.read("kb.ini") : "";
    }
    // The key goes to the page, not to the list inside it, so the page decides whether the list
    // sees it.
    void press(int keyCode) { widgetdriver::key(page, keyCode); }
    void tap(const char* button) { widgetdriver::tap(page.learnButton(button)); }
};

TEST_F(KeyboardPage, LoadNamesThePageAndAddsTheArrowKeyNote) {
    load();
    EXPECT_EQ(s.CurrentForm, "settingsKeyboard");
    EXPECT_EQ(page.caption(), "   - KeyPress Setup -");
    EXPECT_EQ(
        page.swmpInfo(),
        "SWMP:  This stands for select while music is playing. Means go back to playlists from Play Music "
        "screen.\r\n\r\nNOTE: Arrow keys may not work with DVD player.  You may wish to program directional "
        "keys to alphabet / number keys.");
}

// Each button learns its own key, written in the key's own letter case.
TEST_F(KeyboardPage, EveryLearnButtonBindsTheNextKeyToItsKey) {
    // The key member is the exact spelling expected both in kb.ini and in the message; the mixed
    // case is part of what is checked.
    struct Button {
        const char* name;
        const char* caption;
        const char* key;
    };
    const Button buttons[] = {
        {"btnKBPower", "Power Off", "power"},
        {"bGPS", "GPS", "gps"},
        {"btnKBok", "Enter/OK", "ok"},
        {"btnKBquit", "Quit", "quit"},
        {"btnKBmute", "Mute", "mute"},
        {"btnKBvup", "Volume Up", "vup"},
        {"btnKBvdown", "Vol. Down", "vdown"},
        {"bKBShuffle", "Shuffle", "shuffle"},
        {"btnKBstartvis", "StartVis", "startvis"},
        {"btnKBswmp", "SWMP", "kbSWMP"},
        {"btnKBpageup", "PageUp", "kbpageup"},
        {"bKBSearch", "Search", "kbSearch"},
        {"btnKBpagedown", "PageDwn", "kbpagedown"},
        {"btnKBrewind", "Rew", "REW"},
        {"btnKBback", "Back", "back"},
        {"btnKBpause", "Pause", "PAUSE"},
        {"btnKBup", "Up", "up"},
        {"btnKBplay", "Play", "PLAY"},
        {"btnKBdown", "Down", "down"},
        {"btnKBfastforward", "FF", "FF"},
        {"btnKBforward", "Forward", "forward"},
        {"btnKBaddfav", "AddFav", "AddFav"},
        {"btnKBMP3Radio", "MP3<->Radio", "MP3toRadio"},
    };
    load();
    // Each button gets a code of its own, 150 for power up to 172 for MP3toRadio, since a code
    // used twice would be refused as taken. The settings checked at the end follow from the row:
    // vdown is the seventh button, so 156.
    int code = 150;
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(page.learnButton(b.name).caption(), b.caption);
        tap(b.name);
        EXPECT_EQ(lastLine(), "Press any key to assign this funtion to it");
        EXPECT_TRUE(page.LearnActive());
        press(code);
        EXPECT_FALSE(page.LearnActive());
        EXPECT_EQ(lastLine(),
                  std::string(b.key) + " has been programmed to keypress " + std::to_string(code));
        EXPECT_TRUE(lastSelected());
        // Distinct codes make a plain search enough: "up=166" cannot be found inside "vup=155".
        EXPECT_NE(kbIni().find(std::string(b.key) + "=" + std::to_string(code)), std::string::npos);
        ++code;
    }
    EXPECT_TRUE(prompts().empty());
    // The loader meets every key written, whatever its case.
    core::LoadKeyboardKeys();
    EXPECT_EQ(s.kbPower, "150");
    EXPECT_EQ(s.kbVdown, "156");
    EXPECT_EQ(s.kbPause, "165");
    EXPECT_EQ(s.kbAddfav, "171");
}

TEST_F(KeyboardPage, AKeyIsRefusedWhenAnyFunctionHoldsItAndOtherwiseStoredAtOnce) {
    struct Case {
        const char* name;
        bool defaultMap;
        const char* button;  // nullptr: not learning
        int key;
        const char* line;
        bool refused;
        const char* behind = nullptr;  // AddFav written behind the page
    };
    // KeyA is 65, so adding 15 gives P (80), 24 gives Y (89) and 6 gives G (71). The default map
    // binds Enter to ok and P to SWMP. Enter is refused even while ok itself is being learnt, as
    // the check makes no exception for the function's own key.
    const Case cases[] = {
        {"Enter with the default map", true, "btnKBPower", ui::vk::Return, "Key Programming Canceled", true},
        {"the learnt function's own key", true, "btnKBok", ui::vk::Return, "Key Programming Canceled", true},
        {"P held by SWMP", true, "btnKBPower", ui::vk::KeyA + 15, "Key Programming Canceled", true},
        {"P with no map", false, "btnKBPower", ui::vk::KeyA + 15, "power has been programmed to keypress 80",
         false},
        {"a free key", true, "btnKBplay", ui::vk::KeyA + 24, "PLAY has been programmed to keypress 89",
         false},
        {"not learning", true, nullptr, ui::vk::KeyA, "Pressed key 65", false},
        {"a key bound behind the page", false, "btnKBPower", ui::vk::KeyA + 6, "Key Programming Canceled",
         true, "71"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row without a file, so a row that asks for no map does not inherit the
        // bindings of the row before. Loading the keys afterwards brings memory into line with the
        // file.
        std::filesystem::remove(menu.folder.file("kb.ini"));
        if (c.defaultMap) {
            core::MakeKBFile();
        }
        core::LoadKeyboardKeys();
        menu.folder.messageBox().clear();
        load();
        // Written after the keys and the page were loaded, so the settings in memory do not hold
        // 71. The refusal shows that the page looks at the file and not just at memory.
        if (c.behind != nullptr) {
            core::WriteINI(core::appFile("kb.ini"), "keyboard", "AddFav", c.behind);
        }
        // Taken after the write behind the page, so the later comparison shows what the key press
        // alone did to the file.
        const std::string before = kbIni();
        if (c.button != nullptr) {
            tap(c.button);
        }
        press(c.key);
        EXPECT_EQ(lastLine(), c.line);
        EXPECT_TRUE(lastSelected());
        EXPECT_FALSE(page.LearnActive());
        if (c.refused) {
            ASSERT_EQ(menu.folder.messageBox().shown().size(), 1u);
            const auto& box = menu.folder.messageBox().shown()[0];
            EXPECT_EQ(box.prompt, "This key is already programmed to another function");
            EXPECT_EQ(box.style, ui::vbOKOnly);
        } else {
            EXPECT_TRUE(prompts().empty());
        }
        if (c.refused || c.button == nullptr) {
            EXPECT_EQ(kbIni(), before);
        } else {
            // The binding is in force at once.
            EXPECT_EQ(c.key == 80 ? s.kbPower : s.kbPlay, std::to_string(c.key));
        }
        // The next key is only reported.
        press(ui::vk::KeyA + 1);
        EXPECT_EQ(lastLine(), "Pressed key 66");
        // The fixture's page is shared by the rows, so it is unloaded before the next row prepares
        // its own map.
        unload();
    }
}

// Keys while idle are swallowed, keys while learning go on to the list.
TEST_F(KeyboardPage, OnlyKeysWhileLearningReachTheOutputList) {
    core::MakeKBFile();
    load();
    widgetdriver::tap(page.btnKBclearLstBx);
    press(ui::vk::KeyA);
    press(ui::vk::KeyA + 1);
    // The line "List Cleared" and two reported keys, at rows 0 to 2.
    ASSERT_EQ(page.lstbxKBoutput.ListCount(), 3);
    press(ui::vk::Up);  // reported and selected; the list does not move up
    // The report of Up becomes row 3 and is selected. Had the list taken the key as well, the
    // selection would be on row 2.
    EXPECT_EQ(page.lstbxKBoutput.ListIndex(), 3);
    tap("btnKBup");
    press(ui::vk::Up);  // refused, then the list takes it
    EXPECT_EQ(lastLine(), "Key Programming Canceled");
    // Tapping the button adds row 4 and the refusal row 5, which is selected. The list then
    // handles Up and moves to row 4, which is the count of 6 less 2.
    EXPECT_EQ(page.lstbxKBoutput.ListIndex(), page.lstbxKBoutput.ListCount() - 2);
}

TEST_F(KeyboardPage, ASecondLearnButtonReplacesTheFunctionBeingLearnt) {
    load();
    tap("btnKBPower");
    tap("bGPS");
    EXPECT_EQ(page.LearnKeyName(), "gps");
    press(ui::vk::KeyA + 6);
    EXPECT_EQ(lastLine(), "gps has been programmed to keypress 71");
    // This test makes no default map, so a power entry could come just from the learning that was
    // replaced.
    EXPECT_EQ(kbIni().find("power="), std::string::npos);
}

// Joins two columns of key names to the fixed labels, so "P" and "Enter" in front give "P = SWMP",
// two tabs, "Enter = OK". Both vectors need at least eleven entries, as they are indexed without a
// check.
std::vector<std::string> listing(const std::vector<std::string>& first,
                                 const std::vector<std::string>& second) {
    const char* const labels[11][2] = {
        {" = SWMP", " = OK"},           {" = Quit", " = Mute"},
        {" = Vol Up", " = Vol Down"},   {" = Up", " = Down"},
        {" = Left", " = Right"},        {" = Shuffle", " = Start / Stop Visualization"},
        {" = Page Up", " = Page Down"}, {" = Play", " = Pause"},
        {" = Fast-Fwd", " = Rewind"},   {" = Search", " = MP3toRadio"},
        {" = GPS", " = Power Off"},
    };
    std::vector<std::string> lines;
    for (size_t i = 0; i < 11; ++i) {
        lines.push_back(first[i] + labels[i][0] + "\t\t" + second[i] + labels[i][1]);
    }
    return lines;
}

TEST_F(KeyboardPage, ListAllKeysShowsElevenPairsFromTheFileAndResetLeavesNoKeys) {
    core::MakeKBFile();
    load();
    // The list reloads the file: a binding written behind the page shows.
    core::WriteINI(core::appFile("kb.ini"), "keyboard", "power", "112");
    widgetdriver::tap(page.btnKBclearLstBx);
    EXPECT_EQ(output(), std::vector<std::string>{"List Cleared"});
    widgetdriver::tap(page.btnKBlistAllKBkeys);
    std::vector<std::string> expected{"List Cleared"};
    // The last name in the second column is F1 because power was rewritten to 112 after the page
    // had loaded.
    for (const std::string& line : listing({"P", "Esc", "U", "Up Arrow", "Left Arrow", "L", "Pg Up", "No Key",
                                            "No Key", "No Key", "No Key"},
                                           {"Enter", "M", "D", "Down Arrow", "Right Arrow", "No Key", "Pg Dn",
                                            "No Key", "No Key", "No Key", "F1"})) {
        expected.push_back(line);
    }
    EXPECT_EQ(output(), expected);
    EXPECT_TRUE(lastSelected());

    // Reset keeps the learning state and the keys in memory.
    tap("btnKBMP3Radio");
    widgetdriver::tap(page.btnKBresetallKBbtns);
    EXPECT_FALSE(std::filesystem::exists(menu.folder.file("kb.ini")));
    EXPECT_EQ(output(), std::vector<std::string>{"All Mapped Keys have been removed"});
    // Enter is still bound in memory although the file is gone; the keys are emptied by the next
    // listing, which reloads them.
    EXPECT_EQ(s.kbOk, "13");
    EXPECT_TRUE(page.LearnActive());
    widgetdriver::tap(page.btnKBresetallKBbtns);  // no file: only the list
    EXPECT_EQ(output(), std::vector<std::string>{"All Mapped Keys have been removed"});

    // With no file to load, all 22 functions come out as "No Key".
    widgetdriver::tap(page.btnKBlistAllKBkeys);
    const std::vector<std::string> none(11, "No Key");
    expected = {"All Mapped Keys have been removed"};
    for (const std::string& line : listing(none, none)) {
        expected.push_back(line);
    }
    EXPECT_EQ(output(), expected);
    // The learning begun before the first reset has outlasted two resets and a listing; a key
    // press would still be taken for it.
    EXPECT_TRUE(page.LearnActive());
}

}  // namespace
