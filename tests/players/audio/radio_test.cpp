/*
 * Checks fine tuning and switching off against a fake radio that records each request as text.
 * Both open the radio, send one command and close it again; a refused opening is still followed by
 * a close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingScreens.h"
#include "core/ini.h"

namespace {

using testsupport::EntryFixture;

TEST(Playmp3Radio, FineTuningStepsAndWrapsAtTheBandEnds) {
    struct Case {
        double from;
        bool up;
        double to;
        const char* tuned;
    };
    // The tuned number is the frequency times 20, so 101.3 is sent as 2026. A step beyond one end
    // of the band lands on the other: up from 107.9 gives 87.7.
    const Case cases[] = {
        {101.1, true, 101.3, "frequency 2026"},
        {107.9, true, 87.7, "frequency 1754"},
        {87.7, false, 107.9, "frequency 2158"},
        {99.5, false, 99.3, "frequency 1986"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EntryFixture p;
        core::Settings& s = core::settings();
        s.minfreq = 87.7;
        s.maxfreq = 107.9;
        // As a float, 0.2 is slightly too large, so an unrounded sum would fail the comparison as
        // doubles below.
        s.frequencyincr = 0.2f;
        s.FMRadioOn = true;
        p.player->Freq = c.from;
        c.up ? p.player->FineTuneUp() : p.player->FineTuneDown();
        EXPECT_DOUBLE_EQ(p.player->Freq, c.to);
        EXPECT_EQ(p.radio.actions, (std::vector<std::string>{"open", c.tuned, "close"}));
    }
}

TEST(Playmp3Radio, FineTuningNeedsTheRadioOnAndAReceiverThatOpens) {
    EntryFixture p;
    core::settings().FMRadioOn = false;
    p.player->Freq = 101.1;
    p.player->FineTuneUp();
    EXPECT_TRUE(p.radio.actions.empty());

    core::settings().FMRadioOn = true;
    p.radio.present = false;
    p.player->FineTuneDown();
    // The new frequency is kept only if the radio could be opened.
    EXPECT_DOUBLE_EQ(p.player->Freq, 101.1);
    EXPECT_EQ(p.radio.actions, (std::vector<std::string>{"open refused", "close"}));
}

TEST(Playmp3Radio, TurnOffRadioPowersDownAndKeepsTheFrequency) {
    EntryFixture p;
    core::settings().FMRadioOn = true;
    p.player->Freq = 96.5;
    p.player->RadioCount = 40;
    p.player->TurnOffRadio();
    EXPECT_EQ(p.radio.actions, (std::vector<std::string>{"open", "power off", "close"}));
    EXPECT_FALSE(core::settings().FMRadioOn);
    EXPECT_EQ(p.player->RadioCount, 0);
    EXPECT_EQ(p.setting("dlink_tuner", "currentfreq"), "96.5");
}

}  // namespace
