// A channel row hands its list to the audio player: xm_current.lst, the
// player's fields, the position counted in channels, and the order of the
// calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "RecordingPlayers.h"
#include "XmFixture.h"
#include "library/browsehistory.h"

namespace {

using testsupport::activate;
using testsupport::entries;
using testsupport::RecordingAudioPlayer;
using testsupport::RecordingVideoPlayer;
using testsupport::XmFixture;
using Calls = std::vector<std::string>;

// Both players write into the one calls list, so the order of calls between them can be compared
// as well. The list is declared first because members are built in declaration order and the
// players take it in their initialisers.
struct Players {
    Calls calls;
    RecordingAudioPlayer audio{calls};
    RecordingVideoPlayer video{calls};
};

TEST(LibraryXmPlay, AChannelPlaysTheListItStandsIn) {
    // Differs from what the other cases write, so an untouched file can be told from a rewritten
    // one.
    const std::string kOld = "12\r\n";
    const struct Case {
        std::string name;
        std::function<void(XmFixture&)> open;  // from the XM menu
        std::string channel;                   // the row activated
        int32_t mediaType;                     // the player's before
        int32_t swappedFrom;
        // Counts channel rows from 1, without the back and edit rows: in jazz.xcl channel 20
        // follows 10 and 12, which makes it 3. Among all channels it is 3 too, since channel 0 is
        // left out.
        int16_t trackNo;
        // An "@" stands for the test folder, whose path is known only at run time.
        std::string written;  // xm_current.lst after ("old" when untouched)
        bool listFile;        // PlaylistFile names xm_current.lst
        std::string title;
        Calls calls;
    } cases[] = {
        {"list file",
         [](XmFixture& x) { activate(x.l, "XM:List|" + x.file("Jazz.xcl")); },
         "XM:Channel|20",
         3,
         0,
         3,
         "EDIT:@jazz.xcl\r\n10\r\n12\r\n20\r\n",
         true,
         "Jazz ",
         {"playmovie.doquit", "playmp3.doquit", "playmp3.ReShow"}},
        {"category, XM playing, entered from the player",
         [](XmFixture& x) {
             // The category's row is there only once the categories are listed, so two steps are
             // needed.
             activate(x.l, "XM:Categories");
             activate(x.l, "XM:Categories|Jazz");
         },
         "XM:Channel|10",
         2,
         1,
         1,
         "10\r\n",
         true,
         "XM Category: Jazz ",
         {"playmovie.doquit", "playmp3.ReDisplay"}},
        {"all channels",
         [](XmFixture& x) { activate(x.l, "XM:ShowAll"); },
         "XM:Channel|20",
         1,
         0,
         3,
         "old",
         false,
         "XM Satellite Radio",
         {"playmovie.doquit", "playmp3.doquit", "playmp3.ReShow"}},
    };
    for (const Case& c : cases) {
        XmFixture x;
        Players p;
        core::Settings& s = core::settings();
        x.l.f.folder.write("jazz.xcl", "10\r\n12\r\n20\r\n");
        x.l.f.folder.write("xm_current.lst", kOld);
        p.audio.MediaType = c.mediaType;
        s.SwappedFrom = int16_t(c.swappedFrom);
        x.menu();
        c.open(x);
        // Taken after the list is opened and before the channel is activated, to show at the end
        // that playing leaves the rows alone.
        const std::vector<std::string> before = entries(x.l);
        activate(x.l, c.channel);

        std::string written = c.written == "old" ? kOld : c.written;
        // Turns "EDIT:@jazz.xcl" into "EDIT:", the folder's path, "/" and "jazz.xcl". Text without
        // the mark is compared as it stands.
        if (const size_t at = written.find('@'); at != std::string::npos) {
            written.replace(at, 1, x.l.f.folder.path().string() + "/");
        }
        EXPECT_EQ(x.l.f.folder.read("xm_current.lst"), written) << c.name;
        EXPECT_EQ(p.calls, c.calls) << c.name;
        // It is 2 in all three cases, though the player starts with 3, 2 and 1.
        EXPECT_EQ(p.audio.MediaType, 2) << c.name;
        EXPECT_EQ(p.audio.TrackNo, c.trackNo) << c.name;
        EXPECT_EQ(p.audio.PlaylistFile, c.listFile ? x.file("xm_current.lst") : "") << c.name;
        EXPECT_EQ(p.audio.PlaylistTitle, c.title) << c.name;
        EXPECT_TRUE(p.audio.DidSwitchPlaylist) << c.name;
        EXPECT_TRUE(p.audio.busyAtShow) << c.name << ": busy until the player has taken over";
        EXPECT_FALSE(s.IsBusy) << c.name;
        // The road to the channel is kept as the radio's.
        EXPECT_EQ(library::ReadBrowseHistory(true), x.l.lib->BrowseHistory) << c.name;
        EXPECT_TRUE(x.l.lib->BrowseHistory.ends_with("/" + c.channel)) << c.name;
        EXPECT_EQ(library::ReadBrowseHistory(false), "") << c.name;
        EXPECT_EQ(entries(x.l), before) << c.name << ": the list stays";
    }
}

// No Players object is made here, so there is no audio player to take the list. The activation
// must then leave a log entry, no xm_current.lst and the busy flag down.
TEST(LibraryXmPlay, WithoutTheAudioPlayerNothingIsWritten) {
    XmFixture x;
    x.l.f.folder.write("jazz.xcl", "10\r\n");
    x.menu();
    activate(x.l, "XM:List|" + x.file("Jazz.xcl"));
    activate(x.l, "XM:Channel|10");
    EXPECT_FALSE(std::filesystem::exists(x.file("xm_current.lst")));
    EXPECT_NE(x.l.log().find("The screen playmp3 is not available"), std::string::npos);
    EXPECT_FALSE(core::settings().IsBusy);
}

}  // namespace
