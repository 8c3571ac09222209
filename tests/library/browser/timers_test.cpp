// The screen's timers on the manual clock: a held paging arrow, the
// database status line, day and night with the dimmer, and the disc watch.
#include <gtest/gtest.h>

#include <chrono>

#include "LibraryFixture.h"
#include "shell/startup/astart.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::LibraryFixture;
using testsupport::ProgramFolder;

// Advances in separate steps of 100 ms, so that a test can look at the screen between two ticks;
// twenty of them make two seconds.
void ticks(LibraryFixture& l, int n) {
    for (int i = 0; i < n; ++i) {
        l.f.loop.advance(100ms);
    }
}

// A second skin, "Night.skn", beside the default one.
void addNightSkin(LibraryFixture& l) {
    // Night.skn is a plain copy, so the tests tell the skins apart by name only. copy_file throws
    // if the target exists, so call this once for each program folder.
    const fs::path skins = l.f.folder.path() / "skins";
    fs::copy_file(skins / "Zoveze.skn", skins / "Night.skn");
    fs::copy(skins / "Zoveze", skins / "Night");
    core::Settings& s = core::settings();
    // The day begins at Time1 and the night at Time2. Both moments belong to the new period: the
    // switches are tested at exactly 21:00 and 8:00.
    s.Time1 = "8:00:00 AM";
    s.Time2 = "9:00:00 PM";
    s.CurrentSkin = "Zoveze.skn";
    s.CurrentNTSkin = "Night.skn";
}

TEST(LibraryTimers, AHeldPagingArrowPagesOnTheFirstTickThenOnEverySecondOne) {
    LibraryFixture l;
    l.open();
    controls::UCListBox& list = l.lib->UCListBox;
    // Replaces the listing with 300 rows, so that a tick without paging is due to the counter and
    // not to the end of the list.
    list.ClearAllArrays();
    for (int i = 0; i < 300; ++i) {
        list.AddItem("Row " + std::to_string(i), "", "FILE:/x" + std::to_string(i));
    }
    list.LoadList();
    struct Case {
        // The repeat setting, and for each tick in turn whether the list should page on it.
        int16_t repeatVal;
        std::vector<bool> paged;
    } cases[] = {
        {4, {true, false, true, false, true, false}},
        {0, {true, true, true, true, true, true}},  // from the counter's first value on
    };
    for (const Case& c : cases) {
        core::settings().TSRepeatVal = c.repeatVal;
        list.SelectItem(0);
        // Setting the field stands in for a finger on the arrow; no mouse event is sent, and the
        // timer works from this value alone.
        l.lib->heldTouch.HeldButton = 6;
        std::vector<bool> paged;
        for (size_t i = 0; i < c.paged.size(); ++i) {
            const int32_t first = list.GetFirstItemNumber();
            ticks(l, 1);
            // A page shows as a change of the first visible row.
            paged.push_back(list.GetFirstItemNumber() != first);
        }
        EXPECT_EQ(paged, c.paged) << "TSRepeatVal " << c.repeatVal;
        // Released: the counter starts again and nothing pages.
        l.lib->heldTouch.HeldButton = 0;
        // Put back by hand so that the next case counts from the same start.
        l.lib->TSButtonRepeat = 0;
        const int32_t first = list.GetFirstItemNumber();
        ticks(l, 3);
        EXPECT_EQ(list.GetFirstItemNumber(), first);
    }
}

