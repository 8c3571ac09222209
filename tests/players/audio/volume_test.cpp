/*
 * Checks the player's volume steps, their percentage label, the soft mute with its timed ramp, the
 * saved mute of each input line and the mouse wheel. Levels are set and read straight at a
 * simulated mixer, so the player's own arithmetic is what gets tested. The soft mute runs the
 * event loop between its steps, which lets timers send input or a quit into the middle of a ramp,
 * and the simulated clock makes its length exact. Tests that need another mixer install it before
 * start().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "ControlsSupport.h"
#include "platform/mixer/Mixer.h"

namespace {

using mixer::Control;
using mixer::Line;
using testsupport::PlayerFixture;
using namespace std::chrono_literals;

constexpr int32_t kMax = 65535;
// 65535 / 50 is 1310.7, rounded to 1311.
constexpr int32_t kStep = 1311;  // a fiftieth of the range

struct VolumePlayer : PlayerFixture {
    // The settings are written after start(), so they hold whatever the entry has worked out. A
    // ramp step takes 50 ms, which the timings below rely on.
    VolumePlayer() {
        start();
        core::settings().VolumeStep = kStep;
        core::settings().AdjMainVol = true;
        player->softMute.MuteStepDelay = 50;
        player->MediaType = shell::mediatype::kPlayerProgram;
    }
    // These three go straight to the mixer and bypass the player, so setting a level shows no
    // label.
    int32_t master() const { return f.machine.mixer.stored(Line::Master, Control::Volume); }
    void setMaster(int32_t v) { f.machine.mixer.store(Line::Master, Control::Volume, v); }
    bool masterMuted() const { return f.machine.mixer.stored(Line::Master, Control::Mute) == 1; }
};

TEST(Playmp3Volume, StepsStayInsideTheRangeAndTheLabelShowsThePercentage) {
    struct Case {
        bool up;
        int32_t before;
        int32_t after;
        const char* caption;  // empty: not shown
    };
    // 65000 is 99.2 % and stays put, while 64800 is 98.9 % and may still step: 66111 is cut to
    // 65535. Going down, 1000 - 1311 is cut to 0. In between, 13110 + 1311 = 14421 is 22 %.
    for (const Case c :
         {Case{true, 65000, 65000, ""},  // at 99 % and above: no step
          Case{true, 64800, kMax, "      Volume : 100%"}, Case{true, 13110, 14421, "      Volume : 22%"},
          Case{false, 1000, 0, "      Volume : 0%"}, Case{false, 14421, 13110, "      Volume : 20%"}}) {
        VolumePlayer p;
        p.setMaster(c.before);
        // A marker value: if it has changed, the label was shown. The check below expects that
        // just when a caption is expected.
        p.player->VolShownAt = 7;
        c.up ? p.player->VolUp() : p.player->VolDown();
        EXPECT_EQ(p.master(), c.after) << c.before;
        EXPECT_EQ(p.player->Vol.caption(), c.caption) << c.before;
        EXPECT_EQ(p.player->VolShownAt != 7, std::string(c.caption).size() > 0) << c.before;
    }
}

TEST(Playmp3Volume, ATapBetweenTicksTakesOneStepAndAHoldNoMore) {
    VolumePlayer p;
    p.setMaster(13110);
    p.player->TSVolUpBtn.onMouseDown({});
    EXPECT_EQ(p.player->heldTouch.HeldButton, 1);
    // No tick came between press and release, so the release itself takes the step; otherwise a
    // quick tap would be lost.
    p.player->TSVolUpBtn.onMouseUp({});
    EXPECT_EQ(p.player->heldTouch.HeldButton, 0);
    EXPECT_EQ(p.master(), 13110 + kStep);

    // Held for three ticks: the status timer's three steps, none on release.
    p.player->TSVolDownBtn.onMouseDown({});
    for (int i = 0; i < 3; ++i) {
        p.player->VolDown();
    }
    p.player->TSVolDownBtn.onMouseUp({});
    // 14421 - 3 * 1311 = 10488: a fourth step on release would give 9177.
    EXPECT_EQ(p.master(), 13110 + kStep - 3 * kStep);

    // A new press starts afresh: the ticks of the earlier hold must not swallow this tap's step,
    // which leads from 10488 to 9177.
    p.player->TSVolDownBtn.onMouseDown({});
    p.player->TSVolDownBtn.onMouseUp({});
    EXPECT_EQ(p.master(), 13110 - 3 * kStep);
}

TEST(Playmp3Volume, SoftMuteRampsDownAndBackWhileTheLoopRuns) {
    VolumePlayer p;
    p.setMaster(10 * kStep);
    // Input during the ramp changes nothing.
    int ticksSeen = 0;
    // Fires inside domute, which runs the loop while it fades. Both calls must be ignored there: a
    // step would spoil the level and a nested domute would turn the ramp round.
    event::Timer during(p.f.loop, [&] {
        ++ticksSeen;
        p.player->VolUp();
        p.player->domute();
    });
    // At 120 ms the ticks fall between the 50 ms steps, several times in each 500 ms ramp.
    during.setInterval(120);
    during.setEnabled(true);

    auto t0 = p.f.clock.now();
    p.player->domute();
    EXPECT_EQ(p.f.clock.now() - t0, 500ms);  // ten steps of 50 ms
    EXPECT_GT(ticksSeen, 0);
    EXPECT_EQ(p.master(), 0);
    // At the end of the ramp the master's mute switch is set too, not just its level brought to 0.
    EXPECT_TRUE(p.masterMuted());
    EXPECT_TRUE(p.player->softMute.IsMuted);
    EXPECT_FALSE(p.player->softMute.MuteFading);
    EXPECT_EQ(p.player->Vol.caption(), "      Volume : Muted");

    p.player->VolUp();  // muted: nothing
    EXPECT_EQ(p.master(), 0);

    t0 = p.f.clock.now();
    p.player->domute();
    EXPECT_EQ(p.f.clock.now() - t0, 500ms);
    // The level from before the mute comes back exactly, although VolUp was called while muted.
    EXPECT_EQ(p.master(), 10 * kStep);
    EXPECT_FALSE(p.masterMuted());
    EXPECT_FALSE(p.player->softMute.IsMuted);
    EXPECT_FALSE(p.player->softMute.MuteFading);
    EXPECT_EQ(p.player->Vol.caption(), "      Volume : 20%");
    during.setEnabled(false);

    // At level 0 there is nothing to fade, and IsMuted must stay false, or the next press would
    // count as an unmute.
    p.setMaster(0);
    p.player->domute();  // nothing to mute
    EXPECT_FALSE(p.player->softMute.IsMuted);
}

// Half a per cent shows as on entry and in the video player, rounded away
// from zero, whichever way the level came (101 of 200 is 50.5 %).
TEST(Playmp3Volume, HalfAPerCentShowsTheSameAfterEveryStep) {
    struct Case {
        bool up;
        int32_t before;
        const char* caption;
    };
    // Steps of 1 on a maximum of 200: 100 up and 102 down both reach 101, 103 is 51.5 % and shows
    // 52, and 1 is 0.5 % and shows 1, where rounding half to even would show 0.
    for (const Case c : {Case{true, 100, "      Volume : 51%"}, Case{false, 102, "      Volume : 51%"},
                         Case{true, 102, "      Volume : 52%"}, Case{false, 2, "      Volume : 1%"}}) {
        // The plain fixture, because the card has to be installed before start().
        PlayerFixture p;
        testsupport::RecordingMixers card(200);
        mixer::ScopedSystem installed(card);
        p.start();
        core::settings().VolumeStep = 1;
        card.setMaster(c.before);
        c.up ? p.player->VolUp() : p.player->VolDown();
        EXPECT_EQ(p.player->Vol.caption(), c.caption) << c.before;
    }
}

// Leaving the player ends a soft mute's fade where it is: the menu does not
// wait for it, and the master is not muted behind the driver's back later.
TEST(Playmp3Volume, AQuitDuringTheSoftMuteEndsTheFade) {
    for (const bool muting : {true, false}) {
        SCOPED_TRACE(muting ? "muting" : "unmuting");
        VolumePlayer p;
        p.player->FormIsLoadedCompletely = true;
        p.setMaster(10 * kStep);
        if (!muting) {
            // A complete mute first, before the quitting timer exists, so the quit falls into the
            // fade back up and the starting level is 0.
            p.player->domute();
        }
        const int32_t from = p.master();
        bool quit = false;
        event::Timer during(p.f.loop, [&] {
            // The timer may tick again before it is switched off; the quit is sent once.
            if (!quit) {
                quit = true;
                p.player->doquit();
            }
        });
        during.setInterval(120);
        during.setEnabled(true);
        const auto t0 = p.f.clock.now();
        p.player->domute();
        during.setEnabled(false);
        ASSERT_TRUE(quit);
        // The quit comes at 120 ms, inside the third step of 50 ms, so the ramp ends at 150 ms
        // with three steps taken: 13110 falls to 9177, or 0 rises to 3933.
        EXPECT_EQ(p.f.clock.now() - t0, 150ms) << "the step the quit came in";
        EXPECT_EQ(p.master(), muting ? from - 3 * kStep : from + 3 * kStep);
        EXPECT_FALSE(p.masterMuted());
        // Not muted in either direction: a fade cut short on its way down does not count as a
        // mute.
        EXPECT_FALSE(p.player->softMute.IsMuted);
        EXPECT_FALSE(p.player->softMute.MuteFading) << "the next press fades again";
    }
}

// Small mixers: a step rounds to 0 at a maximum of 25 and below, and a
// maximum of 0 has no percentage. Every ramp ends, no level leaves the range.
TEST(Playmp3Volume, SmallMaximaKeepEveryLevelInRangeAndEveryRampEnds) {
    // The steps worked out below are 0, 0, 0, 1, 2 and 1311: 25 / 50 is exactly a half and goes to
    // the even 0, while 26 / 50 is just above it and gives 1.
    for (const int32_t maximum : {0, 1, 25, 26, 100, 65535}) {
        PlayerFixture p;
        testsupport::RecordingMixers card(maximum);
        mixer::ScopedSystem installed(card);
        p.start();
        // As entry works the step out: a fiftieth, half to even.
        core::settings().VolumeStep = static_cast<int32_t>(std::nearbyint(maximum / 50.0));
        p.player->softMute.MuteStepDelay = 1;
        card.setMaster(maximum / 2);

        // More calls than the roughly fifty steps of the whole range, so the level must have
        // reached its end. With a step setting of 0 this holds only if the player still moves by
        // something.
        for (int i = 0; i < 60; ++i) {
            p.player->VolUp();
        }
        // The caption may be empty because at a maximum of 0 VolUp has no percentage to show.
        EXPECT_TRUE(p.player->Vol.caption().empty() || card.master() == maximum) << maximum;
        for (int i = 0; i < 60; ++i) {
            p.player->VolDown();
        }
        EXPECT_EQ(card.master(), 0) << maximum;
        EXPECT_EQ(p.player->Vol.caption(), "      Volume : 0%") << maximum;
        for (int i = 0; i < 3; ++i) {
            p.player->VolUp();
        }
        // Above 0 except at a maximum of 0, where both domute calls below must leave everything as
        // it is.
        const int32_t level = card.master();
        p.player->domute();
        EXPECT_EQ(p.player->softMute.IsMuted, level > 0) << maximum;
        p.player->domute();
        EXPECT_FALSE(p.player->softMute.IsMuted) << maximum;
        EXPECT_EQ(card.master(), level) << maximum;
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(card.outOfRange().empty()) << maximum << ": " << card.outOfRange().front();
    }
}

TEST(Playmp3Volume, AMixerThatIgnoresLevelsDoesNotHoldTheMuteRampForEver) {
    PlayerFixture p;
    testsupport::RecordingMixers card(kMax);
    mixer::ScopedSystem installed(card);
    p.start();
    core::settings().VolumeStep = kStep;
    p.player->softMute.MuteStepDelay = 50;
    card.setMaster(10 * kStep);
    // The level read back stays at 13110 whatever is written, so a ramp that waited to read 0
    // would never end.
    card.state().ignoreWrites = true;
    const auto t0 = p.f.clock.now();
    p.player->domute();
    EXPECT_TRUE(p.player->softMute.IsMuted);
    // Ten steps are due, and the bound leaves room for two more. The second bound covers both
    // ramps, as it counts from the same start.
    EXPECT_LE(p.f.clock.now() - t0, 12 * 50ms);
    p.player->domute();
    EXPECT_FALSE(p.player->softMute.IsMuted);
    EXPECT_LE(p.f.clock.now() - t0, 24 * 50ms);
}

TEST(Playmp3Volume, EachInputLineKeepsItsOwnSavedMute) {
    VolumePlayer p;
    auto& card = p.f.machine.mixer;
    card.store(Line::LineIn, Control::Mute, 1);
    card.store(Line::CompactDisc, Control::Mute, 0);
    p.player->MuteLine(1, true);
    p.player->MuteLine(2, true);
    EXPECT_EQ(card.stored(Line::LineIn, Control::Mute), 1);
    EXPECT_EQ(card.stored(Line::CompactDisc, Control::Mute), 1);
    p.player->RestoreMuteState(1);
    p.player->RestoreMuteState(2);
    EXPECT_EQ(card.stored(Line::LineIn, Control::Mute), 1);
    EXPECT_EQ(card.stored(Line::CompactDisc, Control::Mute), 0);

    // Unmuting clears the switch even though the state restored just before was muted.
    p.player->UnMuteLine(1);
    EXPECT_EQ(card.stored(Line::LineIn, Control::Mute), 0);
    p.player->MuteLine(4, true);
    EXPECT_TRUE(p.masterMuted());
    p.player->UnMuteLine(4);
    p.player->RestoreMuteState(4);
    EXPECT_TRUE(p.masterMuted());
}

TEST(Playmp3Volume, WheelInVolumeModeTakesMouseIncrementSteps) {
    VolumePlayer p;
    core::settings().MouseFunction = 1;
    core::settings().MouseIncrement = 3;
    p.setMaster(20 * kStep);
    // Three steps per wheel event, from 20 to 23. Only the sign of the delta counts: -1 below
    // takes the same three steps back, and 0 does nothing.
    p.player->MouseHelper1_MouseWheel(120);
    EXPECT_EQ(p.master(), 23 * kStep);
    p.player->MouseHelper1_MouseWheel(-1);
    EXPECT_EQ(p.master(), 20 * kStep);
    p.player->MouseHelper1_MouseWheel(0);
    EXPECT_EQ(p.master(), 20 * kStep);
    // Set directly, not through domute, so the level stays at 20 steps and shows that the wheel is
    // ignored while muted.
    p.player->softMute.IsMuted = true;
    p.player->MouseHelper1_MouseWheel(120);
    EXPECT_EQ(p.master(), 20 * kStep);
}

}  // namespace
