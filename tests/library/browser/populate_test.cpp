// The library's root list, its folder listings and its list of programs.
#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "core/dbstatus.h"
#include "platform/ado/Connection.h"
#include "platform/drives/Drives.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "shell/mainmenu/drivolantix.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;
using Rows = std::vector<std::string>;

// A seeded tags.mdb: one row per stored path, ParentDir as the pass keeps it.
void seed(const std::vector<std::string>& stored) {
    // Opens the database and marks it ready, which turns the listings to it; the tests here that
    // skip this helper get theirs from the disk.
    library::InitDB(false);
    core::settings().DBStatus = core::dbstatus::kReady;
    for (const std::string& path : stored) {
        // ParentDir comes from the library's own function, so the rows take the form the listing
        // searches for: /My_Songs/it's.mp3 is kept under /My_Songs/.
        const std::string parent = mediadb::ParentDirOf(path);
        // Doubles apostrophes for the SQL text, so it's.mp3 goes in as 'it''s.mp3' instead of
        // ending the string early.
        const auto quoted = [](const std::string& text) {
            return "'" + runtime::replaceAll(text, "'", "''") + "'";
        };
        // Each row gets artist A and title T whatever the file's own tags say, so an entry shown
        // as "A - " was read from the database and not from the file.
        library::dbConn().Execute("INSERT INTO Media(Path, Title, Artist, MediaType, ParentDir) VALUES(" +
                                  quoted(path) + ", 'T', 'A', 1, " + quoted(parent) + ")");
    }
}

TEST(LibraryRoot, EntriesFollowTheModeAndWhatIsThere) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    const std::string cd = (l.f.folder.path() / "cdrom").string() + "/";
    const std::string usb = (l.f.folder.path() / "usb").string() + "/";
    fs::create_directories(cd);
    fs::create_directories(usb);
    l.f.machine.drives.add(cd, drives::DriveType::Optical);
    l.f.machine.drives.add(usb, drives::DriveType::Removable);
    s.CDDriveLetter = cd;
    s.XMEnabled = true;
    l.f.folder.write("favorites.m3u", "x\n");
    l.f.folder.write("presets.lst", "x\n");
    l.song("Rock/a.mp3");
    l.song("b.mp3");
    // Just b.mp3 gets a row. Rock is expected in the lists all the same, so folder entries do not
    // depend on the database.
    seed({"/b.mp3"});
    const std::string m = s.MediaDir;
    const std::string fav = l.f.folder.file("favorites.m3u");
    const std::string presets = l.f.folder.file("presets.lst");
    // Mode 1 has the fullest list. Mode 2 lacks the entry for editing the presets. Mode 4, where a
    // playlist is being built, keeps the database, the folders and the files, and puts a prefix on
    // the heading. The order of the rows is part of the check.
    struct Case {
        int16_t mode;
        const char* heading;
        Rows rows;
    } cases[] = {
        {1,
         "Browse By Directory ",
         {"Browse Database => SQL:BrowseAll", "Browse CD/DVD drive => PATH:" + cd,
          "Browse Removable Drive " + usb + " => PATH:" + usb, "Build a new PlayList => EDIT:",
          "Favorites => FILE:" + fav, "Edit Preset Radio Stations => FILE:" + presets,
          "XM Presets & Categories => XM:", "Rock => PATH:" + m + "/Rock", "A -  => FILE:" + m + "/b.mp3"}},
        {2,
         "Browse By Directory ",
         {"Browse Database => SQL:BrowseAll", "Browse CD/DVD drive => PATH:" + cd,
          "Browse Removable Drive " + usb + " => PATH:" + usb,
          "Build a new PlayList => EDIT:", "Favorites => FILE:" + fav,
          "XM Presets & Categories => XM:", "Rock => PATH:" + m + "/Rock", "A -  => FILE:" + m + "/b.mp3"}},
        {4,
         "Building Playlist | Browse By Directory ",
         {"Browse Database => SQL:BrowseAll", "Rock => PATH:" + m + "/Rock", "A -  => FILE:" + m + "/b.mp3"}},
    };
    for (const Case& c : cases) {
        // The modes run one after another on the same fixture, so entries left over from the mode
        // before would show up as extra rows.
        l.open(c.mode);
        EXPECT_EQ(l.rows(), c.rows) << "mode " << c.mode;
        EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), c.heading);
        EXPECT_EQ(l.lib->lblCurrentFolderStatus.rect().right(), s.ScreenWidth)
            << "the heading ends at the edge";
    }
    EXPECT_TRUE(s.CDReady);
    EXPECT_FALSE(s.IsBusy);
    EXPECT_TRUE(l.lib->IsShown);
    EXPECT_EQ(s.CurrentForm, "playlists");
    EXPECT_FALSE(shell::menuForm(*l.forms).visible()) << "every other screen is hidden";
}

