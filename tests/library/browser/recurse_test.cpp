// A folder's whole tree as one list: from the disk, from the database, on a
// disc and on another drive; and how a file row gets its path.
#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "core/dbstatus.h"
#include "library/browsehistory.h"
#include "library/browsesql.h"
#include "platform/ado/Connection.h"
#include "platform/runtime/Convert.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;
using Rows = std::vector<std::string>;

// Tags.mdb holding one row per (Path, ParentDir), artist A and title T.
void seed(const std::vector<std::pair<std::string, std::string>>& rows) {
    library::InitDB(false);
    core::settings().DBStatus = core::dbstatus::kReady;
    const auto quoted = [](const std::string& text) {
        return "'" + runtime::replaceAll(text, "'", "''") + "'";
    };
    for (const auto& [path, parent] : rows) {
        library::dbConn().Execute("INSERT INTO Media(Path, Title, Artist, MediaType, ParentDir) VALUES(" +
                                  quoted(path) + ", 'T', 'A', 1, " + quoted(parent) + ")");
    }
}

// Arms the recurse button and activates the row with that tag.
void recurse(LibraryFixture& l, const std::string& tag) {
    const int32_t row = l.lib->UCListBox.MatchItem(tag);
    ASSERT_GE(row, 0) << tag;
    l.lib->UCListBox.SelectItem(row);
    l.lib->RecurseArmed = 1;
    l.lib->runok();
}

// The list holding one row, as the screen's other lists offer a folder.
void offer(LibraryFixture& l, const std::string& first, const std::string& tag) {
    l.lib->UCListBox.ClearAllArrays();
    l.lib->UCListBox.AddItem(first, "", tag);
    l.lib->UCListBox.LoadList();
}

TEST(LibraryRecurse, TheDiskWalkListsTheTreeSortedAndDoesNotFollowFolderLinks) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    s.numberedList = true;
    const std::string m = l.media().string();
    l.song("Rock/b.mp3", "Bee", "Band");
    l.song("Rock/Sub/Deeper/a.mp3", "Ay", "");
    l.song("Rockabilly/c.mp3");
    mediatree::writeFile(l.media() / "Rock" / "empty.mp3", "");
    mediatree::writeFile(l.media() / "Rock" / "notes.txt", "x");
    fs::create_directory_symlink(l.media(), l.media() / "Rock" / "Loop");
    fs::create_directory_symlink(l.media() / "Rockabilly", l.media() / "Rock" / "Other.mp3");
    fs::create_symlink(l.media() / "Rockabilly" / "c.mp3", l.media() / "Rock" / "linked.mp3");
    const Rows expected{"<...> => PATH:" + m, "1 - Ay => FILE:" + m + "/Rock/Sub/Deeper/a.mp3",
                        "2 - Band -  => FILE:" + m + "/Rock/b.mp3",
                        "3 - Band -  => FILE:" + m + "/Rock/linked.mp3"};
    for (const std::string& folder : {m + "/Rock", m + "/Rock/"}) {
        l.open();
        offer(l, "Rock", "PATH:" + folder);
        recurse(l, "PATH:" + folder);
        EXPECT_EQ(l.rows(), expected)
            << folder << ": a link to a file counts, links to folders are not walked";
        EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "Recurse Folder: /Rock");
        EXPECT_EQ(l.lib->RecurseArmed, 0);
        EXPECT_EQ(l.lib->CurrentSQL, "");
        EXPECT_FALSE(l.lib->lbLoading.visible());
        EXPECT_EQ(l.lib->lbLoading.caption(), "Busy");
        EXPECT_FALSE(s.IsBusy);
    }

    // Recurse itself: every playable file under the folder, in walk order.
    std::vector<std::string> found;
    l.lib->Recurse(m + "/Rock/Sub/", found);
    EXPECT_EQ(found, Rows{m + "/Rock/Sub/Deeper/a.mp3"});
    l.lib->Recurse(m + "/Gone", found);
    EXPECT_EQ(found.size(), 1u) << "a folder that cannot be read gives nothing";

    // A folder without files, and the back row, which only disarms.
    fs::create_directories(l.media() / "Bare" / "Inner");
    offer(l, "Bare", "PATH:" + m + "/Bare");
    recurse(l, "PATH:" + m + "/Bare");
    EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + m, "No Supported Media Found => "}));
    const Rows before = l.rows();
    recurse(l, "PATH:" + m);
    EXPECT_EQ(l.rows(), before);
    EXPECT_EQ(l.lib->RecurseArmed, 0);
    EXPECT_FALSE(s.IsBusy);
}

// The database branch takes the folder and its subfolders only: Rockabilly
// is not Rock, and "_" in a folder name is no wildcard.
TEST(LibraryRecurse, TheDatabaseBranchMatchesTheFolderAsAPrefix) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    const std::string m = l.media().string();
    for (const char* folder : {"Rock", "R_ck", "Rockabilly", "Rock/Sub"}) {
        fs::create_directories(l.media() / folder);
    }
    seed({{"/Rock/a.mp3", "/Rock/"},
          {"/Rock/Sub/b.mp3", "/Rock/Sub/"},
          {"/Rockabilly/c.mp3", "/Rockabilly/"},
          {"/R_ck/d.mp3", "/R_ck/"},
          {"/it's/e.mp3", "/it's/"}});
    struct Case {
        std::string folder;
        Rows files;
    } cases[] = {
        {"Rock", {"/Rock/a.mp3", "/Rock/Sub/b.mp3"}},
        {"R_ck", {"/R_ck/d.mp3"}},
        {"it's", {"/it's/e.mp3"}},
        {"Jazz", {}},
    };
    for (const Case& c : cases) {
        l.open();
        const std::string tag = "PATH:" + m + "/" + c.folder;
        offer(l, c.folder, tag);
        recurse(l, tag);
        Rows expected{"<...> => PATH:" + m};
        for (const std::string& file : c.files) {
            expected.push_back("A -  => FILE:" + m + file);
        }
        if (c.files.empty()) {
            expected.push_back("No Supported Media Found => ");
        }
        EXPECT_EQ(l.rows(), expected) << c.folder;
        EXPECT_EQ(l.lib->CurrentSQL, library::RecurseFolderSql("/" + c.folder + "/").text);
        EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "Recurse Folder: /" + c.folder);
        EXPECT_EQ(l.lib->BrowseHistory, library::AppendBrowseHistory("", tag)) << "one step, not two";
        EXPECT_FALSE(s.IsBusy);
    }
}

