#include <gtest/gtest.h>

#include "QueueFixture.h"
#include "core/dbstatus.h"
#include "players/audio/playmp3_queue.h"

namespace {

using testsupport::QueueFixture;
using Strings = std::vector<std::string>;

// The requests that start a new list: stop, clear, (the list file is added
// by starting the program), list position, play.
Strings startSequence(int32_t row) {
    return {"40047", "101:0", "121:" + std::to_string(row), "40045"};
}

// The now-playing texts ask the player program for its bit rate.
const std::string kBitRate = "126:1";

Strings firstOf(const Strings& all, size_t n) {
    return Strings(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())));
}

TEST(Playmp3Queue, FileRowsFollowTheLineRulesInOrder) {
    QueueFixture p;
    core::settings().numberedList = true;
    const std::string a = p.song("a.mp3", "Song A", "Band");
    const std::string b = p.song("b.mp3", "Song B", "");
    const std::string c = p.song("c.mp3", "", "");
    p.handOver("#EXTM3U\r\n#EXTINF:1,x\r\n# Road_Trip\r\n" + a +
               "\r\n/gone.mp3\r\n/media/cdrom0/Track03.cda\r\n" + b + "\r\n" + c + "\r\n");
    p.player->LoadPlaylist();
    EXPECT_EQ(p.rows(), (Strings{"2 - Band -  | Song A => " + a,
                                 "4 - CD Audio Track #4 |  => /media/cdrom0/Track03.cda",
                                 "5 - Song B |  => " + b, "6 - c |  => " + c}));

    // Without numbering there is no prefix at all.
    core::settings().numberedList = false;
    p.player->LoadPlaylist();
    EXPECT_EQ(p.rows().front(), "Band -  | Song A => " + a);
    EXPECT_FALSE(core::settings().IsBusy);
    EXPECT_TRUE(p.player->UCListBox.visible());
}

TEST(Playmp3Queue, ANewListStartsItsRowsInThePlayerProgram) {
    QueueFixture p;
    const std::string a = p.song("a.mp3");
    const std::string b = p.song("b.mp3");
    const std::string c = p.song("c.mp3");
    // The gap and the comment would move the player program's entries if it
    // read the queue itself.
    const std::string queue = "# Mix\r\n" + a + "\r\n/gone.mp3\r\n# note\r\n" + b + "\r\n" + c + "\r\n";
    p.handOver(queue, 3);
    p.player->LoadPlaylist();

    EXPECT_EQ(p.rowFiles(), (Strings{a, b, c}));
    EXPECT_EQ(p.player->ilistSel, 2);
    EXPECT_EQ(p.player->PlayingRow, 2);
    EXPECT_EQ(p.player->UCListBox.GetSelectedFileName(), c);
    EXPECT_EQ(firstOf(p.dxamp.received(), 4), startSequence(2));
    const std::string rowsFile = players::playlistRowsFile();
    EXPECT_EQ(p.f.folder.read("dx_audio_rows.m3u"), a + "\r\n" + b + "\r\n" + c + "\r\n");
    ASSERT_EQ(p.dxamp.added().size(), 1u);
    EXPECT_NE(p.dxamp.added()[0].find("/ADD " + rowsFile), std::string::npos) << p.dxamp.added()[0];
    // The queue stays as the library wrote it.
    EXPECT_EQ(p.f.folder.read("dx_audio.m3u"), queue);

    // The list shown again over what plays commands nothing; only the
    // now-playing texts ask for the bit rate.
    p.dxamp.clear();
    p.player->DidSwitchPlaylist = false;
    p.player->TrackNo = 2;
    p.player->LoadPlaylist();
    EXPECT_EQ(p.dxamp.received(), Strings{kBitRate});
    EXPECT_EQ(p.player->UCListBox.GetSelectedFileName(), b);
}

// Rows and the player program's entries are the same list: choosing a row
// asks for the entry of the same index, whatever the queue held.
TEST(Playmp3Queue, RowsAndEntriesAreOneList) {
    QueueFixture p;
    const std::string a = p.song("a.mp3");
    const std::string b = p.song("b.mp3");
    p.handOver("/gone.mp3\r\n# SELECT Path FROM Media\r\n" + a + "\r\n" + b + "\r\n", 1);
    p.player->LoadPlaylist();
    EXPECT_EQ(p.f.folder.read("dx_audio_rows.m3u"), a + "\r\n" + b + "\r\n");
    p.dxamp.clear();
    p.player->UCListBox.SelectItem(1);
    p.player->runok();
    EXPECT_EQ(firstOf(p.dxamp.received(), 2), (Strings{"121:1", "40045"}));
    EXPECT_EQ(p.player->TrackNo, 2);

    // An empty queue still hands over an (empty) list and waits for play.
    p.handOver("# nothing\r\n");
    p.player->LoadPlaylist();
    EXPECT_EQ(p.player->UCListBox.ilistCount, 0);
    EXPECT_EQ(p.f.folder.read("dx_audio_rows.m3u"), "");
}