// ParentDir is kept with one separator whether or not MediaDir ends in one.
TEST(LibraryFolder, DatabaseListingFindsTheFolderWithOrWithoutATrailingSeparator) {
    for (const bool trailing : {false, true}) {
        LibraryFixture l;
        core::Settings& s = core::settings();
        if (trailing) {
            s.MediaDir += "/";
        }
        l.song("My_Songs/it's.mp3");
        l.song("My_Songs/Sub/x.mp3");
        // A stored path continues MediaDir's text, and joining the two must give one separator
        // either way: /m with /My_Songs/it's.mp3, or /m/ with My_Songs/it's.mp3.
        const std::string prefix = trailing ? "" : "/";
        // The second song lies one folder deeper. The query asks for an equal ParentDir, so x.mp3
        // stays out and its folder appears as Sub.
        seed({prefix + "My_Songs/it's.mp3", prefix + "My_Songs/Sub/x.mp3"});
        l.lib->Mode = 1;
        l.browse((l.media() / "My_Songs").string());
        const std::string folder = (l.media() / "My_Songs").string();
        EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + s.MediaDir, "Sub => PATH:" + folder + "/Sub",
                                  "A -  => FILE:" + s.MediaDir + prefix + "My_Songs/it's.mp3"}))
            << "trailing " << trailing;
        EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "My Songs ");
        EXPECT_EQ(l.lib->CurrentSQL, "SELECT Path, Artist, Title, MediaType FROM Media WHERE ParentDir='" +
                                         prefix + "My_Songs/' ORDER BY Artist, Title");
    }
}

// The root list is known by MediaDir's exact text, so "<...>" from a folder
// of the first level must name it so, listed or recursed, from the disk or
// from the database.
TEST(LibraryFolder, TheBackEntryOfAFirstLevelFolderLeadsToTheRootList) {
    struct Case {
        bool trailing;
        bool database;
        bool recursed;
    } cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {true, true, false},
        {false, false, true},  {true, false, true},  {false, true, true},  {true, true, true},
    };
    for (const Case& c : cases) {
        LibraryFixture l;
        core::Settings& s = core::settings();
        if (c.trailing) {
            s.MediaDir += "/";
        }
        l.song("Rock/a.mp3");
        if (c.database) {
            seed({c.trailing ? "Rock/a.mp3" : "/Rock/a.mp3"});
        }
        const std::string what = std::string(c.trailing ? "MediaDir/" : "MediaDir") +
                                 (c.database ? ", database" : ", disk") + (c.recursed ? ", recursed" : "");
        l.open();
        const std::string rock = "PATH:" + (l.media() / "Rock").string();
        const int32_t row = l.lib->UCListBox.MatchItem(rock);
        ASSERT_GE(row, 0) << what;
        l.lib->UCListBox.SelectItem(row);
        // Has to be set before runok, which then lists the chosen folder recursively or plainly.
        l.lib->RecurseArmed = c.recursed ? 1 : 0;
        l.lib->runok();
        ASSERT_GE(l.lib->UCListBox.ilistCount, 2) << what;
        EXPECT_EQ(l.rows()[0], "<...> => PATH:" + s.MediaDir) << what;

        l.lib->UCListBox.SelectItem(0);
        l.lib->runok();
        // Compared as text, not as a path. With MediaDir /m/, a back entry of /m names the same
        // directory but would not be taken for the root.
        EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir) << what;
        EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "Browse By Directory ") << what;
        // A plain listing of the media folder would also hold Rock; the EDIT: entry shows that
        // this is the root list.
        EXPECT_GE(l.lib->UCListBox.MatchItem("EDIT:"), 0) << what << ": the root's own entries";
        EXPECT_GE(l.lib->UCListBox.MatchItem(rock), 0) << what;
    }
}