// The media folder itself takes every row; a play list saved outside the
// media folder is stored with its whole path, which the row keeps.
TEST(LibraryRecurse, TheMediaFolderTakesEveryRowAndAbsolutePathsStayWhole) {
    LibraryFixture l;
    const std::string m = l.media().string();
    const fs::path lists = l.f.folder.path() / "lists";
    mediatree::writeFile(lists / "road.m3u", "x\n");
    l.song("a.mp3");
    seed({{"/a.mp3", "/"}, {(lists / "road.m3u").string(), lists.string() + "/"}});
    l.open();
    offer(l, "Music", "PATH:" + m);
    recurse(l, "PATH:" + m);
    EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + m, "A -  => FILE:" + m + "/a.mp3",
                              "A -  => FILE:" + (lists / "road.m3u").string()}))
        << "every row, in stored order";

    // The same with a media folder that ends in a separator: stored paths
    // then begin without one.
    core::settings().MediaDir = m + "/";
    library::dbConn().Execute("UPDATE Media SET Path='a.mp3', ParentDir='' WHERE Path='/a.mp3'");
    offer(l, "Music", "PATH:" + m + "/");
    recurse(l, "PATH:" + m + "/");
    EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + m + "/", "A -  => FILE:" + m + "/a.mp3",
                              "A -  => FILE:" + (lists / "road.m3u").string()}));
}

TEST(LibraryRecurse, DiscsAndOtherDrivesAreWalkedOnDisk) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    const fs::path cd = l.f.folder.path() / "cdrom";
    const fs::path usb = l.f.folder.path() / "usb";
    l.f.machine.drives.add(cd.string() + "/", drives::DriveType::Optical).label = "MOVIE";
    l.f.machine.drives.add(usb.string() + "/", drives::DriveType::Removable);
    s.CDDriveLetter = cd.string() + "/";
    mediatree::writeFile(cd / "Disc1" / "one.mp3", mediatree::mp3("One", "Band", "Rock", "LP", "1"));
    mediatree::writeFile(cd / "two.mp3", mediatree::mp3("Two", "Duo", "Rock", "LP", "2"));
    mediatree::writeFile(usb / "Music" / "Band - Tune.mp3",
                         mediatree::mp3("Tune", "Band", "Rock", "LP", "1"));
    seed({});  // the database on line does not take discs and drives

    l.open();
    offer(l, "Disc", "PATH:" + cd.string() + "/");
    recurse(l, "PATH:" + cd.string() + "/");
    EXPECT_EQ(l.rows(),
              (Rows{"<...> => PATH:" + s.MediaDir, "Band -  => FILE:" + cd.string() + "/Disc1/one.mp3",
                    "Duo -  => FILE:" + cd.string() + "/two.mp3"}));
    EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "Recurse CD/DVD: MOVIE");
    EXPECT_TRUE(l.lib->BrowsingCD);
    EXPECT_EQ(l.lib->CurrentSQL, "");

    offer(l, "Disc1", "PATH:" + (cd / "Disc1").string());
    recurse(l, "PATH:" + (cd / "Disc1").string());
    EXPECT_EQ(l.rows(),
              (Rows{"<...> => PATH:" + cd.string(), "Band -  => FILE:" + cd.string() + "/Disc1/one.mp3"}));
    EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "Recurse CD/DVD: MOVIE/Disc1");

    l.open();
    offer(l, "Stick", "PATH:" + usb.string() + "/");
    recurse(l, "PATH:" + usb.string() + "/");
    EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + s.MediaDir,
                              "Band -  => FILE:" + usb.string() + "/Music/Band - Tune.mp3"}));
    EXPECT_TRUE(l.lib->BrowsingRemovable);
    EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "Recurse Folder: " + usb.string());
    EXPECT_FALSE(s.IsBusy);
}

// A database that fails is logged and the root shown, without the fatal
// report.
TEST(LibraryRecurse, AFailingDatabaseFallsBackToTheRoot) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    fs::create_directories(l.media() / "Rock");
    seed({{"/Rock/a.mp3", "/Rock/"}});
    l.open();
    library::dbConn().Close();
    recurse(l, "PATH:" + (l.media() / "Rock").string());
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
    EXPECT_EQ(l.rows().back(), "Rock => PATH:" + (l.media() / "Rock").string()) << "the root list";
    EXPECT_NE(l.log().find("An error occured in playlists.RecurseFolder "), std::string::npos) << l.log();
    EXPECT_TRUE(l.f.folder.messageBox().shown().empty()) << "no fatal report";
    EXPECT_FALSE(s.IsBusy);
}

}  // namespace
