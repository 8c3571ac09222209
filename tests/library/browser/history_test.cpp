// Back from the audio player, the library replays the road to what was
// playing: the stored history, from the section the player's kind chooses.
#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "RecordingPlayers.h"
#include "core/dbstatus.h"
#include "library/browsehistory.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;
using testsupport::RecordingAudioPlayer;

// Takes one step along the road by selecting the tagged row and confirming it. The rows change
// with each folder entered, so the calls must follow the order of the folders.
void activate(LibraryFixture& l, const std::string& tag) {
    const int32_t row = l.lib->UCListBox.MatchItem(tag);
    ASSERT_GE(row, 0) << tag;
    l.lib->UCListBox.SelectItem(row);
    l.lib->runok();
}

// Builds the expected text with the library's own append, oldest step first, so the tests do not
// depend on how steps are separated. No tags give an empty history.
std::string history(const std::vector<std::string>& tags) {
    std::string out;
    for (const std::string& tag : tags) {
        out = library::AppendBrowseHistory(out, tag);
    }
    return out;
}

// The audio player's swap back to the library.
void swapFromThePlayer(LibraryFixture& l) {
    core::Settings& s = core::settings();
    s.SwappedFrom = 1;
    // The request has to be set before open, which uses it up.
    l.lib->DoBrowseHistory = true;
    l.open(2);
}

TEST(LibraryHistory, APlayedSongLeadsBackToItsFolder) {
    LibraryFixture l;
    std::vector<std::string> calls;
    RecordingAudioPlayer player(calls);
    core::Settings& s = core::settings();
    const std::string rock = (l.media() / "Rock").string();
    const std::string blues = rock + "/Blues";
    l.song("Rock/Blues/a.mp3");
    // With a second folder beside it, Blues has to be picked out of several rows for the selection
    // check to hold.
    fs::create_directories(l.media() / "Rock" / "Punk");
    l.open();
    activate(l, "PATH:" + rock);
    activate(l, "PATH:" + blues);
    activate(l, "FILE:" + blues + "/a.mp3");
    // The replay below works from this stored text, so there is no point in going on if it is
    // wrong.
    ASSERT_EQ(library::ReadBrowseHistory(false),
              history({"PATH:" + rock, "PATH:" + blues, "FILE:" + blues + "/a.mp3"}));

    library::InitDB(false);
    s.DBStatus = core::dbstatus::kReady;
    swapFromThePlayer(l);
    // The folder is entered, the song's folder selected, the song not played again.
    EXPECT_EQ(s.CurrentBrowseDir, rock);
    // Of the three stored steps the file is dropped, the last folder is selected and the ones
    // before it are entered: Rock is entered, Blues selected.
    EXPECT_EQ(l.lib->UCListBox.GetSelectedFileName(), "PATH:" + blues);
    // Blues is missing here because selecting a folder adds no step; entering it would.
    EXPECT_EQ(l.lib->BrowseHistory, history({"PATH:" + rock}));
    EXPECT_FALSE(l.lib->DoBrowseHistory);
    EXPECT_FALSE(s.IsBusy);
    // The list was not cleared after the first tap, so a second playing during the replay would
    // show as extra calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"playmp3.doquit", "playmp3.ReShow"}))
        << "only the first hand-over";

    // A request is used once: the next visit starts at the root.
    l.open(2);
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
    EXPECT_EQ(l.lib->BrowseHistory, "");
}

// The two sections hold different folders, so the selected row tells which one was read.
TEST(LibraryHistory, TheSectionFollowsWhatThePlayerPlays) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    const std::string rock = (l.media() / "Rock").string();
    const std::string jazz = (l.media() / "Jazz").string();
    fs::create_directories(rock);
    fs::create_directories(jazz);
    library::WriteBrowseHistory(false, history({"PATH:" + rock, "FILE:" + rock + "/a.mp3"}));
    // Ends in a channel where the other section ends in a file; both last steps are dropped, which
    // leaves one folder to select.
    library::WriteBrowseHistory(true, history({"PATH:" + jazz, "XM:Channel|12"}));
    library::InitDB(false);
    s.DBStatus = core::dbstatus::kReady;

    // No player screen: [main].
    swapFromThePlayer(l);
    EXPECT_EQ(l.lib->UCListBox.GetSelectedFileName(), "PATH:" + rock);
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir) << "selected, not entered";

    std::vector<std::string> calls;
    RecordingAudioPlayer player(calls);
    const std::pair<int32_t, std::string> cases[] = {
        {shell::mediatype::kXmRadio, "PATH:" + jazz},
        {shell::mediatype::kPlayerProgram, "PATH:" + rock},
        {shell::mediatype::kFmRadio, "PATH:" + rock},
    };
    for (const auto& [mediaType, selected] : cases) {
        // Set before the swap, since the section is chosen while the library opens. The radio case
        // comes first, so the next ones also show the choice going back.
        player.MediaType = mediaType;
        swapFromThePlayer(l);
        EXPECT_EQ(l.lib->UCListBox.GetSelectedFileName(), selected) << "MediaType " << mediaType;
    }

    // Nothing stored: nothing selected, nothing entered.
    library::WriteBrowseHistory(false, "");
    swapFromThePlayer(l);
    // Zero stands for no selected row.
    EXPECT_EQ(l.lib->UCListBox.GetSelectedSongNum().toLong(), 0);
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
}

}  // namespace