TEST(LibraryFolder, DiskListingWithoutTheDatabase) {
    LibraryFixture l;
    // b.mp3 is written first, so the expected order has to come from sorting. a.mp3 has no artist
    // and is shown by its title alone.
    l.song("Rock/b.mp3", "Bee", "Band");
    l.song("Rock/a.mp3", "Ay", "");
    mediatree::writeFile(l.media() / "Rock" / "empty.mp3", "");
    mediatree::writeFile(l.media() / "Rock" / "notes.txt", "x");
    fs::create_directories(l.media() / "Only" / "Inner");
    l.lib->Mode = 1;
    const std::string rock = (l.media() / "Rock").string();
    l.browse(rock);
    EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + l.media().string(), "Ay => FILE:" + rock + "/a.mp3",
                              "Band -  => FILE:" + rock + "/b.mp3"}))
        << "sorted by path; an empty file and a text are not listed";
    // No query text is left, as the list did not come from the database.
    EXPECT_EQ(l.lib->CurrentSQL, "");

    l.browse((l.media() / "Only").string());
    EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + l.media().string(),
                              "Inner => PATH:" + (l.media() / "Only" / "Inner").string()}))
        << "folders only: no notice";
    // A folder with nothing in it gets the notice, whose tag is empty. One subfolder, as in Only,
    // is enough to keep the notice away.
    fs::create_directories(l.media() / "Bare");
    l.browse((l.media() / "Bare").string());
    EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + l.media().string(), "No Supported Media Found => "}));
}

TEST(LibraryFolder, DrivesDiscsAndTheirBackEntries) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    const fs::path cd = l.f.folder.path() / "cdrom";
    const fs::path usb = l.f.folder.path() / "usb";
    l.f.machine.drives.add(cd.string() + "/", drives::DriveType::Optical).label = "MOVIE";
    l.f.machine.drives.add(usb.string() + "/", drives::DriveType::Removable);
    s.CDDriveLetter = cd.string() + "/";
    s.AudioExt = {"MP3", "CDA"};
    // Track02 is written before Track01, yet listed after it. The number loses its leading zero:
    // Track01.cda becomes track #1.
    mediatree::writeFile(cd / "Track02.cda", "x");
    mediatree::writeFile(cd / "Track01.cda", "x");
    l.lib->Mode = 1;
    l.browse(s.CDDriveLetter);
    EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + s.MediaDir,
                              "CD Audio Track #1 => FILE:" + cd.string() + "/Track01.cda",
                              "CD Audio Track #2 => FILE:" + cd.string() + "/Track02.cda"}));
    EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "Browsing CD/DVD ROM: MOVIE");
    EXPECT_TRUE(l.lib->BrowsingCD);

    // With a VIDEO_TS folder the row after the back entry is the DVD, although the .cda files are
    // still there. Its tag is the fixed text FILE:DVDVIDEO and not a path.
    fs::create_directories(cd / "VIDEO_TS");
    l.browse(s.CDDriveLetter);
    EXPECT_EQ(l.rows()[1], "DVD Video: MOVIE => FILE:DVDVIDEO");

    // The content is no tag, so the name is split at " - ": Stick Band is the artist and Tune the
    // title.
    mediatree::writeFile(usb / "Stick Band - Tune.mp3", "x");
    fs::create_directories(usb / "Sub");
    l.browse(usb.string() + "/");
    EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + s.MediaDir, "Sub => PATH:" + usb.string() + "/Sub",
                              "Stick Band -  => FILE:" + usb.string() + "/Stick Band - Tune.mp3"}))
        << "a drive root leads back to the media folder; names give artist and title";
    EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "Browsing removable drive: " + usb.string() + "/");
    // Below the drive root the back entry leads up to the drive, named without its trailing slash;
    // from the drive root itself it goes to MediaDir.
    l.browse((usb / "Sub").string());
    EXPECT_EQ(l.rows()[0], "<...> => PATH:" + usb.string());
}

