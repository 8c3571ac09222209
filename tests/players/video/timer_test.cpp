// The bar timer: the bars in on activity near them and out after about four
// seconds without, in the three ways; held touch buttons; the disc watch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MovieFixture.h"
#include "platform/drives/SimDrives.h"

namespace {

using testsupport::movie::MovieFixture;
using Calls = std::vector<std::string>;

enum class Bars { Placed, Sliding, Dvd };

const char* nameOf(Bars b) {
    return b == Bars::Placed ? "placed" : b == Bars::Sliding ? "sliding" : "DVD";
}

// The screen playing A.avi (or the DVD) in the given way of showing bars.
void enter(MovieFixture& m, Bars bars) {
    core::settings().UseAnimation = bars == Bars::Sliding;
    m.start();
    if (bars == Bars::Dvd) {
        m.handOverDvd();
    } else {
        m.writeList({m.file("A.avi"), m.file("B.avi")});
        m.handOver(1);
    }
}

bool barsIn(const players::playmovie& p) {
    return p.BarsShown && p.frmInfoBar.top() == p.InfoBarTop && p.frmButtonBar.top() == p.ButtonBarTop &&
           p.frmButtonBar.visible();
}

bool barsOut(const players::playmovie& p) {
    return !p.BarsShown && p.frmInfoBar.top() == -p.frmInfoBar.height() &&
           p.frmButtonBar.top() == p.frmButtonBar.height() + core::settings().ScreenHeight &&
           !p.frmButtonBar.visible();
}

TEST(PlaymovieTimer, TheBarsComeInAtOnceAndLeaveAfterFortyOneTicksAtRest) {
    for (const Bars bars : {Bars::Placed, Bars::Sliding, Bars::Dvd}) {
        SCOPED_TRACE(nameOf(bars));
        MovieFixture m;
        enter(m, bars);
        EXPECT_FALSE(m.movie->BarsShown);
        m.ticks(1);
        EXPECT_TRUE(barsIn(*m.movie));
        m.ticks(39);
        EXPECT_EQ(m.movie->Hider, 40);
        EXPECT_TRUE(barsIn(*m.movie));
        m.ticks(1);
        EXPECT_TRUE(barsOut(*m.movie));
        m.ticks(10);
        EXPECT_EQ(m.movie->Hider, 45) << "the count stops";
        EXPECT_TRUE(m.movie->Timer1.enabled());
        // The remote and the keys bring them back on the next tick.
        m.movie->Hider = 0;
        m.ticks(1);
        EXPECT_TRUE(barsIn(*m.movie));
    }
}

TEST(PlaymovieTimer, OnlyACursorMovingNearTheBarsIsActivity) {
    MovieFixture m;
    enter(m, Bars::Placed);
    m.ticks(41);
    ASSERT_TRUE(barsOut(*m.movie));
    // Moving in the middle of the picture does nothing.
    m.cursor.y = 250;
    m.ticks(1);
    EXPECT_FALSE(m.movie->BarsShown);
    // Onto the button bar's zone: in; resting there: out again.
    m.cursor.y = 450;
    m.ticks(1);
    EXPECT_TRUE(barsIn(*m.movie));
    m.ticks(41);
    EXPECT_TRUE(barsOut(*m.movie));
    // Moving inside the zone of either bar.
    for (const int y : {455, 10, 12}) {
        m.cursor.y = y;
        m.ticks(1);
        EXPECT_EQ(m.movie->Hider, 0) << y;
    }
    EXPECT_TRUE(barsIn(*m.movie));
    // A request from the remote keeps them in however long.
    m.movie->IRHider = true;
    m.ticks(60);
    EXPECT_EQ(m.movie->Hider, 0);
    EXPECT_TRUE(m.movie->BarsShown);
}

// Slides move the bars in tenths of a bar and out in hundredths, letting
// events run between steps, inside one tick.
TEST(PlaymovieTimer, SlidesTakeTheirStepsInsideOneTick) {
    MovieFixture m;
    enter(m, Bars::Sliding);
    // Counts the loop's turns while a tick runs.
    int pumps = 0;
    bool counting = false;
    std::function<void()> count = [&] {
        if (counting) {
            ++pumps;
            m.f.loop.post(count);
        }
    };
    auto stepsOfOneTick = [&] {
        pumps = 0;
        counting = true;
        m.f.loop.post(count);
        m.movie->Timer1_Timer();
        counting = false;
        m.f.loop.pumpPending();
        return pumps;
    };
    // From the layout's place just below the screen: one bar height.
    EXPECT_EQ(stepsOfOneTick(), 10);
    EXPECT_TRUE(barsIn(*m.movie));
    m.movie->Hider = 41;
    EXPECT_EQ(stepsOfOneTick(), 101);
    EXPECT_TRUE(barsOut(*m.movie));
    // From below the screen by a bar height: two.
    m.movie->Hider = 0;
    EXPECT_EQ(stepsOfOneTick(), 20);
    EXPECT_TRUE(barsIn(*m.movie));
}

TEST(PlaymovieTimer, HeldForwardAndRewindRepeatAfterTSRepeatValTicks) {
    struct Case {
        const char* name;
        bool forward;
        int ticks;
        Calls after;  // the player's calls after the release
    };
    const std::string a = "A.avi";
    for (const Case& c : {
             Case{"a short press moves ahead", true, 2, {"stop", "open B", "play"}},
             Case{"released after four ticks: neither", true, 4, {}},
             Case{"held seven ticks: three seconds on", true, 7, {"seek 31", "seek 32", "seek 33"}},
             Case{"a short press moves back (to the last)", false, 1, {"stop", "open B", "play"}},
             Case{"rewind held six ticks", false, 6, {"seek 29", "seek 28"}},
         }) {
        SCOPED_TRACE(c.name);
        MovieFixture m;
        enter(m, Bars::Placed);
        m.video->at(30);
        m.video->calls.clear();
        ui::ImageControl& button = c.forward ? m.movie->Image5 : m.movie->Image3;
        button.onMouseDown({});
        m.ticks(c.ticks);
        button.onMouseUp({});
        Calls after;
        for (const std::string& call : m.video->calls) {
            after.push_back(call.rfind("open ", 0) == 0 ? "open " + call.substr(call.rfind('/') + 1, 1)
                                                        : call);
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(m.movie->HeldButton, 0);
        EXPECT_EQ(m.movie->TSButtonRepeat, 0);
    }
}

// On a DVD the count drops after every repeat: the release of a long press
// still is no short press.
TEST(PlaymovieTimer, ALongPressOnADvdScansAndIsNoChapterSkip) {
    MovieFixture m;
    enter(m, Bars::Dvd);
    m.ticks(35);
    m.dvd->calls.clear();
    m.movie->Image5.onMouseDown({});
    m.ticks(9);
    EXPECT_LT(m.movie->TSButtonRepeat, core::settings().TSRepeatVal);
    EXPECT_GT(m.movie->Hider, 40);
    EXPECT_TRUE(barsIn(*m.movie)) << "held forward keeps the bars";
    m.movie->Image5.onMouseUp({});
    EXPECT_EQ(m.dvd->calls, Calls{"forwards 3"});
    EXPECT_TRUE(m.movie->DVDScanning);
    // A short one skips a chapter and ends the scan.
    m.movie->Image5.onMouseDown({});
    m.movie->Image5.onMouseUp({});
    EXPECT_EQ(m.dvd->calls, (Calls{"forwards 3", "next chapter"}));
    EXPECT_FALSE(m.movie->DVDScanning);
}

TEST(PlaymovieTimer, HeldVolumeButtonsStepEveryTickAndATapDoesNothing) {
    MovieFixture m;
    enter(m, Bars::Placed);
    m.setMaster(13110);
    m.movie->Image9.onMouseDown({});
    m.ticks(3);
    m.movie->Image9.onMouseUp({});
    EXPECT_EQ(m.master(), 13110 + 3 * 1311);
    m.movie->Image8.onMouseDown({});
    m.movie->Image8.onMouseUp({});
    m.ticks(2);
    EXPECT_EQ(m.master(), 13110 + 3 * 1311);
    m.movie->Image8.onMouseDown({});
    m.ticks(1);
    m.movie->Image8.onMouseUp({});
    EXPECT_EQ(m.master(), 13110 + 2 * 1311);
}

TEST(PlaymovieTimer, ATakenOutDiscEndsPlaybackOnTheNextTick) {
    for (const bool dvd : {false, true}) {
        SCOPED_TRACE(dvd ? "DVD" : "files from a disc");
        MovieFixture m;
        core::Settings& s = core::settings();
        s.CDDriveLetter = "/media/cdrom0/";
        drives::SimDrives::Drive& drive =
            m.f.machine.drives.add("/media/cdrom0/", drives::DriveType::Optical, 1234, true);
        m.start();
        if (dvd) {
            m.handOverDvd(0);
        } else {
            m.writeList({m.file("A.avi")});
            m.handOver(1);
            m.movie->VolumeSerial = 1234;
        }
        m.ticks(5);
        EXPECT_EQ(s.CurrentForm, core::form::kVideoPlayer);
        EXPECT_TRUE(s.CDReady);
        drive.ready = false;
        m.ticks(1);
        EXPECT_FALSE(s.CDReady);
        EXPECT_EQ(s.CurrentForm, core::form::kMainMenu);
        EXPECT_EQ(shell::formNamed<shell::VideoPlayerScreen>(core::form::kVideoPlayer), nullptr);
        m.ticks(3);  // the screen is gone, the clock runs on
    }
}

}  // namespace
