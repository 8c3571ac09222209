// Touches on the player's bar buttons, through the desktop as the display
// delivers them: each reaches its button, not the bar's picture behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "dxamp/protocol.h"

namespace {

using testsupport::PlayerFixture;

// The player in front on a queue of three files, playing the first.
struct Touching {
    // Builds the queue, starts the fixture, then sets the playing state and the player's fields;
    // ReShow comes last because it enters the player with them.
    Touching() {
        std::string queue;
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
            p.f.folder.write("media/" + std::string(name), "not really audio");
            queue += (p.media() / name).string() + "\r\n";
        }
        p.f.folder.write("dx_audio.m3u", queue);
        p.start();
        // Matches the three lines written to the queue file.
        p.dxamp.entries = 3;
        p.dxamp.state = dxamp::kStatePlaying;
        p.player->MediaType = shell::mediatype::kPlayerProgram;
        p.player->PlaylistFile = p.queuePath();
        p.player->TrackNo = 2;
        p.player->DidSwitchPlaylist = true;
        p.player->ReShow();
        p.ticks(3);
        // Forgets the messages of the entry itself; otherwise a test could pass on a command that
        // no touch caused.
        p.dxamp.clear();
    }
    // Takes a control, not coordinates, so the tests hold wherever the layout puts the button.
    // Press and release fall on the same point with no tick between them, and the tick afterwards
    // lets the player's timers run before anything is checked.
    void touch(const ui::Control& button) {
        const ui::Rect r = button.visibleRect();
        const ui::Point at{r.x + r.width / 2, r.y + r.height / 2};
        p.f.desktop.mouseDown(at, 1, 0);
        p.f.desktop.mouseUp(at, 1, 0);
        p.ticks(1);
    }
    // True if the command came at any time since the last clear(), whatever else was received.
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

TEST(PlayerTouch, TheBottomBarsButtonsTakeTheirTouches) {
    Touching t;
    ASSERT_TRUE(t.p.player->FormIsLoadedCompletely) << t.p.log();
    const struct {
        const char* name;
        ui::ImageControl players::playmp3::*button;
        int32_t command;
    } cases[] = {
        {"pause", &players::playmp3::TSPauseBtn, dxamp::kPause},
        {"fast forward, a short touch: next", &players::playmp3::TSFastForwardBtn, dxamp::kNext},
        {"rewind, a short touch: previous", &players::playmp3::TSRewindBtn, dxamp::kPrevious},
    };
    // Fast forward and rewind stand for next and previous here because touch() lets go at once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no messages, so its result rests on its own touch.
        t.p.dxamp.clear();
        t.touch(t.p.player->*c.button);
        EXPECT_TRUE(t.received(c.command));
    }
}

TEST(PlayerTouch, ThePopUpBarsButtonsTakeTheirTouchesWhenItIsOpen) {
    Touching t;
    // The pop-up bar has to be opened first, as the shuffle button is touched where it is visible.
    t.touch(t.p.player->TSPopUpMenuBtn);
    ASSERT_TRUE(t.p.player->frmUpperBar.visible());
    t.touch(t.p.player->TSshuffleBtn);
    // Checks both ends: the command reached p.dxamp, and the player's own flag changed with it.
    EXPECT_TRUE(t.received(dxamp::kToggleShuffle));
    EXPECT_TRUE(t.p.player->bShuffle);
}

}  // namespace