// A folder gone between the tap and the fill is logged and the root shown,
// without the fatal report.
TEST(LibraryFolder, AVanishedFolderFallsBackToTheRoot) {
    LibraryFixture l;
    l.song("a.mp3");
    l.lib->Mode = 1;
    // Gone is never created, which gives the listing the same failure as a folder removed after
    // the tap. a.mp3 lies in the root so that the fallback has a song to show.
    l.browse((l.media() / "Gone").string());
    EXPECT_EQ(core::settings().CurrentBrowseDir, core::settings().MediaDir);
    EXPECT_EQ(l.rows(),
              (Rows{"Build a new PlayList => EDIT:", "Band -  => FILE:" + l.media().string() + "/a.mp3"}))
        << "Band is read from the tag";
    EXPECT_NE(l.log().find("An error occured in playlists.Populate "), std::string::npos) << l.log();
    EXPECT_TRUE(l.f.folder.messageBox().shown().empty()) << "no fatal report";
    EXPECT_TRUE(l.lib->loaded());
}

// The drive table answering with a program fault rather than an I/O error.
struct FaultingDrives : drives::DriveSystem {
    // The one override that throws, so the fault can only come from listing the drives. Error 5 is
    // the number the report quotes below.
    std::vector<drives::DriveInfo> list() override { throw runtime::makeError(5); }
    bool isReady(const std::string&) override { return false; }
    std::optional<uint32_t> volumeSerial(const std::string&) override { return std::nullopt; }
    std::string volumeLabel(const std::string&) override { return ""; }
    std::optional<uint64_t> freeBytes(const std::string&) override { return std::nullopt; }
    bool eject(const std::string&) override { return false; }
};

TEST(LibraryFolder, AnErrorThatIsNoIoOrDatabaseErrorGoesToTheFatalReport) {
    LibraryFixture l;
    FaultingDrives faulting;
    // Declared after faulting and so destroyed before it: the installed system must not outlive
    // the object it refers to.
    drives::ScopedSystem installed(faulting);
    l.open(1);
    ASSERT_EQ(l.f.folder.messageBox().shown().size(), 1u) << l.log();
    // rfind with position 0 gives 0 only when the prompt starts with this text, so whatever
    // follows the error number is left open.
    EXPECT_EQ(
        l.f.folder.messageBox().shown()[0].prompt.rfind(
            "An error occured in playlists.Populate   : Invalid procedure call or argument :  Error number 5",
            0),
        0u);
    // The flag has to be cleared on the error path too, since input is held off while it is set.
    EXPECT_FALSE(core::settings().IsBusy);
}

TEST(LibraryApplications, TheListOfAppsLst) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    l.open(5);
    EXPECT_EQ(l.rows(), Rows{}) << "no apps.lst: nothing";
    EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "External Applications");
    // A file with just a blank line differs from no file at all: it gets the notice, while a
    // missing one gives an empty list.
    l.f.folder.write("apps.lst", "\r\n");
    l.open(5);
    EXPECT_EQ(l.rows(), (Rows{"You have no applications configured => "}));
    // The first field becomes the caption and the rest the tag. Shell has two fields where Maps
    // has five, and its tag is filled up to the same three separators: /bin/sh|||.
    l.f.folder.write("apps.lst", "Maps|/usr/bin/maps --full|1|0|1\r\nShell|/bin/sh\r\n");
    // Only the command line is set, and it equals Shell's second field. That match puts LOADED:
    // before the caption, while Maps stays unmarked.
    core::ExtAppInfo running;
    running.CommandLine = "/bin/sh";
    s.LaunchedApps.push_back(running);
    l.open(5);
    EXPECT_EQ(l.rows(), (Rows{"Maps => /usr/bin/maps --full|1|0|1", "LOADED: Shell => /bin/sh|||"}));
}

}  // namespace