TEST(LibraryTimers, TheStatusLineShowsTheDatabaseStateAndOnLineForTwoSeconds) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    struct Case {
        int16_t status;
        const char* word;
        ui::Color color;
    } cases[] = {
        {-1, "Disabled", {255, 0, 0}}, {0, "Offline", {255, 0, 0}},      {1, "CheckPoint", {0, 255, 0}},
        {2, "Offline", {255, 0, 0}},   {3, "Rebuilding", {255, 255, 0}},
    };
    // Status 4 is what starts the two seconds after which the line goes for good, so the screen
    // opens with another one and the cases above can all be seen.
    s.DBStatus = 0;
    l.open();
    for (const Case& c : cases) {
        s.DBStatus = c.status;
        ticks(l, 1);
        EXPECT_EQ(l.lib->lbDBStatus.caption(), c.word);
        EXPECT_EQ(l.lib->lbDBStatus.foreColor(), c.color) << c.word;
        EXPECT_TRUE(l.lib->lbDBStatus.visible());
        EXPECT_TRUE(l.lib->lbDB.visible());
        // The word is placed from the label's right edge with a gap of one pixel, whatever its own
        // length.
        EXPECT_EQ(l.lib->lbDBStatus.left(), l.lib->lbDB.left() + l.lib->lbDB.width() + 1);
    }

    // Just before midnight: the time of day wraps, the monotonic clock does not.
    l.f.folder.setWallTime(ProgramFolder::localTime(2005, 3, 7, 23, 59, 59));
    s.DBStatus = 4;
    // This tick is the first to see status 4, and the two seconds run from here, not from the
    // assignment.
    ticks(l, 1);
    EXPECT_EQ(l.lib->lbDBStatus.caption(), "On-Line");
    EXPECT_EQ(l.lib->lbDBStatus.foreColor(), ui::Color(0, 255, 0));
    l.f.folder.setWallTime(ProgramFolder::localTime(2005, 3, 8, 0, 0, 1));
    // Nineteen more ticks make 1.9 seconds and the line is still up; the next one makes 2.0 and
    // hides it. Measured by the time of day, the step past midnight would give a negative span.
    ticks(l, 19);
    EXPECT_TRUE(l.lib->lbDBStatus.visible()) << "up for two seconds";
    ticks(l, 1);
    EXPECT_FALSE(l.lib->lbDBStatus.visible());
    EXPECT_FALSE(l.lib->lbDB.visible());
    // Hidden for the rest of the visit, whatever the status does.
    s.DBStatus = 3;
    ticks(l, 5);
    EXPECT_FALSE(l.lib->lbDBStatus.visible());
    EXPECT_EQ(l.lib->lbDBStatus.caption(), "On-Line");
}

TEST(LibraryTimers, DayAndNightSwitchSkinAndDimmerAndWaitForAFillToEnd) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    addNightSkin(l);
    s.AutoDimScreen = true;
    shell::astart& start = shell::startForm(*l.forms);
    l.f.folder.setWallTime(ProgramFolder::localTime(2005, 3, 7, 12, 0, 0));
    l.open();
    l.f.loop.advance(1s);
    EXPECT_EQ(s.ActiveSkin, "Zoveze.skn");
    EXPECT_FALSE(start.DimStatus());

    // Night falls in the middle of a fill: the skin's layout would end the
    // fill's guard, so the switch waits for a later tick.
    l.f.folder.setWallTime(ProgramFolder::localTime(2005, 3, 7, 21, 0, 0));
    // Setting the flag by hand plays the part of a running fill.
    s.IsBusy = true;
    l.f.loop.advance(2s);
    EXPECT_EQ(s.ActiveSkin, "Zoveze.skn");
    // The waiting ticks must also leave the flag set, as it belongs to the fill.
    EXPECT_TRUE(s.IsBusy);
    s.IsBusy = false;
    l.f.loop.advance(1s);
    EXPECT_EQ(s.ActiveSkin, "Night.skn");
    EXPECT_TRUE(start.DimStatus());

    // With the night skin already on, a busy tick still follows the dimmer.
    start.SetDimmer(false);
    // Makes sure the dimmer is really off, so that finding it on below can only come from the
    // tick.
    ASSERT_FALSE(start.DimStatus());
    s.IsBusy = true;
    l.f.loop.advance(1s);
    EXPECT_TRUE(start.DimStatus());
    s.IsBusy = false;

    l.f.folder.setWallTime(ProgramFolder::localTime(2005, 3, 8, 8, 0, 0));
    l.f.loop.advance(1s);
    EXPECT_EQ(s.ActiveSkin, "Zoveze.skn");
    EXPECT_FALSE(start.DimStatus());

    // Without AutoDimScreen the skins switch, the dimmer stays.
    s.AutoDimScreen = false;
    l.f.folder.setWallTime(ProgramFolder::localTime(2005, 3, 8, 22, 0, 0));
    l.f.loop.advance(1s);
    EXPECT_EQ(s.ActiveSkin, "Night.skn");
    // Still off from the morning switch: the night skin came on without touching it.
    EXPECT_FALSE(start.DimStatus());
}

