// The player screen as the driver meets it: touches on the bar buttons,
// delivered through the desktop as the display delivers them, reach their
// buttons; the now-playing texts are seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "core/volume.h"
#include "playerlink/protocol.h"

namespace {

using testsupport::PlayerFixture;

// The player in front on a queue of three files, playing the first.
struct Touching {
    // The queue file is on disk and the player's fields are set before ReShow, since that call
    // enters the player on them.
    Touching() {
        std::string queue;
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
            // Plain text will do as a song here: p.dxamp reports the state and entry count
            // assigned below, so nothing has to be decoded.
            p.f.folder.write("media/" + std::string(name), "not really audio");
            queue += (p.media() / name).string() + "\r\n";
        }
        p.f.folder.write("dx_audio.m3u", queue);
        p.start();
        p.dxamp.entries = 3;
        p.dxamp.state = dxamp::kStatePlaying;
        p.player->MediaType = shell::mediatype::kPlayerProgram;
        p.player->PlaylistFile = p.queuePath();
        p.player->TrackNo = 2;
        p.player->DidSwitchPlaylist = true;
        p.player->ReShow();
        p.ticks(3);
        // Drops what entering the player sent, so received() answers for later touches only.
        p.dxamp.clear();
    }
    // Aims at the middle of the visible part: x 100 and width 60 give 130. The desktop picks the
    // control at that point, so anything covering the button would take the touch instead. No tick
    // runs between down and up, which keeps it a short touch.
    void touch(const ui::Control& button) {
        const ui::Rect r = button.visibleRect();
        const ui::Point at{r.x + r.width / 2, r.y + r.height / 2};
        p.f.desktop.mouseDown(at, 1, 0);
        p.f.desktop.mouseUp(at, 1, 0);
        p.ticks(1);
    }
    // Messages are compared as whole decimal texts, so 4 does not match 40. Neither their order
    // nor their number is checked.
    bool received(int32_t command) const {
        for (const std::string& m : p.dxamp.received()) {
            if (m == std::to_string(command)) {
                return true;
            }
        }
        return false;
    }
    PlayerFixture p;
};

TEST(PlayerScreen, TheBottomBarsButtonsTakeTheirTouches) {
    Touching t;
    ASSERT_TRUE(t.p.player->FormIsLoadedCompletely) << t.p.log();
    const struct {
        const char* name;
        // A pointer to member, so the table names buttons without an instance; `->*` below picks
        // the one on this player.
        ui::ImageControl players::playmp3::*button;
        int32_t command;
    } cases[] = {
        {"pause", &players::playmp3::TSPauseBtn, dxamp::kPause},
        {"fast forward, a short touch: next", &players::playmp3::TSFastForwardBtn, dxamp::kNext},
        {"rewind, a short touch: previous", &players::playmp3::TSRewindBtn, dxamp::kPrevious},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a command sent in an earlier case could still be found in this one.
        t.p.dxamp.clear();
        t.touch(t.p.player->*c.button);
        EXPECT_TRUE(t.received(c.command));
    }
}

TEST(PlayerScreen, ThePopUpBarsButtonsTakeTheirTouchesWhenItIsOpen) {
    Touching t;
    t.touch(t.p.player->TSPopUpMenuBtn);
    // Stops here if the bar stayed shut, as the shuffle touch would then say nothing about its
    // button.
    ASSERT_TRUE(t.p.player->frmUpperBar.visible());
    t.touch(t.p.player->TSshuffleBtn);
    EXPECT_TRUE(t.received(dxamp::kToggleShuffle));
    EXPECT_TRUE(t.p.player->bShuffle);
}

TEST(PlayerScreen, TheNowPlayingTextsAreSeenOnTheScreen) {
    Touching t;
    players::playmp3& p = *t.p.player;
    p.PlaylistTitle = "Road_Trip";
    p.ReShow();
    t.p.ticks(25);
    // VolUp and setshuffle are called directly because only the texts they leave in their labels
    // matter here, not the touch.
    p.volu().VolumeLevel(30000);
    p.VolUp();
    p.setshuffle();
    const ui::Rect screen{0, 0, 800, 480};
    const struct {
        const char* name;
        const ui::Label& label;
    } texts[] = {{"bit rate", p.lblBitRate},
                 {"track time", p.TrackTimeLabel},
                 {"list title", p.lbPlayListTitle},
                 {"volume", p.Vol},
                 {"shuffle", p.lblShuffle}};
    for (const auto& c : texts) {
        SCOPED_TRACE(c.name);
        // An empty caption would pass the size checks below without showing anything.
        ASSERT_FALSE(c.label.caption().empty());
        EXPECT_TRUE(c.label.shown());
        EXPECT_GE(c.label.width(), c.label.textSize().width) << "the whole text fits";
        EXPECT_GE(c.label.height(), c.label.textSize().height);
        // The intersection equals the label only if no edge sticks out: x 780 with width 40 is cut
        // to 20 at the right edge and fails.
        EXPECT_EQ(c.label.rect().intersected(screen), c.label.rect()) << "inside the screen";
    }
    // The artist is written on the skin's panel, not on a box of its own.
    EXPECT_EQ(p.artistlabel.backStyle(), ui::Label::BackStyle::Transparent);
    EXPECT_EQ(p.ArtistShade.backStyle(), ui::Label::BackStyle::Transparent);
}

}  // namespace
