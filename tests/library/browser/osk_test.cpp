// The library's keyboard: its slide in and out, and what OK, ESC and the
// search key do by what opened it.
#include <gtest/gtest.h>

#include <functional>

#include "SeededLibrary.h"
#include "platform/ui/Input.h"

namespace {

using testsupport::activate;
using testsupport::heading;
using testsupport::LibraryFixture;
using Rows = std::vector<std::string>;

constexpr int kOkKey = 29;
constexpr int kEscKey = 43;

// Where the keyboard frame is, and whether input is held off, each time
// the slide lets events run.
struct SlideWatch {
    explicit SlideWatch(LibraryFixture& l) : l(l) {
        step = [this] {
            if (!armed) {
                return;
            }
            tops.push_back(this->l.lib->KBFrame.top());
            busy.push_back(core::settings().IsBusy);
            this->l.f.loop.post(step);
        };
        l.f.loop.post(step);
    }
    ~SlideWatch() {
        armed = false;
        l.f.loop.pumpPending();
    }
    LibraryFixture& l;
    bool armed = true;
    std::function<void()> step;
    std::vector<int> tops;
    std::vector<bool> busy;
};

TEST(LibraryKeyboard, SlidesInStepsOfAHundredPixelsFromBelowAndBack) {
    LibraryFixture l({800, 600});
    l.open();
    ASSERT_EQ(l.lib->KBFrame.top(), 600) << "parked at the bottom edge";
    ASSERT_EQ(l.lib->KeyboardTop, 600 - l.lib->KBFrame.height()) << "the layout's resting top";
    l.lib->KeyboardTop = 370;
    {
        SlideWatch watch(l);
        l.lib->ShowOSK("Label For: 101.1", "News");
        EXPECT_EQ(watch.tops, (std::vector<int>{600, 500, 400}));
        EXPECT_EQ(watch.busy, (std::vector<bool>{true, true, true}));
    }
    EXPECT_EQ(l.lib->KBFrame.top(), 370) << "the last step stops at the laid-out top";
    EXPECT_TRUE(l.lib->OSKVisible);
    EXPECT_TRUE(l.lib->KBFrame.visible());
    EXPECT_FALSE(l.lib->UCListBox.visible());
    EXPECT_EQ(l.lib->UCKeyboard.UserText(), "News");
    EXPECT_FALSE(core::settings().IsBusy);
    {
        SlideWatch watch(l);
        l.lib->lbLoading.setVisible(true);
        l.lib->HideOSK();
        EXPECT_EQ(watch.tops, (std::vector<int>{370, 470, 570}));
        // The list is hidden until the slide ends: nothing may act on it.
        EXPECT_EQ(watch.busy, (std::vector<bool>{true, true, true}));
    }
    EXPECT_EQ(l.lib->KBFrame.top(), 600);
    EXPECT_FALSE(l.lib->OSKVisible);
    EXPECT_FALSE(l.lib->KBFrame.visible());
    EXPECT_TRUE(l.lib->UCListBox.visible());
    EXPECT_FALSE(l.lib->lbLoading.visible());
    EXPECT_FALSE(core::settings().IsBusy);

    // A short way is one short step; a frame at its top already still moves.
    l.lib->KeyboardTop = 550;
    l.lib->ShowOSK();
    EXPECT_EQ(l.lib->KBFrame.top(), 550);
    l.lib->HideOSK();
    l.lib->KBFrame.setTop(550);
    l.lib->ShowOSK();
    EXPECT_EQ(l.lib->KBFrame.top(), 450);
    l.lib->HideOSK();
}

TEST(LibraryKeyboard, EscAndOkActByWhatOpenedTheKeyboard) {
    LibraryFixture l;
    testsupport::seedLibrary();
    core::Settings& s = core::settings();
    const auto searchKeyboard = [&] {
        l.open();
        activate(l, "SQL:BrowseAll");
        activate(l, "SQL:TextSearch");
        activate(l, "SQL:SearchTitle");
        ASSERT_TRUE(l.lib->OSKVisible);
    };
    // ESC on the keyboard, Escape on the keyboard of the car: back to the
    // search menu, the screen stays.
    for (const std::function<void()>& esc : std::vector<std::function<void()>>{
             [&] { l.lib->UCKeyboard.KeyClick(kEscKey); }, [&] { l.lib->keyDown(ui::vk::Escape, 0); }}) {
        searchKeyboard();
        esc();
        EXPECT_FALSE(l.lib->OSKVisible);
        EXPECT_FALSE(l.lib->SearchRunning);
        EXPECT_EQ(heading(l), "Text Search Options ");
        EXPECT_TRUE(l.lib->visible());
    }

    // A preset's label: the prompt and its label; OK hands it to the preset
    // file shown (none here, so nothing changes) and ESC leaves the preset
    // list as it is.
    for (int key : {kEscKey, kOkKey}) {
        l.open();
        l.lib->UCListBox.AddItem("101.1", "News", "FREQ:101.1");
        l.lib->UCListBox.LoadList();
        const Rows presets = l.rows();
        activate(l, "FREQ:101.1");
        EXPECT_TRUE(l.lib->OSKVisible);
        EXPECT_EQ(l.lib->SearchKind, 4);
        EXPECT_EQ(l.lib->UCKeyboard.UserText(), "News");
        l.lib->UCKeyboard.KeyClick(key);
        EXPECT_FALSE(l.lib->OSKVisible) << key;
        EXPECT_EQ(l.rows(), presets) << key;
        EXPECT_EQ(l.log().find("is not available"), std::string::npos) << key;
    }

    // The search key: the search menu, unless the keyboard is shown.
    s.kbSearch = "114";
    l.open();
    l.lib->keyDown(114, 0);
    EXPECT_EQ(heading(l), "Text Search Options ");
    searchKeyboard();
    l.lib->keyDown(114, 0);
    EXPECT_TRUE(l.lib->OSKVisible);
    EXPECT_EQ(heading(l), "Search Title ");

    // A search the database fails: logged, the keyboard down and the root
    // listed, without the fatal report.
    library::dbConn().Close();
    l.lib->UCKeyboard.KeyClick(kOkKey);
    EXPECT_NE(l.log().find("An error occured in playlists.UCKeyboard_HitOkButton "), std::string::npos);
    EXPECT_FALSE(l.lib->OSKVisible);
    EXPECT_FALSE(l.lib->KBFrame.visible());
    EXPECT_TRUE(l.lib->UCListBox.visible());
    EXPECT_EQ(heading(l), "Browse By Directory ");
    EXPECT_FALSE(s.IsBusy);
    EXPECT_TRUE(l.f.folder.messageBox().shown().empty());
}

// Back while a list is built offers to save it under its name; back again
// leaves the editor unsaved, where it was opened.
TEST(LibraryKeyboard, TheEditorsBackOffersTheNameThenLeavesUnsaved) {
    LibraryFixture l;
    std::filesystem::create_directories(l.media() / "Rock");
    l.open();
    const Rows root = l.rows();
    const std::pair<std::string, std::string> lists[] = {{"/x/Lists/rock.m3u", "rock"}, {"", ""}};
    for (const auto& [file, name] : lists) {
        l.lib->Mode = shell::librarymode::kPlaylistEditing;
        l.lib->SavedMode = shell::librarymode::kMediaBrowser;
        l.lib->SavedHeading = "Browse By Directory ";
        l.lib->ListReturnTag = "PATH:" + core::settings().MediaDir;
        l.lib->CurrentListFile = file;
        l.lib->lblCurrentFolderStatus.setCaption("Building Playlist | Rock ");
        l.lib->UCListBox2.AddItem("a", "", "FILE:/a.mp3");
        l.lib->doquit();
        EXPECT_TRUE(l.lib->OSKVisible);
        EXPECT_EQ(l.lib->UCKeyboard.UserText(), name);
        l.lib->doquit();
        EXPECT_FALSE(l.lib->OSKVisible);
        EXPECT_EQ(l.lib->Mode, shell::librarymode::kMediaBrowser);
        EXPECT_EQ(heading(l), "Browse By Directory ");
        EXPECT_EQ(l.rows(), root);
        EXPECT_EQ(l.lib->UCListBox2.ilistCount, 0);
        EXPECT_TRUE(l.lib->UCListBox.visible());
        EXPECT_FALSE(core::settings().IsBusy);
    }
}

}  // namespace
