// The key table: learned codes and fixed keys, first matching row only, the
// DVD's rows, and the keyboard's own pause toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieFixture.h"

namespace {

using testsupport::movie::FakeDvd;
using testsupport::movie::FakeVideo;
using testsupport::movie::MovieFixture;
using Calls = std::vector<std::string>;

// The player with its verbs noted instead of run.
class NotingMovie : public players::playmovie {
public:
    using playmovie::playmovie;
    // Filled by the overrides in the order the key handler calls them, so a key that matched two
    // rows would show up as two entries.
    Calls calls;
    void domute() override { calls.push_back("domute"); }
    void VolUp() override { calls.push_back("VolUp"); }
    void VolDown() override { calls.push_back("VolDown"); }
    // The increment is kept in the text, so the table can check that a key press passes 0.
    void RW_Click(int32_t increment) override { calls.push_back("RW_Click " + std::to_string(increment)); }
    void FF_Click(int32_t increment) override { calls.push_back("FF_Click " + std::to_string(increment)); }
    void MoveBack() override { calls.push_back("MoveBack"); }
    void MoveAhead() override { calls.push_back("MoveAhead"); }
    void Play() override { calls.push_back("Play"); }
    void doquit() override { calls.push_back("doquit"); }
    // After this true the pause key leaves KeyPaused set, which the toggle test relies on.
    bool PauseIt() override {
        calls.push_back("PauseIt");
        return true;
    }
    void UnPauseIt() override { calls.push_back("UnPauseIt"); }
    void Swap() override { calls.push_back("Swap"); }
};

// kb.ini codes: 101 mute, 102 up, ... one each, in the table's order.
struct KeyMovie : MovieFixture {
    KeyMovie() {
        // The screen's type must be chosen before start(), which makes the screen; the cast below
        // is valid only after it.
        makes<NotingMovie>();
        core::Settings& s = core::settings();
        // Counting from 101 keeps the learned codes clear of the fixed keys used here, such as 13,
        // 27 and 37 to 40. The sixteen settings get 101 to 116, so Ok is 110 and Quit is 111.
        int code = 101;
        for (std::string* kb :
             {&s.kbMute, &s.kbVup, &s.kbVdown, &s.kbREW, &s.kbFF, &s.kbBack, &s.kbForward, &s.kbUp, &s.kbDown,
              &s.kbOk, &s.kbQuit, &s.kbPause, &s.kbPlay, &s.kbSearch, &s.kbPower, &s.kbSWMP}) {
            *kb = std::to_string(code++);
        }
        s.kbStartvis = "200";  // not a key of this screen
        start();
        noting = dynamic_cast<NotingMovie*>(movie);
    }
    // Sends one key and returns what it set off. Both records are emptied first, so each press
    // stands alone. The disc player's calls follow the screen's with "dvd " in front; their order
    // relative to the screen's calls is not kept.
    Calls press(int code) {
        noting->calls.clear();
        dvd->calls.clear();
        int key = code, shift = 0;
        noting->Form_KeyDown(key, shift);
        // The handler takes the key by reference and sets it to 0, even for a code that matches no
        // row.
        EXPECT_EQ(key, 0) << "the key goes no further";
        Calls all = noting->calls;
        for (const std::string& call : dvd->calls) {
            all.push_back("dvd " + call);
        }
        return all;
    }
    NotingMovie* noting = nullptr;
};

// Each row gets a new screen, so no state carries over. Learned and fixed codes meet in the same
// action: 106 and 37 both move back. Up and down do something on a DVD only, and Ok plays a file
// but activates the button on a DVD.
TEST(PlaymovieKeys, EachKeyRunsItsRow) {
    struct Case {
        int code;
        bool dvd;
        Calls calls;
    };
    for (const Case& c : {
             Case{101, false, {"domute"}},
             Case{102, false, {"VolUp"}},
             Case{103, false, {"VolDown"}},
             Case{104, false, {"RW_Click 0"}},
             Case{105, false, {"FF_Click 0"}},
             Case{106, false, {"MoveBack"}},
             Case{37, false, {"MoveBack"}},
             Case{107, false, {"MoveAhead"}},
             Case{39, false, {"MoveAhead"}},
             Case{108, false, {}},
             Case{38, true, {"dvd up"}},
             Case{109, true, {"dvd down"}},
             Case{40, false, {}},
             Case{110, false, {"Play"}},
             Case{110, true, {"dvd activate"}},
             Case{111, false, {"doquit"}},
             Case{27, false, {"doquit"}},
             Case{113, false, {"UnPauseIt"}},
             Case{116, false, {"Swap"}},
             Case{200, false, {}},
             Case{13, false, {}},
         }) {
        KeyMovie m;
        m.movie->PlayDVD = c.dvd;
        // Set for the file rows as well, so PlayDVD alone must keep the disc's actions away from a
        // file.
        m.movie->DVD1.setdvd(true);
        // Both start away from their resting values. Any press must put them back, including 200
        // and 13, which run nothing.
        m.movie->Hider = 30;
        m.movie->IRHider = true;
        EXPECT_EQ(m.press(c.code), c.calls) << c.code << (c.dvd ? " on a DVD" : "");
        EXPECT_EQ(m.movie->Hider, 0);
        EXPECT_FALSE(m.movie->IRHider);
    }
}

TEST(PlaymovieKeys, ALearnedCodeOfAFixedKeyActsAsTheEarlierRow) {
    KeyMovie m;
    // 37 is also the fixed key for moving back, but the volume row comes earlier and wins. Below
    // it is the other way round: 27 quits in an earlier row than Swap's, so the learned code for
    // Swap never gets its turn.
    core::settings().kbVup = "37";
    core::settings().kbSWMP = "27";
    EXPECT_EQ(m.press(37), Calls{"VolUp"});
    EXPECT_EQ(m.press(27), Calls{"doquit"});
}

TEST(PlaymovieKeys, ThePauseKeyTogglesItsOwnStateAndPlayResumes) {
    KeyMovie m;
    EXPECT_EQ(m.press(112), Calls{"PauseIt"});
    EXPECT_TRUE(m.movie->KeyPaused);
    EXPECT_EQ(m.press(112), Calls{"UnPauseIt"});
    EXPECT_FALSE(m.movie->KeyPaused);
    // Pauses a third time, so that the play key has a pause to end. It must clear KeyPaused too,
    // or the next pause key would resume instead of pausing.
    m.press(112);
    EXPECT_EQ(m.press(113), Calls{"UnPauseIt"});
    EXPECT_FALSE(m.movie->KeyPaused);
}

// Both conditions are needed: the last row has the Title domain but plays a file, and the
// FirstPlay and Stop rows are DVDs in the wrong domain. Neither sort may reach the disc player.
TEST(PlaymovieKeys, TheSearchKeyOpensTheChapterMenuOnlyInADvdsTitleOrMenus) {
    struct Case {
        bool dvd;
        int32_t domain;
        Calls calls;
    };
    for (const Case& c : {Case{true, media::DvdPlayer::Title, {"dvd menu 7"}},
                          Case{true, media::DvdPlayer::TitleSetMenu, {"dvd menu 7"}},
                          Case{true, media::DvdPlayer::FirstPlay, {}}, Case{true, media::DvdPlayer::Stop, {}},
                          Case{false, media::DvdPlayer::Title, {}}}) {
        KeyMovie m;
        m.movie->PlayDVD = c.dvd;
        m.movie->DVD1.setdvd(true);
        // The domain is set on the fake directly, as no disc is really played here.
        m.dvd->domain = c.domain;
        EXPECT_EQ(m.press(114), c.calls) << c.domain;
    }
}

}  // namespace
