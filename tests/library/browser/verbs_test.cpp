// Moving on the library's list, leaving it, and the keys and the wheel.
#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "core/volume.h"
#include "platform/ui/Input.h"
#include "shell/mainmenu/drivolantix.h"

namespace {

using testsupport::LibraryFixture;

// A folder of n songs, listed.
void openFolderOf(LibraryFixture& l, int n) {
    for (int i = 0; i < n; ++i) {
        mediatree::writeFile(l.media() / "Many" / ("song" + std::to_string(100 + i) + ".mp3"), "x");
    }
    l.lib->Mode = 1;
    l.browse((l.media() / "Many").string());
}

void press(library::playlists& lib, int key) {
    lib.keyDown(key, 0);
}

TEST(LibraryVerbs, KeysAndWheelMoveTheSelectionAndRestoreTheBusyFlag) {
    LibraryFixture l;
    openFolderOf(l, 30);
    core::Settings& s = core::settings();
    auto& list = l.lib->UCListBox;
    ASSERT_EQ(list.ilistCount, 31);
    press(*l.lib, ui::vk::Down);
    press(*l.lib, ui::vk::Down);
    EXPECT_EQ(list.selectedItem(), 2);
    press(*l.lib, ui::vk::Up);
    EXPECT_EQ(list.selectedItem(), 1);
    l.lib->MouseHelper1_MouseWheel(-120);
    EXPECT_EQ(list.selectedItem(), 2);
    press(*l.lib, ui::vk::Next);
    EXPECT_GT(list.selectedItem(), 2) << "page down";
    const int32_t paged = list.selectedItem();
    press(*l.lib, ui::vk::Prior);
    EXPECT_LT(list.selectedItem(), paged) << "page up";
    EXPECT_FALSE(s.IsBusy);

    // A verb run from inside a fill gives the fill its guard back.
    s.IsBusy = true;
    l.lib->MoveDown();
    EXPECT_TRUE(s.IsBusy);
    s.IsBusy = false;
}

// While a fill pumps, keys and the wheel are ignored: they would start a
// second fill inside the first.
TEST(LibraryVerbs, KeysAndWheelAreIgnoredWhileBusy) {
    LibraryFixture l;
    openFolderOf(l, 5);
    core::Settings& s = core::settings();
    s.IsBusy = true;
    press(*l.lib, ui::vk::Down);
    l.lib->MouseHelper1_MouseWheel(-120);
    press(*l.lib, ui::vk::Escape);
    EXPECT_EQ(l.lib->UCListBox.ilistSel, 0);
    EXPECT_TRUE(l.lib->visible()) << "Escape did not leave";
    EXPECT_TRUE(s.IsBusy);
    s.IsBusy = false;
}

// With the keyboard up, the letters kb.ini maps to actions only type.
TEST(LibraryVerbs, LettersOnlyTypeWhileTheKeyboardIsShown) {
    LibraryFixture l;
    l.open();
    core::Settings& s = core::settings();
    s.kbSWMP = "80";
    s.kbVup = "85";
    s.kbVdown = "68";
    l.lib->OSKVisible = true;
    s.VolumeStep = 1000;
    core::cVolume volume;
    volume.VolumeLevel(30000);
    for (int key : {int('P'), int('U'), int('D'), ui::vk::Space, ui::vk::Back}) {
        press(*l.lib, key);
    }
    EXPECT_TRUE(l.lib->visible()) << "P did not leave";
    EXPECT_EQ(volume.VolumeLevel(), 30000) << "U and D did not change the volume";
    EXPECT_EQ(l.lib->UCKeyboard.UserText(), "PUD") << "typed P, U, D, a blank, then backspace";
    // The arrows still act.
    l.lib->UCKeyboard.KeyClick(0);
    press(*l.lib, ui::vk::Right);
    EXPECT_EQ(l.lib->UCKeyboard.SelectedIndex(), 1);
}

TEST(LibraryVerbs, MoveAheadOnANoticeDoesNothingAndDoquitGoesBackToTheMenu) {
    LibraryFixture l;
    std::filesystem::create_directories(l.media() / "Bare");
    l.lib->Mode = 1;
    l.browse((l.media() / "Bare").string());
    l.lib->UCListBox.SelectItem(1);
    l.lib->MoveAhead();
    EXPECT_EQ(l.log().find("is not available"), std::string::npos) << l.log();

    // At the root, back does nothing.
    std::filesystem::create_directories(l.media() / "Rock");
    l.open();
    const auto root = l.rows();
    l.lib->UCListBox.SelectItem(1);
    l.lib->MoveBack();
    EXPECT_EQ(l.rows(), root);
    EXPECT_EQ(l.lib->UCListBox.selectedItem(), 1);

    core::settings().SwappedFrom = 0;
    press(*l.lib, ui::vk::Escape);
    EXPECT_FALSE(l.lib->visible());
    EXPECT_TRUE(shell::menuForm(*l.forms).visible());
    EXPECT_EQ(core::settings().CurrentForm, "drivolantix");
    EXPECT_FALSE(l.lib->Timer2.enabled());
    EXPECT_FALSE(l.lib->Timer4.enabled());
}

TEST(LibraryVerbs, DoquitWaitsForTheShowingToEnd) {
    LibraryFixture l;
    l.open();
    l.lib->IsShown = false;
    l.lib->doquit();
    EXPECT_TRUE(l.lib->visible());
}

}  // namespace
