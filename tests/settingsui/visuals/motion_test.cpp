// The preview's panning backdrop and floating title: their turns at the
// limits, the first frames before any random change, and the order in
// which a random change hands out the new speeds.
#include <gtest/gtest.h>

#include <vector>

#include "ScriptedRandom.h"
#include "settingsui/visuals/PreviewMotion.h"

namespace {

using settingsui::Bounce;
using settingsui::PreviewMotion;

TEST(PreviewMotion, FirstFramesMoveBackdropTowardNegativeAndTitleTurnsAtZero) {
    PreviewMotion m;
    for (int frame = 1; frame <= 20; ++frame) {
        m.stepBackdrop();
        m.stepTitle();
        EXPECT_EQ(m.backX.pos, -frame);
        EXPECT_EQ(m.backY.pos, -frame);
    }
    // The title dips to -1, turns, and climbs from there.
    EXPECT_EQ(m.titleX.pos, 18);
    EXPECT_EQ(m.titleY.pos, 18);
}

struct TurnCase {
    const char* what;
    Bounce PreviewMotion::*bounce;
    int pos;
    int growing;
    int afterPos;
    int afterGrowing;
};

TEST(PreviewMotion, TurnsOnlyBeyondItsLimits) {
    const TurnCase cases[] = {
        {"back x below -300", &PreviewMotion::backX, -301, 0, -298, 1},
        {"back x at -300", &PreviewMotion::backX, -300, 0, -303, 0},
        {"back x above 100", &PreviewMotion::backX, 101, 1, 98, 0},
        {"back x at 100", &PreviewMotion::backX, 100, 1, 103, 1},
        {"back y below -150", &PreviewMotion::backY, -151, 0, -148, 1},
        {"back y above 50", &PreviewMotion::backY, 51, 1, 48, 0},
        {"back y at 50", &PreviewMotion::backY, 50, 1, 53, 1},
        {"title x below 0", &PreviewMotion::titleX, -1, 0, 2, 1},
        {"title x above 89", &PreviewMotion::titleX, 90, 1, 87, 0},
        {"title x at 89", &PreviewMotion::titleX, 89, 1, 92, 1},
        {"title y above 125", &PreviewMotion::titleY, 126, 1, 123, 0},
        {"title y at 125", &PreviewMotion::titleY, 125, 1, 128, 1},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        PreviewMotion m;
        Bounce& b = m.*c.bounce;
        b.pos = c.pos;
        b.growing = c.growing;
        b.up = 3;
        b.down = 3;
        m.stepBackdrop();
        m.stepTitle();
        EXPECT_EQ(b.pos, c.afterPos);
        EXPECT_EQ(b.growing, c.afterGrowing);
    }
}

TEST(PreviewMotion, RandomChangeReseedsThenSetsBackdropThenTitleSpeedsInOrder) {
    testsupport::ScriptedRandom random({0.0, 0.2, 0.5, 0.999, 0.0, 0.5, 0.49, 0.999});
    PreviewMotion m;
    m.randomise(random);
    EXPECT_EQ(random.reseeds, 1);
    const int got[] = {m.backY.up,  m.backY.down,  m.backX.up,  m.backX.down,
                       m.titleX.up, m.titleX.down, m.titleY.up, m.titleY.down};
    const int want[] = {1, 2, 5, 8, 1, 2, 1, 2};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(got[i], want[i]) << i;
    }
    // The same numbers after the reseed give the same speeds.
    m.randomise(random);
    EXPECT_EQ(random.reseeds, 2);
    EXPECT_EQ(m.backX.down, 8);
}

}  // namespace