TEST(LibraryTimers, TheDiscWatchReturnsToTheMediaFolderOnceNoFillRuns) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    l.song("a.mp3");
    l.song("Rock/b.mp3");
    drives::SimDrives::Drive& cd = l.f.machine.drives.add("/media/cdrom0", drives::DriveType::Optical, 7);
    s.CDDriveLetter = "/media/cdrom0/";
    l.open(shell::librarymode::kFromPlayer);
    // The state of a screen showing the disc is set directly. The list is then emptied, so any
    // refill shows up in its row count.
    l.lib->BrowsingCD = true;
    s.CurrentBrowseDir = "/media/cdrom0/";
    l.lib->UCListBox.ClearAllArrays();

    l.f.loop.advance(1s);
    EXPECT_TRUE(s.CDReady);
    EXPECT_EQ(l.lib->Mode, shell::librarymode::kFromPlayer);

    // The disc is gone while a fill is running. The return to the media folder is held back for as
    // long as the flag is set and happens on a tick after it is cleared.
    cd.ready = false;
    s.IsBusy = true;
    l.f.loop.advance(2s);
    EXPECT_EQ(l.lib->Mode, shell::librarymode::kFromPlayer) << "no refill inside a fill";
    EXPECT_EQ(l.lib->UCListBox.ilistCount, 0);
    s.IsBusy = false;
    l.f.loop.advance(1s);
    EXPECT_FALSE(s.CDReady);
    EXPECT_EQ(l.lib->Mode, shell::librarymode::kMediaBrowser);
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
    EXPECT_GE(l.lib->UCListBox.MatchItem("FILE:" + (l.media() / "a.mp3").string()), 0);
    EXPECT_FALSE(l.lib->BrowsingCD) << "the list no longer shows the disc";

    // The ticks after it leave the driver's selection and the folder he
    // opens from the root alone.
    const std::string rock = "PATH:" + (l.media() / "Rock").string();
    const int32_t row = l.lib->UCListBox.MatchItem(rock);
    // The row must not be 0, or a selection put back to the top by another refill could not be
    // told from the one made here.
    ASSERT_GT(row, 0);
    l.lib->UCListBox.SelectItem(row);
    l.f.loop.advance(1s);
    EXPECT_EQ(l.lib->UCListBox.selectedItem(), row);
    l.lib->runok();
    l.f.loop.advance(2s);
    // Dropping the five characters of "PATH:" leaves the folder itself.
    EXPECT_EQ(s.CurrentBrowseDir, rock.substr(5));
    EXPECT_GE(l.lib->UCListBox.MatchItem("FILE:" + (l.media() / "Rock" / "b.mp3").string()), 0);
}

TEST(LibraryTimers, TheClockLineIsRewrittenAndCentredOnlyWhenItsTextChanges) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    l.f.folder.setWallTime(ProgramFolder::localTime(2005, 3, 7, 12, 0, 0));
    l.open();
    l.f.loop.advance(1s);
    const std::string before = l.lib->ClockBar.caption();
    // An odd position serves as a marker: placing the line again would overwrite the 3.
    l.lib->ClockBar.setLeft(3);
    l.f.loop.advance(1s);
    EXPECT_EQ(l.lib->ClockBar.left(), 3) << "same text, not placed again";
    // One minute on is enough to change the text, and the line is then centred by its new width.
    l.f.folder.setWallTime(ProgramFolder::localTime(2005, 3, 7, 12, 1, 0));
    l.f.loop.advance(1s);
    EXPECT_NE(l.lib->ClockBar.caption(), before);
    EXPECT_EQ(l.lib->ClockBar.left(), int(s.ScreenWidth / 2.0 - l.lib->ClockBar.width() / 2.0));
}

TEST(LibraryTimers, AnIdleTickDrawsNothing) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    s.alwaysontop = false;
    // A steady status keeps the line as it is. With 4 it would be hidden after two seconds, and
    // that would draw.
    s.DBStatus = 3;
    l.open();
    // Lets the opening settle and draws whatever is pending before the count is taken, so that
    // only the idle seconds are measured.
    l.f.loop.advance(2s);
    l.f.loop.pumpPending();
    const long frames = l.f.desktop.presentCount();
    l.f.loop.advance(3s);
    l.f.loop.pumpPending();
    EXPECT_EQ(l.f.desktop.presentCount(), frames);
}

}  // namespace
