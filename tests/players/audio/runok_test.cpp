/*
 * Checks what runok() does with the row selected in the player's list. In files mode the result is
 * read from the command texts that reached the player program, in FM mode from the radio's
 * recorded actions, and in both from the player's own fields. The row has to be selected before
 * the call, because runok() takes it from the list and not from an argument. The last two tests
 * cover the ways into the list: cursor verbs, which only move the selection, and the list's own
 * click and paging events.
 */
#include <gtest/gtest.h>

#include "QueueFixture.h"

namespace {

using testsupport::QueueFixture;
using Strings = std::vector<std::string>;

// The now-playing texts ask the player program for its bit rate.
const std::string kBitRate = "126:1";

// A started list of five tracks, the first one playing.
struct Started : QueueFixture {
    // Row n holds n.mp3, and the list text ends each entry with CR LF. The clear comes last, so
    // that received() holds only what a test itself causes and can be compared whole and in order.
    Started() {
        std::string text;
        for (int i = 0; i < 5; ++i) {
            files.push_back(song(std::to_string(i) + ".mp3"));
            text += files.back() + "\r\n";
        }
        handOver(text);
        player->LoadPlaylist();
        dxamp.clear();
    }
    Strings files;
};

// Rows count from 0 and TrackNo from 1, so row 3 gives "121:3" and track 4. Only a change of row
// sends the 121 command and the bit rate question; the row already playing gets just "40045".
TEST(Playmp3Runok, FilesPlayTheChosenRow) {
    struct Case {
        const char* name;
        bool paused;
        int32_t row;
        Strings sent;
        int16_t trackNo;
    } cases[] = {
        {"another row", false, 3, {"121:3", "40045", kBitRate}, 4},
        {"the row playing", false, 0, {"40045"}, 1},
        // Once for the pause, once as the same row; no restart.
        {"the row playing, paused", true, 0, {"40045", "40045"}, 1},
        {"another row, paused", true, 2, {"40045", "121:2", "40045", kBitRate}, 3},
    };
    for (const auto& c : cases) {
        Started p;
        p.player->pause = c.paused;
        // A value other than -1, so that the -1 checked below proves a reset even when the row
        // stays the same.
        p.player->dTrackPos = 12;
        p.player->UCListBox.SelectItem(c.row);
        p.player->runok();
        EXPECT_EQ(p.dxamp.received(), c.sent) << c.name;
        EXPECT_FALSE(p.player->pause) << c.name;
        EXPECT_EQ(p.player->ilistSel, c.row) << c.name;
        EXPECT_EQ(p.player->PlayingRow, c.row) << c.name;
        EXPECT_EQ(p.player->UCListBox.CurrentSong, c.row) << c.name;
        EXPECT_EQ(p.player->TrackNo, c.trackNo) << c.name;
        EXPECT_EQ(p.player->dTrackPos, -1) << c.name;
    }
}

TEST(Playmp3Runok, AnEmptyListDoesNothing) {
    for (const int32_t mode : {1, 2, 3}) {
        QueueFixture p;
        p.player->MediaType = mode;
        p.player->ilistSel = 4;
        p.player->runok();
        EXPECT_EQ(p.dxamp.received(), Strings{});
        EXPECT_EQ(p.radio.actions, Strings{});
        EXPECT_EQ(p.player->ilistSel, 4);
    }
}

TEST(Playmp3Runok, FmTunesTheRowsFrequency) {
    QueueFixture p;
    core::Settings& s = core::settings();
    s.minfreq = 87.5;
    s.maxfreq = 108;
    p.f.folder.write("presets.lst", "99.5:News\r\n101.1:Rock FM\r\n");
    p.player->MediaType = 1;
    p.player->PlaylistFile = p.f.folder.file("presets.lst");
    p.player->Freq = 99.5;
    p.player->LoadPlaylist();
    p.player->UCListBox.SelectItem(1);
    p.player->runok();
    // The radio counts in steps of 0.05 MHz: 101.1 * 20 = 2022. The order matters too, as the
    // tuner is open only around the tuning.
    EXPECT_EQ(p.radio.actions, (Strings{"open", "frequency 2022", "close"}));
    EXPECT_DOUBLE_EQ(p.player->Freq, 101.1);
    EXPECT_EQ(p.player->UCST.Text().substr(0, 7), "Rock FM");
    EXPECT_EQ(p.player->TrackNo, 1);  // the radio keeps its frequency, not a track

    // No receiver: nothing changes, and it is still closed.
    p.radio.actions.clear();
    p.radio.present = false;
    p.player->UCListBox.SelectItem(0);
    p.player->runok();
    EXPECT_DOUBLE_EQ(p.player->Freq, 101.1);
    EXPECT_EQ(p.radio.actions.back(), "close");
    EXPECT_EQ(std::count(p.radio.actions.begin(), p.radio.actions.end(), "frequency 1990"), 0);
}

TEST(Playmp3Runok, CursorVerbsMoveTheListButNotUnderTheVisualisation) {
    Started p;
    using Verb = void (players::playmp3::*)();
    // The second value is the row expected after starting from row 0; -1 means that the landing
    // row of a page move is not checked.
    const std::pair<Verb, int32_t> verbs[] = {
        {&players::playmp3::MoveDown, 1},
        {&players::playmp3::MoveUp, 4},  // wraps to the last row
        {&players::playmp3::PgDn, -1},
        {&players::playmp3::PgUp, -1},
    };
    for (const bool vis : {false, true}) {
        for (const auto& [verb, row] : verbs) {
            p.player->UCListBox.SelectItem(0);
            p.player->VisIsOnscreen = vis;
            p.player->lbLoading.setVisible(true);
            (p.player->*verb)();
            EXPECT_FALSE(p.player->lbLoading.visible());
            if (vis) {
                EXPECT_EQ(p.player->UCListBox.selectedItem(), 0);
            } else if (row >= 0) {
                EXPECT_EQ(p.player->UCListBox.selectedItem(), row);
            }
        }
    }
    // Moving plays nothing.
    EXPECT_EQ(p.dxamp.received(), Strings{});
}

TEST(Playmp3Runok, ListEventsPlayAndHoldThePagingZone) {
    Started p;
    p.player->frmUpperBar.setVisible(true);
    p.player->UCListBox.SelectItem(2);
    p.player->UCListBox.Click();
    EXPECT_EQ(p.dxamp.received(), (Strings{"121:2", "40045", kBitRate}));

    int32_t direction = controls::kPageDown;
    p.player->UCListBox.StartPaging(direction);
    EXPECT_EQ(p.player->heldTouch.HeldButton, 6);
    p.player->TSButtonRepeat = 3;
    p.player->UCListBox.StopPaging();
    // StopPaging has to clear the repeat count along with the held button, or the next hold would
    // start with ticks already counted.
    EXPECT_EQ(p.player->heldTouch.HeldButton, 0);
    EXPECT_EQ(p.player->TSButtonRepeat, 0);
}

}  // namespace