// The saved position is resumed unless a line that should have given rows
// gave none before the start row or in its place.
TEST(Playmp3Queue, ResumesUnlessTheStartRowMoved) {
    QueueFixture p;
    const std::string a = p.song("a.mp3");
    const std::string b = p.song("b.mp3");
    struct Case {
        std::string text;
        int16_t trackNo;
        bool resumed;
    } cases[] = {
        {"# Road Trip\r\n" + a + "\r\n" + b + "\r\n", 1, true},
        {"#EXTM3U\r\n#EXTINF:1,a\r\n" + a + "\r\n", 1, true},
        {a + "\r\n/gone.mp3\r\n" + b + "\r\n", 1, true},
        {a + "\r\n/gone.mp3\r\n" + b + "\r\n", 2, false},
        {"/gone.mp3\r\n" + a + "\r\n", 1, false},
        {"# SELECT Path FROM Media\r\n" + a + "\r\n", 1, false},  // the database is not Ready
    };
    for (const auto& c : cases) {
        p.dxamp.clear();
        std::filesystem::remove(p.f.folder.path() / "debug.log");
        p.handOver(c.text, c.trackNo);
        p.player->ResumePlaying = true;
        p.player->CurrentPosition = 95;
        p.player->LoadPlaylist();
        const Strings got = p.dxamp.received();
        const bool sought = std::find(got.begin(), got.end(), "106:95000") != got.end();
        EXPECT_EQ(sought, c.resumed) << c.text << " @" << c.trackNo;
        EXPECT_EQ(p.player->ResumePlaying, c.resumed) << c.text;
        EXPECT_EQ(p.log().find("resume to position 95 of current track") != std::string::npos, c.resumed);
    }
}

// Query lines run on the library's database; a failing or refused one
// keeps the rows before it and reading goes on.
TEST(Playmp3Queue, QueryLinesKeepTheRowsBeforeThem) {
    QueueFixture p;
    core::settings().manualdb = true;
    library::InitDB(false);
    ASSERT_EQ(core::settings().DBStatus, core::dbstatus::kReady);
    const std::string a = p.song("Rock/a.mp3", "Song A", "Band");
    const std::string b = p.song("Rock/b.mp3", "Song B", "Band");
    const std::string x = p.song("x.mp3");
    library::UpdateMediaRecord(a);
    library::UpdateMediaRecord(b);
    const int32_t stored = mediatree::count(p.f.folder.path() / "tags.mdb", "SELECT Path FROM Media");

    p.handOver("# SELECT Path, Artist, Title FROM Media WHERE ParentDir LIKE '%Rock%' ORDER BY Path\r\n" + x +
               "\r\n");
    p.player->LoadPlaylist();
    EXPECT_EQ(p.rowFiles(), (Strings{a, b}));  // the line after the query is not read

    for (const std::string query : {"SELECT Nothing FROM Media", "SELECT Path FROM Media; DELETE FROM Media",
                                    "SELECT Path FROM Media WHERE 1=1 -- ;DELETE FROM Media"}) {
        p.handOver(x + "\r\n# " + query + "\r\n" + a + "\r\n");
        p.player->LoadPlaylist();
        EXPECT_EQ(p.rowFiles(), (Strings{x, a})) << query;
        EXPECT_EQ(p.f.folder.read("dx_audio_rows.m3u"), x + "\r\n" + a + "\r\n");
    }
    EXPECT_EQ(mediatree::count(p.f.folder.path() / "tags.mdb", "SELECT Path FROM Media"), stored);
}

// The player program never reports playing: after 100 waits of 50 ms the
// screen is left, and input is let in again whatever ran inside the wait.
TEST(Playmp3Queue, APlayWaitThatEndsLetsInputInAgain) {
    for (const bool answers : {true, false}) {
        QueueFixture p;
        const std::string a = p.song("a.mp3");
        core::cWinamp silent{p.f.loop};  // finds no player window
        std::optional<testsupport::ControllerInstalled> silentInstalled;
        if (!answers) {
            silentInstalled.emplace(silent);
        }
        p.handOver(a + "\r\n");
        p.player->ResumePlaying = true;
        p.player->CurrentPosition = 10;
        // Something that holds the flag runs inside the wait.
        p.f.loop.post([] { core::settings().IsBusy = true; });
        const auto before = p.f.clock.now();
        p.player->LoadPlaylist();
        EXPECT_FALSE(core::settings().IsBusy) << answers;
        const bool timedOut =
            p.log().find("Winamp did not respond to play request in playmp3 form load") != std::string::npos;
        EXPECT_EQ(timedOut, !answers);
        EXPECT_EQ(p.log().find("resume to position") != std::string::npos, answers);
        const auto waited = p.f.clock.now() - before;
        if (!answers) {
            EXPECT_GE(waited, std::chrono::milliseconds(5000));
            EXPECT_LT(waited, std::chrono::milliseconds(5100));
        } else {
            EXPECT_LT(waited, std::chrono::milliseconds(1000));
        }
    }
}

