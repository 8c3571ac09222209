// Entering the video player: the list read by its rule, the movie picked by
// number, the resume kept or dropped, the start volume, and what the screen
// shows once it has taken over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieFixture.h"
#include "platform/ui/FormRegistry.h"

namespace {

using testsupport::movie::MovieFixture;
using Calls = std::vector<std::string>;

// The number counts lines of the list as written, while MovieList holds just the playable ones.
// With A, B, a missing C, an empty line and D, number 3 names C; it then picks the third playable
// entry, D, but from its start, as the saved 90 seconds were not D's.
TEST(PlaymovieEntry, TheListIsReadByItsRuleAndTheNumberPicksTheMovie) {
    struct Case {
        const char* name;
        // Counted from 1, unlike the index that Listpos holds after Play.
        int16_t listpos;
        bool doResume;
        const char* plays;  // "" nothing
        bool seeks;         // to the saved 90 s
        bool resumeAfter;   // ResumePlaying afterwards
    };
    // A, B, a missing C and D: D is the third playable entry.
    for (const Case c : {
             // A resume that is carried out or dropped clears ResumePlaying. With DoResume off the
             // flag is left as it was handed over, which is why that row alone expects true.
             Case{"the second entry resumes", 2, true, "B", true, false},
             Case{"a missing entry at the number drops the resume", 3, true, "D", false, false},
             Case{"no resume asked for by the settings", 2, false, "B", false, true},
             Case{"number 0 starts the first", 0, true, "A", false, false},
             Case{"a number past the list starts the first", 9, true, "A", false, false},
         }) {
        SCOPED_TRACE(c.name);
        MovieFixture m;
        m.start();
        core::settings().DoResume = c.doResume;
        const std::string a = m.file("A.avi"), b = m.file("B.avi"), d = m.file("D.avi");
        // C.avi is named without being created, which makes it the missing entry; the empty line
        // must not count as a movie either.
        m.writeList({a, b, (m.media() / "C.avi").string(), "", d});
        m.handOver(c.listpos, true, 90);
        const std::string plays = (m.media() / (std::string(c.plays) + ".avi")).string();
        EXPECT_EQ(m.movie->MovieList, (Calls{a, b, d}));
        EXPECT_EQ(m.movie->MovieFileName, plays);
        // The whole record is compared, so the seek must come between open and play, and no second
        // attempt may slip in.
        Calls expected = {"open " + plays};
        if (c.seeks) {
            expected.push_back("seek 90");
        }
        expected.push_back("play");
        EXPECT_EQ(m.video->calls, expected);
        EXPECT_EQ(m.movie->ResumePlaying, c.resumeAfter);
        // The seek uses up the saved position and sets it to 0; without a seek the 90 stays.
        EXPECT_EQ(m.movie->CurrentPosition, c.seeks ? 0 : 90);
        // Play leaves the index of the movie, from 0.
        EXPECT_EQ(m.movie->Listpos, std::string(c.plays) == "A" ? 0 : std::string(c.plays) == "B" ? 1 : 2);
    }
}

// Three sorts of line that cannot be played: an empty one, a path to no file and a line starting
// with #. The list file itself exists, so the screen stays up with nothing to play and without an
// error in the log, unlike the case of a missing list.
TEST(PlaymovieEntry, AListWithoutPlayableEntriesPlaysNothing) {
    MovieFixture m;
    m.start();
    m.writeList({"", (m.media() / "gone.avi").string(), "# a title"});
    m.handOver(1, true, 90);
    EXPECT_TRUE(m.movie->MovieList.empty());
    EXPECT_EQ(m.movie->MovieFileName, "");
    EXPECT_TRUE(m.video->calls.empty());
    EXPECT_EQ(m.log().find("error"), std::string::npos) << m.log();
    EXPECT_TRUE(m.movie->onScreen());
}

// Without its list the screen goes back to the main menu and stays gone:
// the menu is not hidden behind a black screen.
TEST(PlaymovieEntry, AMissingListLeavesForTheMenuAndTheEntryStops) {
    MovieFixture m;
    m.start();
    // No writeList comes before this, so the hand-over finds no list at all.
    m.handOver(1);
    const core::Settings& s = core::settings();
    EXPECT_EQ(s.CurrentForm, core::form::kMainMenu);
    EXPECT_TRUE(shell::menuForm(*m.forms).onScreen());
    // Looked up by name rather than through m.movie, since the entry has let that screen go and
    // the pointer must not be used.
    EXPECT_EQ(shell::formNamed<shell::VideoPlayerScreen>(core::form::kVideoPlayer), nullptr);
    EXPECT_EQ(m.video->calls, Calls{"stop"}) << "the idle player is stopped, nothing opened";
}

// Road_Movie.avi loses its extension and its underscore becomes a space. The second file is of a
// kind listed in AudioExt and shows artist and title; moving ahead must renew the caption.
TEST(PlaymovieEntry, TheTitleIsTheTagsArtistAndTitleOrTheTitleAlone) {
    MovieFixture m;
    m.start();
    core::settings().AudioExt = {"MP3"};
    const std::string film = m.file("Road_Movie.avi"), clip = m.file("The Band - Song.mp3");
    m.writeList({film, clip});
    m.handOver(1);
    EXPECT_EQ(m.movie->lbFileTitle.caption(), "Road Movie");
    m.movie->MoveAhead();
    EXPECT_EQ(m.movie->lbFileTitle.caption(), "The Band - Song");
}

// The first play fails, so the file is opened a second time and played. A failed play is not noted
// by the fake, which is why the record has two opens but one play. The title falls back to the
// full path, extension included.
TEST(PlaymovieEntry, APlayerThatFailsOnceGivesThePathAsTitleAndPlaysOn) {
    MovieFixture m;
    m.start();
    const std::string film = m.file("Film.avi");
    m.writeList({film});
    m.video->failPlay = true;
    m.handOver(1);
    EXPECT_EQ(m.movie->lbFileTitle.caption(), film);
    EXPECT_EQ(m.video->calls, (Calls{"open " + film, "open " + film, "play"}));
    EXPECT_EQ(m.video->playState(), media::VideoPlayer::Playing);
}

// Three entries in a row on one fixture: a file, a DVD, and a DVD whose player fails. Each is left
// with doquit and the loop is pumped before the next, so that the old screen is gone when the new
// hand-over begins.
TEST(PlaymovieEntry, TheScreenTakesOverWithTheFilePlayerOrTheDvd) {
    MovieFixture m;
    m.start();
    core::Settings& s = core::settings();
    m.writeList({m.file("A.avi")});
    // The library is shown first so that the check below can see the entry hide it.
    m.library().Show();
    m.handOver(1);
    EXPECT_EQ(s.CurrentForm, core::form::kVideoPlayer);
    EXPECT_TRUE(m.movie->onScreen());
    EXPECT_FALSE(m.library().visible());
    EXPECT_FALSE(m.movie->Frame4.visible());
    EXPECT_TRUE(m.movie->Timer1.enabled());
    EXPECT_TRUE(m.movie->MediaPlayer1.visible());
    EXPECT_FALSE(m.movie->DVD1.visible());
    EXPECT_EQ(s.SwappedFrom, 0);
    // 65535 / 50 is 1310.7, which rounds to 1311.
    EXPECT_EQ(s.VolumeStep, 1311) << "a fiftieth of 65535, to the nearest";
    EXPECT_EQ(m.movie->caption(), "D.X: PlayMovie");

    m.movie->doquit();
    m.f.loop.pumpPending();
    m.handOverDvd();
    EXPECT_TRUE(m.movie->DVD1.visible());
    EXPECT_FALSE(m.movie->MediaPlayer1.visible());
    EXPECT_EQ(m.movie->lbFileTitle.caption(), "DVD");
    EXPECT_EQ(m.dvd->calls, (Calls{"play", "screen saver off"}));
    // The film's open and play from the first entry are no longer in the record, so an empty list
    // here means that the DVD entry left the file player alone.
    EXPECT_TRUE(m.video->calls.empty());
    EXPECT_EQ(m.log().find("No valid DVD codec detected."), std::string::npos);

    m.movie->doquit();
    m.f.loop.pumpPending();
    // The screen is fetched before the failure is set, so that failPlay lands on the player the
    // coming hand-over uses.
    m.current();
    m.dvd->failPlay = true;
    m.handOverDvd();
    EXPECT_NE(m.log().find("No valid DVD codec detected."), std::string::npos);
    EXPECT_TRUE(m.movie->onScreen()) << "the entry goes on";
}

// The safe level is 36% of 65535, or 23592.6, rounded to 23593. A higher start volume is cut to it
// on the first entry only: once VideoSafeVolumeApplied is set, a stored 30000 comes through whole.
// The captions are the resulting level in percent, such as 20000 / 65535 = 30.5, shown as 31%.
TEST(PlaymovieEntry, TheStartVolumeIsTheStoredOneWithinTheSafeLevel) {
    struct Case {
        const char* name;
        bool split;
        // Used with split volume only: in the rows without it the stored 100 is ignored and the
        // present level counts.
        const char* stored;  // nullptr: no key
        bool safe;
        bool appliedBefore;
        int32_t current;
        int32_t master;
        const char* shown;
    };
    for (const Case c : {
             Case{"stored above the safe level, first entry", true, "30000", true, false, 5000, 23593,
                  "     Volume : 36%"},
             Case{"stored above, a later entry", true, "30000", true, true, 5000, 30000, "     Volume : 46%"},
             Case{"stored below the safe level", true, "20000", true, false, 5000, 20000,
                  "     Volume : 31%"},
             Case{"nothing stored keeps the level", true, nullptr, false, false, 12345, 12345,
                  "     Volume : 19%"},
             Case{"an empty value is nothing stored", true, "", true, false, 30000, 23593,
                  "     Volume : 36%"},
             Case{"no split volume: the present level capped", false, "100", true, false, 30000, 23593,
                  "     Volume : 36%"},
             Case{"no split volume, no cap", false, "100", false, false, 30000, 30000, "     Volume : 46%"},
         }) {
        SCOPED_TRACE(c.name);
        MovieFixture m;
        core::Settings& s = core::settings();
        s.UseSplitVolume = c.split;
        s.safevolume = c.safe;
        s.safevol_value = 36;
        s.VideoSafeVolumeApplied = c.appliedBefore;
        s.AdjMainVol = false;
        if (c.stored != nullptr) {
            m.store("video_player", "Volume", c.stored);
        }
        m.setMaster(c.current);
        // 777 is a level that no row would produce, so finding it afterwards proves the Wave line
        // was not written.
        m.f.machine.mixer.store(mixer::Line::Wave, mixer::Control::Volume, 777);
        m.start();
        m.writeList({m.file("A.avi")});
        m.handOver(1);
        EXPECT_EQ(m.master(), c.master);
        EXPECT_EQ(m.movie->Vol.caption(), c.shown);
        // With split volume the Wave line gets the same level as the master; without it the line
        // is left alone.
        EXPECT_EQ(m.f.machine.mixer.stored(mixer::Line::Wave, mixer::Control::Volume),
                  c.split ? c.master : 777);
        // The mark is set even when nothing had to be cut or safevolume is off.
        EXPECT_TRUE(s.VideoSafeVolumeApplied);
    }
}

}  // namespace
