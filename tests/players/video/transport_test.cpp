// Transport: forward and rewind by caller, the end of a movie, pause and
// resume, and back and ahead on a DVD.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MovieFixture.h"

namespace {

using testsupport::movie::MovieFixture;
using Calls = std::vector<std::string>;

// Starts the screen on a play list of the given names and hands over at listpos; the tests then
// call the transport methods, or end the movie on the scripted player, and read back the file,
// position or calls. The list is written before the hand-over, which picks its entry. listpos
// counts from 1 but the screen's Listpos from 0: handing over 2 of A, B, C starts B.avi, whose
// Listpos is 1.
void enterFiles(MovieFixture& m, std::vector<std::string> names, int16_t listpos = 1) {
    m.start();
    std::vector<std::string> lines;
    for (const std::string& name : names) {
        lines.push_back(m.file(name));
    }
    m.writeList(lines);
    m.handOver(listpos);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name comes back.
std::string playing(const MovieFixture& m) {
    const std::string& file = m.movie->MovieFileName;
    return file.substr(file.rfind('/') + 1);
}

// Both limits leave the position alone: 600 stays at 600, and a rewind needs at least 5 s played,
// so 4.9 stays while 5 - 3 gives 2.
TEST(PlaymovieTransport, ForwardAndRewindByCallerAndTheFiveSecondRule) {
    struct Case {
        const char* name;
        double at;
        bool forward;
        int32_t increment;
        double after;
    };
    for (const Case c : {
             Case{"key: 0 counts as 1", 10, true, 0, 11},
             Case{"remote, CREATIVE", 10, true, 3, 13},
             Case{"remote, other receivers", 10, true, 2, 12},
             Case{"at the end nothing", 600, true, 1, 600},
             Case{"rewind before 5 s nothing", 4.9, false, 1, 4.9},
             Case{"rewind at 5 s, CREATIVE", 5, false, 3, 2},
             Case{"rewind key", 10, false, 0, 9},
         }) {
        SCOPED_TRACE(c.name);
        MovieFixture m;
        enterFiles(m, {"A.avi"});
        m.video->at(c.at);
        c.forward ? m.movie->FF_Click(c.increment) : m.movie->RW_Click(c.increment);
        EXPECT_DOUBLE_EQ(m.video->currentPosition(), c.after);
    }
}

TEST(PlaymovieTransport, TheEndOfAMoviePlaysTheNextAndTheLastWrapsToTheFirst) {
    {
        MovieFixture m;
        enterFiles(m, {"A.avi", "B.avi", "C.avi"}, 2);
        m.video->end();
        EXPECT_EQ(playing(m), "C.avi");
        EXPECT_EQ(m.movie->Listpos, 2);
        m.video->end();
        EXPECT_EQ(playing(m), "A.avi");
        EXPECT_EQ(m.video->playState(), media::VideoPlayer::Playing);
        EXPECT_EQ(m.video->currentPosition(), 0);
        // Going back wraps as well: from A.avi, the first, to C.avi, the last.
        m.movie->PreviousMovie();
        EXPECT_EQ(playing(m), "C.avi");
    }
    // A list of one plays that one again.
    MovieFixture one;
    enterFiles(one, {"A.avi"});
    // Drops the calls made on entering, so the exact comparison below shows that a replay opens
    // the file again, with no stop before it.
    one.video->calls.clear();
    one.video->end();
    EXPECT_EQ(one.video->calls, (Calls{"open " + (one.media() / "A.avi").string(), "play"}));
}

TEST(PlaymovieTransport, PauseAndResumeAndThePlayPauseButton) {
    MovieFixture m;
    enterFiles(m, {"A.avi"});
    players::playmovie& p = *m.movie;
    ASSERT_TRUE(p.PausePic.hasBitmap() && p.PlayPic.hasBitmap());
    // Compares addresses, so it tells whose image the button shares, not whether two pictures look
    // alike.
    auto shows = [&](const ui::Picture& picture) { return &p.Image4.picture().image() == &picture.image(); };
    // The button shows what a click will do, so a playing movie has the pause picture.
    EXPECT_TRUE(shows(p.PausePic));

    EXPECT_TRUE(p.PauseIt()) << "it paused the movie";
    EXPECT_TRUE(p.Paused);
    EXPECT_FALSE(p.PauseIt()) << "paused already";
    EXPECT_TRUE(p.Paused);
    p.UnPauseIt();
    EXPECT_FALSE(p.Paused);
    EXPECT_EQ(m.video->playState(), media::VideoPlayer::Playing);

    p.Image4.onClick();
    EXPECT_TRUE(p.Paused);
    EXPECT_TRUE(shows(p.PlayPic));
    EXPECT_EQ(m.video->playState(), media::VideoPlayer::Paused);
    p.Image4.onClick();
    EXPECT_FALSE(p.Paused);
    EXPECT_TRUE(shows(p.PausePic));
    EXPECT_EQ(m.video->playState(), media::VideoPlayer::Playing);

    // With the player stopped, PauseIt still sets Paused but returns false; only the result tells
    // a caller whether it interrupted anything.
    m.video->stop();
    EXPECT_FALSE(p.PauseIt()) << "nothing played";
    EXPECT_TRUE(p.Paused);
}

// Playing on from a key or the remote ends a DVD's scan, so forward and
// rewind work again.
TEST(PlaymovieTransport, PlayingOnEndsADvdScan) {
    MovieFixture m;
    m.start();
    m.handOverDvd();
    players::playmovie& p = *m.movie;
    m.dvd->calls.clear();
    p.FF_Click(2);
    p.RW_Click(2);
    EXPECT_TRUE(p.DVDScanning);
    EXPECT_TRUE(&p.Image4.picture().image() == &p.PlayPic.image());
    // Nothing was paused here, yet UnPauseIt clears DVDScanning and sends play.
    p.UnPauseIt();
    EXPECT_FALSE(p.DVDScanning);
    p.RW_Click(2);
    // One scan forward, played on at normal speed, then the rewind scan.
    EXPECT_EQ(std::count(m.dvd->calls.begin(), m.dvd->calls.end(), "forwards 3"), 1);
    EXPECT_NE(std::find(m.dvd->calls.begin(), m.dvd->calls.end(), "play"), m.dvd->calls.end());
    EXPECT_EQ(m.dvd->calls.back(), "backwards 3");
    EXPECT_TRUE(p.PauseIt()) << "the disc played";
}

TEST(PlaymovieTransport, BackAndAheadOnADvdSkipChaptersInTheTitleAndMoveInMenus) {
    struct Case {
        int32_t domain;
        bool ahead;
        const char* call;
    };
    for (const Case c : {Case{media::DvdPlayer::Title, true, "next chapter"},
                         Case{media::DvdPlayer::Title, false, "previous chapter"},
                         Case{media::DvdPlayer::TitleSetMenu, true, "right"},
                         Case{media::DvdPlayer::VideoManagerMenu, false, "left"}}) {
        MovieFixture m;
        m.start();
        m.handOverDvd();
        // Paused and scanning are both set up first, so the checks at the end prove that the move
        // clears them. The calls are cleared after this, or the pause itself would be counted.
        m.movie->PauseIt();
        m.movie->DVDScanning = true;
        m.dvd->domain = c.domain;
        m.dvd->calls.clear();
        c.ahead ? m.movie->MoveAhead() : m.movie->MoveBack();
        // The whole list is compared: leaving the pause and the scan adds no play call to the one
        // move.
        EXPECT_EQ(m.dvd->calls, Calls{c.call}) << c.call;
        EXPECT_FALSE(m.movie->Paused);
        EXPECT_FALSE(m.movie->DVDScanning);
    }
}

}  // namespace