TEST(Playmp3Queue, AMissingListShowsAnEmptyList) {
    QueueFixture p;
    for (const int32_t mode : {3, 1}) {
        // The load's own span ends; an entry's around it goes on.
        for (const bool outer : {true, false}) {
            p.dxamp.clear();
            p.player->MediaType = mode;
            p.player->PlaylistFile = (p.f.folder.path() / "none.m3u").string();
            core::settings().IsBusy = outer;
            p.player->LoadPlaylist();
            EXPECT_EQ(p.player->UCListBox.ilistCount, 0);
            EXPECT_EQ(core::settings().IsBusy, outer);
            // Nothing is played; the files mode's now-playing texts ask for the bit rate.
            EXPECT_EQ(p.dxamp.received(), mode == 3 ? Strings{kBitRate} : Strings{}) << mode;
        }
    }
}

TEST(Playmp3Queue, FmPresetsAtTheBandsEndsAreListedOnce) {
    QueueFixture p;
    core::Settings& s = core::settings();
    s.minfreq = 87.7;
    s.maxfreq = 107.9;
    p.f.folder.write("presets.lst", "87.7:Low\r\n101.1:Mid\r\n107.9:High\r\n108.1:Over\r\nbad\r\n");
    p.player->MediaType = 1;
    p.player->PlaylistFile = p.f.folder.file("presets.lst");
    struct Case {
        double freq;
        Strings rows;
        int16_t selected;
    } cases[] = {
        {87.7, {"Low |  => 87.7", "Mid |  => 101.1", "High |  => 107.9"}, 0},
        {107.9, {"Low |  => 87.7", "Mid |  => 101.1", "High |  => 107.9"}, 2},
        {99.5, {"Low |  => 87.7", "Mid |  => 101.1", "High |  => 107.9", "99.5 MHz |  => 99.5"}, 3},
    };
    for (const auto& c : cases) {
        p.player->Freq = c.freq;
        p.player->LoadPlaylist();
        EXPECT_EQ(p.rows(), c.rows) << c.freq;
        EXPECT_EQ(p.player->ilistSel, c.selected) << c.freq;
        EXPECT_EQ(p.player->TrackNo, c.selected + 1) << c.freq;
        EXPECT_EQ(p.player->UCListBox.selectedItem(), c.selected);
    }
    EXPECT_EQ(p.radio.actions, Strings{});  // listing tunes nothing
}

TEST(Playmp3Queue, XmChannelRows) {
    QueueFixture p;
    testsupport::FakeXMChannels table({5, 12, 40});
    p.player->MediaType = 2;
    p.player->PlaylistFile.clear();
    p.player->DidSwitchPlaylist = true;
    p.player->TrackNo = 2;
    p.player->LoadPlaylist();
    EXPECT_EQ(p.rows(),
              (Strings{"5 - Name5 - Artist5 -  | Song5 => 5", "12 - Name12 - Artist12 -  | Song12 => 12",
                       "40 - Name40 - Artist40 -  | Song40 => 40"}));
    EXPECT_EQ(p.player->PlayingRow, 1);
    // The chosen channel is tuned at once.
    EXPECT_EQ(p.player->lblBitRate.caption(), "XM12 - Name12");
    EXPECT_NE(p.log().find("The screen frmXMCtl is not available"), std::string::npos);
    EXPECT_FALSE(p.player->LoadingChannelList);

    // From a list, shown again: the last channel's row, else the second
    // row, or the only one.
    core::settings().hideXMChanNo = true;
    p.f.folder.write("xm.lst", "40\r\nnews\r\n7\r\n5\r\n");
    p.player->PlaylistFile = p.f.folder.file("xm.lst");
    p.player->DidSwitchPlaylist = false;
    const std::pair<int16_t, int32_t> cases[] = {{5, 1}, {40, 0}, {99, 1}};
    for (const auto& [last, row] : cases) {
        p.player->LastXMChannel = last;
        p.player->LoadPlaylist();
        EXPECT_EQ(p.rows().front(), "Name40 - Artist40 -  | Song40 => 40");
        EXPECT_EQ(p.player->UCListBox.selectedItem(), row) << last;
    }
    p.f.folder.write("xm.lst", "12\r\n");
    p.player->LastXMChannel = 99;
    p.player->LoadPlaylist();
    EXPECT_EQ(p.player->UCListBox.selectedItem(), 0);
    EXPECT_EQ(p.player->lblBitRate.caption(), "XM12 - Name12");
}

TEST(Playmp3Queue, RowsFileTextHoldsOnePathALine) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(players::rowsFileText({"/m/a.mp3", "rel/b.mp3", "/media/cdrom0/Track02.cda"}),
              "/m/a.mp3\r\n" + cwd + "/rel/b.mp3\r\n/media/cdrom0/Track02.cda\r\n");
    EXPECT_EQ(players::rowsFileText({}), "");
}

}  // namespace
