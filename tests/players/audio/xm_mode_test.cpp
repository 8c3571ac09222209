/*
 * Checks the player's XM radio mode: how channel reports become list rows, labels, logos and
 * messages to other screens, and how the mode is entered. A test fills the channel table first and
 * then calls UpdateChanInfo, which reads the texts from there and either appends a row or rewrites
 * the listed one. The tuned channel, the list file in use, the media type and the screen in front
 * decide what else a report changes. SwitchToXM runs the event loop while it waits for a pending
 * standby, so a timer can answer in the middle of the call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "RadioFixture.h"
#include "StatusFixture.h"
#include "platform/event/Timer.h"
#include "platform/ui/Image.h"

namespace {

using testsupport::title;
using testsupport::radio::Calls;
using testsupport::radio::RadioFixture;
using Row = RadioFixture::Row;
using Rows = std::vector<Row>;

// The player in XM mode on the all-channels list, nothing listed yet.
struct XMRows : RadioFixture {
    XMRows() {
        player->MediaType = shell::mediatype::kXmRadio;
        // An empty list file name stands for all channels; with a name set, reports add no rows.
        player->PlaylistFile.clear();
        // As the list loader leaves it with no channel valid yet.
        player->UCListBox.LoadList();
        // Forgets the calls made during setup, so a test sees only those its own reports cause.
        calls.clear();
    }
};

TEST(Playmp3XM, NewChannelsAreAppendedWithNoDataForMissingTexts) {
    struct Case {
        const char* name;
        bool hideNumber;
        const char* artist;
        const char* songTitle;
        // The row's text, its title and the channel number, which the list holds as the row's file
        // name.
        Row row;
    };
    const Case cases[] = {
        {"full report",
         false,
         "The Band",
         "Night Drive",
         {"12 - Rock Hits - The Band - ", "Night Drive", "12"}},
        {"number hidden", true, "The Band", "Night Drive", {"Rock Hits - The Band - ", "Night Drive", "12"}},
        {"no title", false, "The Band", "", {"12 - Rock Hits - No Data - ", "No Data", "12"}},
        {"no artist", false, "", "Night Drive", {"12 - Rock Hits - No Data - ", "No Data", "12"}},
    };
    // If either the artist or the title is missing, a new row shows "No Data" for both, even for
    // the one that was reported.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMRows p;
        // Hides the number in the text only; the row keeps "12" as its file name, by which the
        // channel is found.
        core::settings().hideXMChanNo = c.hideNumber;
        p.xm->xmChannel = 5;
        // A marker text: it must survive, as channel 5 is tuned and the report is for channel 12.
        p.player->lblBitRate.setCaption("before");
        p.table.set(12, "Rock Hits", c.artist, c.songTitle);
        p.player->UpdateChanInfo(12);
        EXPECT_EQ(p.rows(), Rows{c.row});
        EXPECT_EQ(p.player->lblBitRate.caption(), "before") << "not the tuned channel";
        EXPECT_TRUE(p.calls.empty());
    }
}

TEST(Playmp3XM, ReportsRewriteListedRowsAndAreIgnoredElsewhere) {
    XMRows p;
    p.xm->xmChannel = 5;
    p.table.set(12, "Rock Hits", "The Band", "");
    p.player->UpdateChanInfo(12);
    ASSERT_EQ(p.rows(), (Rows{{"12 - Rock Hits - No Data - ", "No Data", "12"}}));
    // A later report keeps the reported artist and an empty title.
    p.player->UpdateChanInfo(12);
    EXPECT_EQ(p.rows(), (Rows{{"12 - Rock Hits - The Band - ", "", "12"}}));

    // Channel 20 is not listed, so any report that is not ignored would show as an extra row
    // against this copy.
    const Rows listed = p.rows();
    p.table.set(20, "Jazz", "Trio", "Blue");
    p.player->PlaylistFile = "/lists/favorites.xcl";  // a list file: its rows are fixed
    p.player->UpdateChanInfo(20);
    // Each barrier is taken away before the next is set, so every refusal is tested on its own.
    p.player->PlaylistFile.clear();
    p.player->LoadingChannelList = true;
    p.player->UpdateChanInfo(20);
    p.player->LoadingChannelList = false;
    for (const int32_t mode : {shell::mediatype::kFmRadio, shell::mediatype::kPlayerProgram}) {
        p.player->MediaType = mode;
        p.player->UpdateChanInfo(20);
    }
    EXPECT_EQ(p.rows(), listed);
}

TEST(Playmp3XM, TheTunedChannelPlaysAndOnlyTheScreenInFrontIsTold) {
    XMRows p;
    p.xm->xmChannel = 12;
    p.table.set(3, "News", "Anchor", "Headlines");
    // Listed first, so channel 3 takes row 0 and channel 12 becomes row 1, the CurrentSong
    // expected below.
    p.player->UpdateChanInfo(3);
    p.table.set(12, "Rock Hits", "The Band", "Night Drive");
    core::settings().CurrentForm = core::form::kGps;
    p.player->UpdateChanInfo(12, true);
    // Its first report adds it as the playing row; nothing is pushed on that path.
    EXPECT_EQ(p.player->UCListBox.CurrentSong, 1);
    EXPECT_EQ(p.player->UCListBox.GetSelectedFileName(), "12");
    EXPECT_EQ(p.player->lblBitRate.caption(), "XM12 - Rock Hits");
    EXPECT_EQ(p.player->artistlabel.caption(), "The Band");
    EXPECT_EQ(title(*p.player), "Night Drive");
    // The GPS screen is in front and would be told, but this report appended the row; the same
    // screen is told below, once the row exists.
    EXPECT_TRUE(p.calls.empty());

    struct Case {
        const char* front;
        Calls told;
    };
    // A screen is told only if its name matches exactly, and the player's own screen in front
    // needs no message.
    const Case cases[] = {
        {core::form::kGps, {"frmGPS.SetfrmGPSText", "frmGPS.ReDrawStatus"}},
        {core::form::kExtAppTools, {"ExtAppTools.SetExtAppText"}},
        {core::form::kAudioPlayer, {}},
        {"frmgps", {}},  // exactly the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.front);
        p.calls.clear();
        core::settings().CurrentForm = c.front;
        // A different title in each round, so the label check cannot pass on what an earlier round
        // left behind.
        p.table.set(12, "Rock Hits", "Other Band", std::string("Song for ") + c.front);
        // Called without the second argument: being the tuned channel is enough to update the
        // labels and tell the screen in front.
        p.player->UpdateChanInfo(12);
        EXPECT_EQ(p.calls, c.told);
        EXPECT_EQ(title(*p.player), std::string("Song for ") + c.front);
    }

    // bCurrent for another channel selects and rewrites its row; the tuned one keeps playing.
    p.table.set(3, "News", "Anchor", "Weather");
    p.player->UpdateChanInfo(3, true);
    EXPECT_EQ(p.player->UCListBox.GetSelectedFileName(), "3");
    // Selection and playing row are separate: channel 3 is selected in row 0, while row 1 with
    // channel 12 goes on playing.
    EXPECT_EQ(p.player->UCListBox.CurrentSong, 1);
    EXPECT_EQ(p.player->lblBitRate.caption(), "XM12 - Rock Hits");
}

TEST(Playmp3XM, RemovingAChannelLeavesTheOtherRowsAsTheyWere) {
    XMRows p;
    for (const int16_t ch : {5, 7, 9}) {
        p.table.set(ch, "Ch" + std::to_string(ch), "A", "T");
        p.player->UpdateChanInfo(ch);
    }
    // Taken from the middle, so the row of channel 9 moves up and has to bring its text, title and
    // file name along.
    p.player->RemoveChannel(7);
    p.player->RemoveChannel(8);  // no row: nothing happens
    EXPECT_EQ(p.rows(), (Rows{{"5 - Ch5 - A - ", "T", "5"}, {"9 - Ch9 - A - ", "T", "9"}}));
}

TEST(Playmp3XM, AnUnreadableLogoMeansNoPictureAndOneLogLine) {
    XMRows p;
    // The logo's file name comes from the channel name, with an underscore for the space. The file
    // exists but cannot be read as a picture.
    p.f.folder.write("COMMON/XMPICS/rock_hits.png", "not a picture");
    p.xm->xmChannel = 12;
    p.table.set(12, "Rock Hits", "The Band", "Night Drive");
    p.player->UpdateChanInfo(12);
    // The row is added all the same: a bad logo costs the picture, not the report.
    EXPECT_EQ(p.rows().size(), 1u);
    EXPECT_FALSE(p.player->picChanIcon.hasBitmap());
    const std::string log = p.log();
    EXPECT_NE(log.find("rock_hits.png is not a picture"), std::string::npos) << log;
    // The log names the bad file only; the failure must not also be logged under the method, nor
    // shown in a message box.
    EXPECT_EQ(log.find("UpdateChanInfo"), std::string::npos) << log;
    EXPECT_TRUE(p.f.folder.messageBox().shown().empty());
}

TEST(Playmp3XM, TheTunedChannelsLogoIsDrawnOthersOnlyGoToTheirRows) {
    XMRows p;
    // Makes pixel (50, 50) the middle of the cover area. The logo is only 40 by 40, so drawing it
    // unscaled in the corner would miss that pixel.
    p.player->imgCoverArt.move({20, 20, 100, 100});
    // Spelled with capitals here and in small letters in the test above, as the logo is found
    // whatever its case.
    const auto logo = p.f.folder.path() / "COMMON" / "XMPICS" / "Rock_Hits.PNG";
    ASSERT_TRUE(ui::savePng(ui::Image(40, 40, ui::Color(255, 0, 0)), logo));
    p.table.set(12, "Rock Hits", "The Band", "Night Drive");
    p.xm->xmChannel = 5;
    p.player->UpdateChanInfo(12);
    EXPECT_NE(p.player->imgCoverArt.surface().pixel(50, 50).argb, ui::Color(255, 0, 0).argb);
    EXPECT_FALSE(p.player->picChanIcon.hasBitmap()) << "the holder is emptied after each row";

    // Removes the row so that the next report appends it again, this time for the tuned channel:
    // the same path, but now the logo is drawn.
    p.player->RemoveChannel(12);
    p.xm->xmChannel = 12;
    p.player->UpdateChanInfo(12);
    EXPECT_EQ(p.player->imgCoverArt.surface().pixel(50, 50).argb, ui::Color(255, 0, 0).argb);
}

// The entry into XM mode waits for a pending standby to be answered, but
// not for ever.
TEST(Playmp3XM, TheStandbyWaitEndsWithTheAnswerThePowerDownOrItsBound) {
    using namespace std::chrono;
    struct Case {
        const char* name;
        int answerAfterMs;  // 0: the receiver never answers
        bool powerDown;     // the answer is the power-off
        bool unload;        // the controller goes instead
        milliseconds waited;
        bool logged;
    };
    // The first three end when the timer fires at 300 ms. In the last nothing answers, so the wait
    // runs to its bound of 8000 ms and leaves a log line.
    const Case cases[] = {
        {"answered", 300, false, false, 300ms, false},
        {"powered down", 300, true, false, 300ms, false},
        {"controller gone", 300, false, true, 300ms, false},
        {"silent", 0, false, false, 2 * 4000ms, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioFixture p;
        // Power on together with an open standby request is what makes SwitchToXM wait.
        p.xm->powerOn = true;
        p.xm->requestStandby = true;
        event::Timer answer(p.f.loop, [&] {
            if (c.unload) {
                p.xm->Unload();
            } else if (c.powerDown) {
                p.xm->powerOn = false;
            } else {
                p.xm->requestStandby = false;
            }
        });
        // For the silent receiver the timer stays off.
        if (c.answerAfterMs != 0) {
            answer.setInterval(c.answerAfterMs);
            answer.setEnabled(true);
        }
        const auto start = p.f.clock.now();
        p.player->SwitchToXM();
        answer.setEnabled(false);
        const auto waited = duration_cast<milliseconds>(p.f.clock.now() - start);
        // The wait may end up to 50 ms late, which leaves room for it to look at the state at
        // intervals, but never early.
        EXPECT_GE(waited, c.waited);
        EXPECT_LT(waited, c.waited + 50ms);
        EXPECT_EQ(p.log().find("did not answer its standby request within 8000 ms") != std::string::npos,
                  c.logged);
        // The mode is entered in every case, even after the bound has run out.
        EXPECT_EQ(p.player->MediaType, shell::mediatype::kXmRadio);
    }
}

TEST(Playmp3XM, SwitchToXMListsTheChannelsAndTunesTheSavedOne) {
    RadioFixture p;
    p.xm->powerOn = true;
    p.table.set(4, "Four", "A4", "T4");
    p.table.set(9, "Nine", "A9", "T9");
    core::WriteINI(core::settingsFile(), "xmpcr_tuner", "CurrentChannel", "9");
    // A name made only of blanks counts as no list file, so all channels are listed.
    core::WriteINI(core::settingsFile(), "xmpcr_tuner", "PresetList", "   ");
    // Set beforehand to show that entering XM mode turns shuffle off.
    p.player->bShuffle = true;
    p.calls.clear();
    p.player->SwitchToXM();
    EXPECT_EQ(p.player->MediaType, shell::mediatype::kXmRadio);
    EXPECT_FALSE(p.player->bShuffle);
    EXPECT_EQ(p.player->PlaylistTitle, "XM Satellite Radio");
    EXPECT_EQ(p.player->lbPlayListTitle.caption(), "XM Satellite Radio");
    EXPECT_EQ(p.player->PlaylistFile, "");
    EXPECT_EQ(p.rows(), (Rows{{"4 - Four - A4 - ", "T4", "4"}, {"9 - Nine - A9 - ", "T9", "9"}}));
    ASSERT_FALSE(p.calls.empty());
    // The saved channel is tuned before any other recorded call, though channel 4 comes first in
    // the list.
    EXPECT_EQ(p.calls.front(), "SetChannel 9");

    // A channel list file and no title key: that file's channels and an empty title.
    p.f.folder.write("jazz.xcl", "9\r\n");
    core::WriteINI(core::settingsFile(), "xmpcr_tuner", "PresetList", p.f.folder.file("jazz.xcl"));
    // Back to another mode, so that the second call is a real entry and not a switch from XM to
    // XM.
    p.player->MediaType = shell::mediatype::kPlayerProgram;
    p.player->SwitchToXM();
    EXPECT_EQ(p.player->PlaylistTitle, "");
    // Channel 4 is still in the table but not in the file, so its row from the first entry must be
    // gone.
    EXPECT_EQ(p.rows(), (Rows{{"9 - Nine - A9 - ", "T9", "9"}}));
}

}  // namespace
