/*
 * Checks how key codes become player actions. HandleKey compares a code with a table of rows, each
 * with a learned code from the settings, a fixed key or both, and calls the verb of the first
 * match. The recording player notes each verb's name and whether the busy notice was up at that
 * moment. The form's key event and a one-shot timer lead to the same dispatch, and the last test
 * covers the separate filter that tells a fresh key press from repeats and releases.
 */
#include <gtest/gtest.h>

#include "RecordingPlayer.h"
#include "players/audio/keyhookfilter.h"

namespace {

using testsupport::RecordingPlayerFixture;
using Calls = std::vector<std::string>;

// One row of the dispatch table as the tests expect it. The member pointer lets the loop write the
// code into the right settings field without a branch for each key.
struct KeyCase {
    const char* name;
    std::string core::Settings::*code;  // nullptr: only the fixed key
    int key;
    Calls calls;  // "+": the busy notice showed when the verb was called
};

// Every row once, by its learned code or its fixed key.
TEST(Playmp3Keys, EachRowCallsItsVerbWithTheBusyNoticeAsTheRowWants) {
    // The rows for ok, quit and swap expect "-", so the notice must still be down when their verb
    // runs. "ok" and "learned ok" reach the same verb by the fixed 13 and by a stored 118, and 119
    // belongs to no row and must call nothing.
    const KeyCase cases[] = {
        {"mp3toradio", &core::Settings::kbMP3toRadio, 112, {"TSRadio2MP3Btn_Click+"}},
        {"addfav", &core::Settings::kbAddfav, 113, {"AddFavKBIR+"}},
        {"mute", &core::Settings::kbMute, 77, {"domute+"}},
        {"back", nullptr, 37, {"MoveBack+"}},
        {"forward", nullptr, 39, {"MoveAhead+"}},
        {"up", nullptr, 38, {"MoveUp+"}},
        {"down", nullptr, 40, {"MoveDown+"}},
        {"ff", &core::Settings::kbFF, 114, {"DoFF()+"}},
        {"rew", &core::Settings::kbREW, 115, {"DoRW()+"}},
        {"play", &core::Settings::kbPlay, 116, {"DoPlay+"}},
        {"pause", &core::Settings::kbPause, 117, {"DoPause+"}},
        {"vup", &core::Settings::kbVup, 85, {"VolUp+"}},
        {"vdown", &core::Settings::kbVdown, 68, {"VolDown+"}},
        {"ok", nullptr, 13, {"runok-"}},
        {"quit", nullptr, 27, {"doquit-"}},
        {"swap", &core::Settings::kbSWMP, 80, {"Swap-"}},
        {"shuffle", &core::Settings::kbShuffle, 76, {"setshuffle+"}},
        {"startvis", &core::Settings::kbStartvis, 86, {"DoVis+"}},
        {"pageup", &core::Settings::kbpageup, 33, {"PgUp+"}},
        {"pagedown", &core::Settings::kbpagedown, 34, {"PgDn+"}},
        {"learned ok", &core::Settings::kbOk, 118, {"runok-"}},
        {"unassigned", nullptr, 119, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player for each row, so neither recorded calls nor a notice left showing by the
        // source switch carry over.
        RecordingPlayerFixture p;
        if (c.code != nullptr) {
            // Learned codes are stored as decimal text, so 112 becomes "112".
            core::settings().*c.code = std::to_string(c.key);
        }
        p.rec->HandleKey(c.key);
        EXPECT_EQ(p.rec->calls, c.calls);
        // The notice goes with the verb, except for the source switch whose
        // list loading hides it.
        EXPECT_EQ(p.rec->lbLoading.visible(), c.code == &core::Settings::kbMP3toRadio);
    }
}

// The first matching row acts: a learned code equal to a later row's code
// or fixed key belongs to the earlier row.
TEST(Playmp3Keys, TheEarlierRowWinsACodeTwoRowsCarry) {
    // A null "second" means that the clash is with another row's fixed key, not with a second
    // learned code.
    struct Case {
        std::string core::Settings::*first;
        std::string core::Settings::*second;
        int key;
        Calls calls;
    } cases[] = {
        {&core::Settings::kbMute, nullptr, 37, {"domute+"}},   // before back's fixed 37
        {&core::Settings::kbOk, nullptr, 39, {"MoveAhead+"}},  // forward's fixed 39 comes first
        {&core::Settings::kbAddfav, &core::Settings::kbVup, 85, {"AddFavKBIR+"}},
        {&core::Settings::kbStartvis, &core::Settings::kbpagedown, 34, {"DoVis+"}},
        {&core::Settings::kbpageup, nullptr, 27, {"doquit-"}},  // quit's fixed 27 before pageup
    };
    for (const Case& c : cases) {
        RecordingPlayerFixture p;
        core::settings().*c.first = std::to_string(c.key);
        if (c.second != nullptr) {
            core::settings().*c.second = std::to_string(c.key);
        }
        p.rec->HandleKey(c.key);
        // Comparing the whole list also shows that the search stops at the first match. With 85
        // stored for both kbAddfav and kbVup, only AddFavKBIR is recorded, not VolUp after it.
        EXPECT_EQ(p.rec->calls, c.calls) << c.key;
    }
}

TEST(Playmp3Keys, KeysWhileBusyAreDroppedNotQueued) {
    RecordingPlayerFixture p;
    core::settings().IsBusy = true;
    p.rec->HandleKey(38);
    core::settings().IsBusy = false;
    // The flag is down again by now, so a key that had been kept for later would show up during
    // these ticks.
    p.ticks(3);
    EXPECT_TRUE(p.rec->calls.empty());
    EXPECT_FALSE(p.rec->lbLoading.visible());
}

// Both codes match a row, but neither row has anything to do: no GPS module is set, and 9 is not a
// shutdown mode that acts. The notice must still come down and the player form must stay.
TEST(Playmp3Keys, GpsWithoutModuleAndPowerWithoutShutdownOnlyFlashTheNotice) {
    RecordingPlayerFixture p;
    core::Settings& s = core::settings();
    s.GPSModule = 0;
    s.kbGps = "120";
    s.kbPower = "121";
    s.ShutDownMode = 9;  // no power action
    p.rec->HandleKey(120);
    p.rec->HandleKey(121);
    EXPECT_TRUE(p.rec->calls.empty());
    EXPECT_FALSE(p.rec->lbLoading.visible());
    EXPECT_TRUE(p.forms->instance(core::form::kAudioPlayer) != nullptr);
}

// Mode 1 hibernates and leaves the form loaded, ready for when the machine wakes; mode 0 powers
// off and unloads it.
TEST(Playmp3Keys, PowerActsByTheShutDownModeAndEndsTheProgramOnlyForAShutdown) {
    {
        RecordingPlayerFixture p;
        core::settings().kbPower = "121";
        core::settings().ShutDownMode = 1;
        p.rec->HandleKey(121);
        EXPECT_EQ(p.f.machine.power.actions, Calls{"hibernate forced"});
        EXPECT_TRUE(p.rec->loaded());
        EXPECT_FALSE(p.rec->lbLoading.visible());
    }
    {
        RecordingPlayerFixture p;
        core::settings().kbPower = "121";
        core::settings().ShutDownMode = 0;
        p.rec->HandleKey(121);
        EXPECT_EQ(p.f.machine.power.actions, Calls{"poweroff forced"});
        EXPECT_FALSE(p.rec->loaded());
    }
}

TEST(Playmp3Keys, TheFormsKeyDownGoesThroughTheDispatcher) {
    RecordingPlayerFixture p;
    p.rec->keyDown(40, 0);
    // Code 40 gives the same record as a direct HandleKey call, raised notice included.
    EXPECT_EQ(p.rec->calls, Calls{"MoveDown+"});
}

TEST(Playmp3Keys, ADeferredKeyIsDispatchedOnceByTheOneShotTimer) {
    RecordingPlayerFixture p;
    // The code and the flag are set before the timer is enabled, since the timer's handler reads
    // them. Afterwards it has cleared both and switched itself off, so later ticks cannot dispatch
    // the key again.
    p.rec->PressedKeyCode = 38;
    p.rec->KeyHasBeenPressed = true;
    p.rec->tmrPhatB.setEnabled(true);
    p.f.loop.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(p.rec->calls, Calls{"MoveUp+"});
    EXPECT_FALSE(p.rec->tmrPhatB.enabled());
    EXPECT_EQ(p.rec->PressedKeyCode, 0);
    EXPECT_FALSE(p.rec->KeyHasBeenPressed);
    p.ticks(2);
    EXPECT_EQ(p.rec->calls.size(), 1u);
}

// The filter keeps no state: the caller passes in the previous key state and stores the one
// returned. "counts" is false only for a press that follows a release, and true for releases and
// for repeats of a held key.
TEST(Playmp3Keys, TheHookFilterPassesReleasesAndTheRepeatsOfAHeldKey) {
    constexpr int32_t up = 0;
    // Flag 0 gives a negative value for "down", and 0x80 gives 0 for "up". Steps therefore carry
    // this integer, not a bool.
    const int32_t down = players::HookKeyDownBit(0);
    EXPECT_LT(down, 0);
    EXPECT_EQ(players::HookKeyDownBit(0x80), up);
    struct Step {
        int32_t down;
        bool counts;
    };
    // From the start (nothing seen yet): tap, hold with repeats, release, tap.
    const Step steps[] = {{down, false}, {up, true}, {down, false}, {down, true},
                          {down, true},  {up, true}, {up, true},    {down, false}};
    int32_t last = 0;
    for (const Step& step : steps) {
        const players::KeyHookVerdict v = players::FilterHookKey(step.down, last);
        EXPECT_EQ(v.counts, step.counts);
        EXPECT_EQ(v.lastKeyDown, step.down);
        // Feeds each result into the next step. The fourth step is "down" after "down" and so a
        // repeat, while the last is "down" after "up" and so a fresh press.
        last = v.lastKeyDown;
    }
}

}  // namespace
