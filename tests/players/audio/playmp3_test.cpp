/*
 * Checks that a started player exists in mode 0 and has found the player program's window.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"

namespace {

TEST(Playmp3, IsMadeByTheFormSetAndFindsThePlayerProgram) {
    testsupport::PlayerFixture p;
    p.start();
    ASSERT_NE(p.player, nullptr);
    EXPECT_EQ(p.player->MediaType, 0);
    EXPECT_NE(p.winamp.hWndWinAMP, 0);
}

}  // namespace
