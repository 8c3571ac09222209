/*
 * These tests call the control's verbs and compare the exact calls that reach the fake player,
 * along with the returned values. They cover three conditions: a working DVD, a control switched
 * off with setdvd(false), and a player that throws. Off or failing, the gated verbs return the
 * same defaults, and one helper runs them for both cases. A few members work regardless of the
 * flag, and some of those pass the player's error on to the caller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "DvdFixture.h"

namespace {

using dvdtest::DvdFixture;
using dvdtest::Log;

// One fast flag serves both directions: ffwd or rwnd from normal speed goes to rate 3 and returns
// true, and either one from fast play goes back to "forward 1" and returns false.
TEST(DvdVerbs, FastPlayAlternatesAndPlayReturnsToNormalSpeed) {
    struct Case {
        const char* name;
        std::function<void(players::DVD&, Log&)> run;
        Log log;
    } cases[] = {
        {"ffwd twice",
         [](players::DVD& d, Log& r) {
             r.push_back(d.ffwd() ? "T" : "F");
             r.push_back(d.ffwd() ? "T" : "F");
         },
         {"forward 3", "T", "forward 1", "F"}},
        {"ffwd then rwnd",
         [](players::DVD& d, Log& r) {
             r.push_back(d.ffwd() ? "T" : "F");
             // Already fast, so this returns to normal speed instead of running backward.
             r.push_back(d.rwnd() ? "T" : "F");
         },
         {"forward 3", "T", "forward 1", "F"}},
        {"rwnd twice",
         [](players::DVD& d, Log& r) {
             r.push_back(d.rwnd() ? "T" : "F");
             r.push_back(d.rwnd() ? "T" : "F");
         },
         {"backward 3", "T", "forward 1", "F"}},
        // From fast play, Play leaves the reset flag and the screen saver alone.
        {"rwnd then Play",
         [](players::DVD& d, Log& r) {
             // The result is dropped here, so the log goes straight from "backward 3" to what Play
             // does.
             d.rwnd();
             r.push_back(std::to_string(d.Play()));
         },
         {"backward 3", "forward 1", "play", "1"}},
        {"Play",
         [](players::DVD& d, Log& r) { r.push_back(std::to_string(d.Play())); },
         {"reset on stop 0", "play", "screen saver off 1", "1"}},
        {"Play after fast play and back",
         [](players::DVD& d, Log& r) {
             d.ffwd();
             d.ffwd();
             r.push_back(std::to_string(d.Play()));
         },
         {"forward 3", "forward 1", "reset on stop 0", "play", "screen saver off 1", "1"}},
    };
    for (const Case& c : cases) {
        DvdFixture f;
        // The results go into the fixture's own log, so each "T" or "F" stands right after the
        // call that led to it.
        c.run(*f.dvd, f.log);
        EXPECT_EQ(f.take(), c.log) << c.name;
    }
}

TEST(DvdVerbs, StopRaisesDVDStopBeforeItStopsAndPauseKeepsThePlace) {
    DvdFixture f;
    // The reset flag goes up before the stop and comes down again before a pause, which is how a
    // pause keeps the place.
    f.dvd->stopdvd();
    EXPECT_EQ(f.take(), (Log{"event stop 1", "reset on stop 1", "stop", "screen saver off 0"}));
    f.dvd->pause();
    EXPECT_EQ(f.take(), (Log{"reset on stop 0", "pause", "screen saver off 0"}));
}

TEST(DvdVerbs, MenusChaptersAndTheMenuKeys) {
    // Menu 0 means resume. The chapter verbs first ask whether their operation is valid, 7 for
    // next and 6 for previous, and go no further if it isn't; the cases that allow just the other
    // number show that each asks for its own.
    const struct {
        std::function<void(players::DVD&)> run;
        std::set<int32_t> valid;
        Log log;
    } cases[] = {
        {[](players::DVD& d) { d.menu(3); }, {}, {"menu 3"}},
        {[](players::DVD& d) { d.menu(0); }, {}, {"resume"}},
        {[](players::DVD& d) { d.nextchapter(); }, {7}, {"valid 7", "next chapter"}},
        {[](players::DVD& d) { d.nextchapter(); }, {6}, {"valid 7"}},
        {[](players::DVD& d) { d.prevchapter(); }, {6}, {"valid 6", "previous chapter"}},
        {[](players::DVD& d) { d.prevchapter(); }, {7}, {"valid 6"}},
        {[](players::DVD& d) {
             d.uparrow();
             d.downarrow();
             d.leftarrow();
             d.rightarrow();
             d.enterbutton();
         },
         {},
         {"up", "down", "left", "right", "activate"}},
        {[](players::DVD& d) {
             d.eject();
             d.disablemouse(true);
             d.setdirectory("/media/VIDEO");
         },
         {},
         {"eject", "own mouse 1", "directory /media/VIDEO"}},
    };
    for (const auto& c : cases) {
        DvdFixture f;
        f.player->validOperations = c.valid;
        c.run(*f.dvd);
        // The first entry serves as the label, so a case needs a log that isn't empty.
        EXPECT_EQ(f.take(), c.log) << c.log.front();
    }
}

// Every verb of a disabled control; the ones that work regardless are apart.
void everyGatedVerb(players::DVD& d, Log& results) {
    d.setVolume(50);
    d.setMute(true);
    d.disablemouse(true);
    d.setdirectory("/x");
    d.eject();
    d.nextchapter();
    d.prevchapter();
    d.menu(3);
    d.menu(0);
    d.uparrow();
    d.downarrow();
    d.leftarrow();
    d.rightarrow();
    d.enterbutton();
    d.stopdvd();
    d.pause();
    // The order in which these three calls run is not fixed by the language. That does no harm
    // while each of them gives 0, but the line would not suit a working player.
    results.push_back("volume " + std::to_string(d.Volume()) + " " + std::to_string(d.volumeup()) + " " +
                      std::to_string(d.volumedown()));
    results.push_back(std::string("mute ") + (d.Mute() ? "T" : "F"));
    results.push_back("directory " + d.directory());
    results.push_back(std::string("fast ") + (d.ffwd() ? "T" : "F") + (d.rwnd() ? "T" : "F"));
    results.push_back("play " + std::to_string(d.Play()));
}

TEST(DvdVerbs, WhileNotADvdEveryVerbIsSilent) {
    DvdFixture f(false);
    // Set away from the defaults, so that a read slipping through would show as 50 and "T" instead
    // of 0 and "F".
    f.player->centibels = -5000;
    f.player->muted = true;
    Log results;
    everyGatedVerb(*f.dvd, results);
    EXPECT_EQ(f.take(), Log{});
    EXPECT_EQ(results, (Log{"volume 0 0 0", "mute F", "directory *", "fast FF", "play 0"}));
    // These work either way.
    EXPECT_EQ(f.dvd->id(), "disc-7");
    // The fake's own defaults, Playing and Title, come through although the control is off.
    EXPECT_EQ(f.dvd->state(), 2);
    EXPECT_EQ(f.dvd->GetCurrentDomain(), 4);
    EXPECT_TRUE(f.dvd->CheckUOPValid(7));
}

TEST(DvdVerbs, AFailingPlayerGivesTheDefaults) {
    DvdFixture f;
    // The helper has no catch, so an error escaping from a gated verb would end the test here.
    f.player->failing = {"*"};
    Log results;
    everyGatedVerb(*f.dvd, results);
    EXPECT_EQ(results, (Log{"volume 0 0 0", "mute F", "directory *", "fast FF", "play 0"}));
    EXPECT_EQ(f.dvd->id(), "0");
    // The value for a failed read; it differs from the 2 and 1 that the tests get for playing and
    // paused.
    EXPECT_EQ(f.dvd->state(), -2);
    // These leave the failure to the caller.
    EXPECT_THROW(f.dvd->renderit(), runtime::Error);
    EXPECT_THROW(f.dvd->GetCurrentDomain(), runtime::Error);
    EXPECT_THROW(f.dvd->CheckUOPValid(7), runtime::Error);
}

// A failure ends the member where it happened; what went before stays done.
TEST(DvdVerbs, AFailureEndsTheMemberAtOnce) {
    DvdFixture f;
    f.player->failing = {"play"};
    EXPECT_EQ(f.dvd->Play(), 0);
    // No "screen saver off 1" follows, as it would after a successful play.
    EXPECT_EQ(f.take(), (Log{"reset on stop 0", "play"}));

    f.player->failing = {"stop"};
    f.dvd->stopdvd();
    EXPECT_EQ(f.take(), (Log{"event stop 1", "reset on stop 1", "stop"}));

    // The fast flag changes before the player is asked.
    f.player->failing = {"forward"};
    // The flag is up although the call failed, so the next ffwd counts as leaving fast play: it
    // asks for "forward 1" and returns false as well.
    EXPECT_FALSE(f.dvd->ffwd());
    f.player->failing = {};
    EXPECT_FALSE(f.dvd->ffwd());
    EXPECT_EQ(f.take(), (Log{"forward 3", "forward 1"}));
}

TEST(DvdVerbs, StateIsThePlayersPlayState) {
    DvdFixture f;
    f.player->stateValue = media::DvdPlayer::Paused;
    EXPECT_EQ(f.dvd->state(), 1);
    // An Integer has 16 bits and ends at 32767.
    f.player->stateValue = 70000;  // no Integer: the conversion fails as a read does
    EXPECT_EQ(f.dvd->state(), -2);
}

}  // namespace
