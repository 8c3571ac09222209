/*
 * Checks how dxamp reads what it is given from outside: command line, winamp.ini, M3U and PLS
 * lists, visualisation lines and CD track names. Most cases are pure text in and value out; those
 * that depend on the disk write their files into a temporary folder first. The playlist is tested
 * apart from any player, as a position that moves through numbered entries. List reading and
 * playlist share one concern, that entry numbers stay the same as the front end's.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/defaultfiles.h"
#include "dxamp/cdtrack.h"
#include "dxamp/commandline.h"
#include "dxamp/listfile.h"
#include "dxamp/playlist.h"
#include "dxamp/visualisation.h"
#include "dxamp/winampini.h"
#include "support/ProgramFolder.h"

using dxamp::Playlist;

TEST(DxampCommandLine, TakesAddPathsAsGiven) {
    // The argument after /add is taken literally, even with a leading dash, quotes or a dollar
    // sign. The last "--ao" is therefore a file and not an option, and /ADD shows that letter case
    // does not matter.
    const char* argv[] = {"dxamp",           "--program-folder", "/car", "/add",
                          "-x \"y\" $z.wav", "--ao=null",        "/ADD", "--ao"};
    std::string error;
    auto cl = dxamp::parseCommandLine(8, argv, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->programFolder, "/car");
    EXPECT_EQ(cl->audioOutput, "null");
    EXPECT_EQ(cl->addFiles, (std::vector<std::string>{"-x \"y\" $z.wav", "--ao"}));

    // In order: /ADD without its path, an option without its value, a path without /add, and an
    // unknown option.
    const std::vector<std::vector<const char*>> refused = {
        {"dxamp", "/ADD"}, {"dxamp", "--program-folder"}, {"dxamp", "song.wav"}, {"dxamp", "--volume=3"}};
    for (const auto& args : refused) {
        EXPECT_FALSE(dxamp::parseCommandLine(static_cast<int>(args.size()), args.data(), error))
            << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(DxampWinampIni, ReadsTheDefaultsThePresetsAndHandEdits) {
    testsupport::ProgramFolder folder;
    EXPECT_EQ(dxamp::readWinampSettings(folder.path() / "winamp.ini").volume, 255);  // no file: defaults

    folder.write("winamp.ini", core::DefaultWinampText(folder.path().string()));
    auto s = dxamp::readWinampSettings(folder.path() / "winamp.ini");
    EXPECT_FALSE(s.shuffle);
    EXPECT_FALSE(s.repeat);
    EXPECT_TRUE(s.playlistAdvance);
    EXPECT_EQ(s.volume, 200);
    EXPECT_EQ(s.visPluginName, "vis_nsfs.dll");

    // The start-up presets and the audio player's own writes, in another letter case.
    folder.write("Winamp.INI", "[Winamp]\r\nrepeat=1\r\npladv = 0\r\nShuffle=true\r\nvolume = 999\r\n");
    // Only Winamp.INI is left now, so reading winamp.ini succeeds only if the file name is matched
    // without regard to case.
    std::filesystem::remove(folder.path() / "winamp.ini");
    s = dxamp::readWinampSettings(folder.path() / "winamp.ini");
    EXPECT_TRUE(s.shuffle);
    EXPECT_TRUE(s.repeat);
    EXPECT_FALSE(s.playlistAdvance);
    // The 999 in the file is not passed on. It reads as 255, the same volume a missing file gives.
    EXPECT_EQ(s.volume, 255);

    // Only 1 and true count as set, in any letter case and with spaces around them trimmed. Other
    // text, "yes" and the empty string included, is false.
    const std::pair<const char*, bool> flags[] = {{"1", true},    {" 2 ", true},    {"0", false},
                                                  {"TRUE", true}, {"false", false}, {"yes", false},
                                                  {"", false}};
    for (auto [text, want] : flags) {
        EXPECT_EQ(dxamp::iniFlag(text), want) << text;
    }
}

TEST(DxampListFile, ReadsM3uAndPlsEntries) {
    // The byte order mark, comments, blank lines and carriage returns vanish. Relative entries are
    // joined to the list's folder and folded, so sub/../three.ogg becomes /list/three.ogg.
    EXPECT_EQ(
        dxamp::parseM3u("\xEF\xBB\xBF# Queue\r\n/a/one.mp3\r\n\r\n#EXTINF:1,x\r\n  two.wav\nsub/../three.ogg",
                        "/list"),
        (std::vector<std::string>{"/a/one.mp3", "/list/two.wav", "/list/three.ogg"}));
    // Entries come out by their number and not by their place in the text, so file1 precedes
    // File2. FileX has no number and is dropped.
    EXPECT_EQ(
        dxamp::parsePls("[playlist]\nFile2=/b.mp3\nTitle1=x\nfile1 = a.mp3\nFileX=/c\nNumberOfEntries=2\n",
                        "/list"),
        (std::vector<std::string>{"/list/a.mp3", "/b.mp3"}));
    EXPECT_TRUE(dxamp::isListFile("/x/Queue.M3U"));
    EXPECT_TRUE(dxamp::isListFile("x.pls"));
    EXPECT_FALSE(dxamp::isListFile("x.wav"));
}

TEST(DxampListFile, LeavesOutMissingFilesSoNumbersMatchTheFrontEnd) {
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "a.wav") << "x";
    std::ofstream(dir.path() / "b.wav") << "x";
    // A directory with a media name: it exists, but must be left out like the missing file.
    std::filesystem::create_directory(dir.path() / "folder.wav");
    std::ofstream(dir.path() / "q.m3u")
        << "# My list\n"
        << (dir.path() / "a.wav").string()
        << "\nmissing.wav\nfolder.wav\nhttp://127.0.0.1/x.wav\nD:/Track01.cda\nb.wav\n";
    std::ofstream(dir.path() / "q.pls")
        << "[playlist]\nFile1=" << (dir.path() / "a.wav").string()
        << "\nFile2=missing.wav\nFile3=folder.wav\nFile4=http://127.0.0.1/x.wav\n"
           "File5=D:/Track01.cda\nFile6=b.wav\nNumberOfEntries=6\n";
    // The .cda entry stays although no such file exists, while the web address is dropped. "D:/"
    // is not an absolute path here, so the entry is joined to the list's folder.
    const std::vector<std::string> want{(dir.path() / "a.wav").string(),
                                        (dir.path() / "D:/Track01.cda").string(),
                                        (dir.path() / "b.wav").string()};
    EXPECT_EQ(dxamp::readListFile(dir.path() / "q.m3u"), want);
    EXPECT_EQ(dxamp::readListFile(dir.path() / "q.pls"), want);
    EXPECT_TRUE(dxamp::readListFile(dir.path() / "none.m3u").empty());
}

namespace {

// Builds entries /m/0 to /m/(n-1). The seed matters only to tests that turn shuffle on.
Playlist listOf(int n, uint32_t seed = 1) {
    Playlist p(seed);
    for (int i = 0; i < n; ++i) {
        p.append("/m/" + std::to_string(i));
    }
    return p;
}

}  // namespace

TEST(DxampPlaylist, WalksInOrderWithAndWithoutRepeat) {
    Playlist p = listOf(3);
    EXPECT_EQ(p.position(), 0);
    // With 3 entries the valid positions are 0 to 2, so both 3 and -1 are refused.
    EXPECT_FALSE(p.select(3));
    EXPECT_FALSE(p.select(-1));
    EXPECT_TRUE(p.select(2));
    // At the last entry advance(false) returns nothing and stays at 2, while advance(true) wraps
    // and returns 0. previous() and next() take no repeat flag and wrap at both ends.
    EXPECT_EQ(p.advance(false), std::nullopt);
    EXPECT_EQ(p.position(), 2);
    EXPECT_EQ(p.advance(true), 0);
    p.previous();
    EXPECT_EQ(p.position(), 2);
    p.next();
    EXPECT_EQ(p.position(), 0);
    p.clear();
    EXPECT_EQ(p.position(), 0);
    EXPECT_EQ(p.advance(true), std::nullopt);
    p.next();  // nothing to move to
    EXPECT_TRUE(p.empty());
}

TEST(DxampPlaylist, ShuffleVisitsEveryEntryOncePerRound) {
    // Several seeds are tried, because a single order could meet these conditions by chance.
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        Playlist p = listOf(5, seed);
        p.select(3);
        p.setShuffle(true);
        EXPECT_EQ(p.position(), 3);  // shuffle starts from the entry selected
        std::set<int32_t> seen{p.position()};
        // The selected entry counts as visited, so four more steps complete the round of 5.
        for (int i = 0; i < 4; ++i) {
            auto next = p.advance(false);
            ASSERT_TRUE(next);
            seen.insert(*next);
        }
        EXPECT_EQ(seen.size(), 5u);
        EXPECT_EQ(p.advance(false), std::nullopt);
        int32_t last = p.position();
        auto again = p.advance(true);
        ASSERT_TRUE(again);
        EXPECT_NE(*again, last);  // a new round does not repeat the last entry

        // Added while shuffling: still played in this round.
        p.append("/m/new");
        // The new round has already begun with the entry in again, so the set starts there. That
        // entry, the four still to come and the added one make 6.
        std::set<int32_t> round{p.position()};
        while (auto n = p.advance(false)) {
            round.insert(*n);
        }
        EXPECT_EQ(round.size(), 6u);
    }
}

TEST(DxampVisualisation, TakesOnlyOneDrawingFilter) {
    // An empty result means the line is refused. Surrounding spaces are trimmed and a "|" inside
    // an option is kept, but a second filter, a chain or a file source gets the whole line
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {"showcqt", "showcqt"},
        {"  showwaves=mode=cline:s=640x360:colors=#ff0000|0x00ff00 ",
         "showwaves=mode=cline:s=640x360:colors=#ff0000|0x00ff00"},
        {"showcqt,movie=/etc/passwd", ""},
        {"showcqt [x]; [y] amovie=a", ""},
        {"amovie=x.wav", ""},
        {"aphasemeter", ""},
        {"", ""},
    };
    for (auto [line, want] : cases) {
        EXPECT_EQ(dxamp::visualisationFilter(line), want) << line;
    }
    testsupport::TempDir dir;
    // Comment and blank lines before the filter are skipped, and the plug-in name finds the file
    // despite its different case.
    std::ofstream(dir.path() / "Spectrum.vis") << "; a plug-in\n\nshowspectrum=slide=scroll\n";
    std::ofstream(dir.path() / "bad.vis") << "concat\n";
    std::string note;
    EXPECT_EQ(dxamp::chooseVisualisation(dir.path(), "spectrum.vis", note), "showspectrum=slide=scroll");
    EXPECT_TRUE(note.empty());
    // No such file, a file whose filter is refused, and no name at all: each falls back to the
    // default and says so in note.
    for (const char* name : {"vis_nsfs.dll", "bad.vis", ""}) {
        EXPECT_EQ(dxamp::chooseVisualisation(dir.path(), name, note), dxamp::kDefaultVisualisation) << name;
        EXPECT_FALSE(note.empty());
    }
}

TEST(DxampCdTrack, TheTrackNumberComesFromTheName) {
    // The name must be "Track" plus digits, in any letter case, with a value from 1 to 99. One
    // leading zero more is accepted, as in 099, but 0001 is not. A folder named like a track does
    // not count.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"/media/cdrom0/Track03.cda", 3},
        {"/media/cdrom0/TRACK12.CDA", 12},
        {"Track1.cda", 1},
        {"/media/cdrom0/track099.cda", 99},
        {"/media/cdrom0/Track00.cda", std::nullopt},
        {"/media/cdrom0/Track100.cda", std::nullopt},
        {"/media/cdrom0/Track0001.cda", std::nullopt},
        {"/media/cdrom0/Track.cda", std::nullopt},
        {"/media/cdrom0/Track 3.cda", std::nullopt},
        {"/media/cdrom0/Song03.cda", std::nullopt},
        {"/media/cdrom0/Track03.wav", std::nullopt},
        {"/Track03.cda/x.mp3", std::nullopt},
        {".cda", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, track] : cases) {
        EXPECT_EQ(dxamp::cdTrackNumber(name), track) << name;
    }
    // This looks at the extension alone, so Song.CdA passes although it yields no track number.
    EXPECT_TRUE(dxamp::isCdTrack("/x/Song.CdA"));
    EXPECT_FALSE(dxamp::isCdTrack("/x/cda"));
}
