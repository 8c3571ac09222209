/*
 * These tests check the control's volume in percent against the player's in centibels, where 0 is
 * full and -10000 is silent, so one percent is 100 centibels. They cover setting, reading back
 * with rounding, stepping up and down, and muting. The fake refuses values outside that range,
 * which is how the tests reach the failing steps.
 */
#include <gtest/gtest.h>

#include "DvdFixture.h"

namespace {

using dvdtest::DvdFixture;
using dvdtest::Log;

TEST(DvdVolume, PercentSetsCentibels) {
    // Percent times 100, less 10000: 50 gives -5000. Above 100 the value is held at full, while a
    // negative one never reaches the player.
    const struct {
        int32_t percent;
        int32_t centibels;
    } cases[] = {{0, -10000}, {1, -9900}, {50, -5000}, {99, -100}, {100, 0}, {150, 0}};
    for (const auto& c : cases) {
        DvdFixture f;
        f.dvd->setVolume(c.percent);
        EXPECT_EQ(f.player->centibels, c.centibels) << c.percent;
    }
    DvdFixture f;
    f.dvd->setVolume(-1);
    EXPECT_EQ(f.take(), Log{});
}

// Halves go to the even neighbour; anything at or beyond the ends is 0 or 100.
TEST(DvdVolume, CentibelsReadAsPercent) {
    // -5050 is 49.5 percent and reads 50, but -5150 is 48.5 and reads 48.
    const struct {
        int32_t centibels;
        int32_t percent;
    } cases[] = {{0, 100},   {-10000, 0}, {-12000, 0}, {-5050, 50}, {-5150, 48},
                 {-9950, 0}, {-50, 100},  {-150, 98},  {-100, 99},  {-5000, 50}};
    for (const auto& c : cases) {
        DvdFixture f;
        f.player->centibels = c.centibels;
        EXPECT_EQ(f.dvd->Volume(), c.percent) << c.centibels;
    }
}

TEST(DvdVolume, StepsUpAndDown) {
    // The step is 10 points unless incvolume changes it: from -5000, up gives -4000, which is 60.
    struct Case {
        int32_t start;
        int inc;  // incvolume's argument first, 0: none
        bool up;
        int32_t result;
        int32_t after;
    } cases[] = {
        {0, 0, true, 100, 0},      // already full: nothing asked
        {-500, 0, true, 0, -500},  // +500 asked for is refused: 0, the volume stays
        {-1000, 0, true, 100, 0},      {-5000, 0, true, 60, -4000},  {-5000, 5, true, 55, -4500},
        {-5000, 0, false, 40, -6000},  {-5000, 1, false, 49, -5100}, {-5000, 10, true, 60, -4000},
        {-5000, 11, false, 40, -6000},                               // out of range: the step stays
        {-5000, 3, false, 47, -5300},  {-9500, 0, false, 0, -9500},  // -10500 is refused: 0, the volume stays
    };
    for (const Case& c : cases) {
        DvdFixture f;
        f.player->centibels = c.start;
        if (c.inc != 0) {
            f.dvd->incvolume(c.inc);
        }
        EXPECT_EQ(c.up ? f.dvd->volumeup() : f.dvd->volumedown(), c.result) << c.start << " " << c.inc;
        EXPECT_EQ(f.player->centibels, c.after) << c.start << " " << c.inc;
    }
    DvdFixture f;
    f.player->centibels = -500;
    f.dvd->volumeup();
    EXPECT_EQ(f.take(), (Log{"volume 500"}));  // passed on unchanged
}

TEST(DvdVolume, StepIsKeptWhileDisabledAndZeroIsNoStep) {
    DvdFixture f(false);
    f.dvd->incvolume(2);
    // Ignored, so the step of 2 holds: -5200 reads 48, where the default step would give 40.
    f.dvd->incvolume(0);
    f.dvd->setdvd(true);
    f.player->centibels = -5000;
    EXPECT_EQ(f.dvd->volumedown(), 48);
}

TEST(DvdVolume, MuteFollowsThePlayerWhileEnabled) {
    DvdFixture f;
    f.player->muted = true;
    EXPECT_TRUE(f.dvd->Mute());
    f.dvd->setMute(false);
    EXPECT_EQ(f.take(), (Log{"mute 0"}));
    f.dvd->setdvd(false);
    // The fake's muted is still true, since its setMute only logs; false comes from the control
    // being off.
    EXPECT_FALSE(f.dvd->Mute());
    f.dvd->setMute(true);
    EXPECT_EQ(f.take(), Log{});
}

}  // namespace
