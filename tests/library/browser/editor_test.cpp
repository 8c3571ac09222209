// The play-list editor: opening a list, adding and removing rows, saving
// under a typed name, and showing a saved list.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "core/ini.h"

namespace {

using testsupport::activate;
using testsupport::EditorFixture;
using testsupport::entries;
using testsupport::heading;
using Rows = std::vector<std::string>;

constexpr const char* kNotice = "<No Valid Filenames in the Playlist>";

TEST(LibraryEditor, BuildsANewListAddingEachFileOnceAndNoNoticeOrCdRow) {
    EditorFixture e;
    auto& lib = *e.l.lib;
    activate(e.l, "EDIT:");
    EXPECT_EQ(lib.Mode, shell::librarymode::kPlaylistEditing);
    EXPECT_EQ(lib.SavedHeading, "Browse By Directory ");
    EXPECT_EQ(lib.CurrentListFile, "");
    e.add({"b.mp3", "a.mp3", "b.mp3"});
    EXPECT_EQ(e.built(), (Rows{"1 - Band -  | Beta => FILE:" + e.song("b.mp3"),
                               "2 - Band -  | Alpha => FILE:" + e.song("a.mp3")}));
    EXPECT_EQ(lib.BrowseHistory, "") << "adding leaves the history alone";

    // A notice row of the browse list, a disc's track, an edit or a preset
    // row add nothing.
    lib.UCListBox.AddItem("<No Valid Filenames>", "", "FILE:/x.mp3");
    lib.UCListBox.AddItem("List", "", "EDIT:/l.m3u");
    lib.UCListBox.AddItem("101.1", "", "FREQ:101.1");
    lib.UCListBox.LoadList();
    for (const char* tag : {"FILE:/x.mp3", "EDIT:/l.m3u", "FREQ:101.1"}) {
        activate(e.l, tag);
        EXPECT_EQ(lib.Mode, shell::librarymode::kPlaylistEditing) << tag;
    }
    lib.BrowsingCD = true;
    activate(e.l, "FILE:" + e.song("c.mp3"));
    lib.BrowsingCD = false;
    EXPECT_EQ(e.built().size(), 2u);
    EXPECT_FALSE(core::settings().IsBusy);
}

// While a list is built a folder opened with the recurse button armed is
// listed as any folder, and the history stays as it was.
TEST(LibraryEditor, AnArmedRecurseButtonIsOnlyDisarmed) {
    for (const bool database : {true, false}) {
        EditorFixture e;
        auto& lib = *e.l.lib;
        e.l.song("Rock/Sub/d.mp3", "Delta", "Band");
        core::settings().DBStatus = database ? core::dbstatus::kReady : core::dbstatus::kOffline;
        activate(e.l, "EDIT:");
        lib.RecurseArmed = 1;
        activate(e.l, e.rockTag());
        const std::string what = database ? "database" : "disk";
        EXPECT_EQ(lib.RecurseArmed, 0) << what;
        EXPECT_EQ(heading(e.l), "Building Playlist | Rock ") << what;
        EXPECT_GE(lib.UCListBox.MatchItem(e.rockTag() + "/Sub"), 0) << what << ": the folder's own rows";
        EXPECT_LT(lib.UCListBox.MatchItem("FILE:" + (e.l.media() / "Rock" / "Sub" / "d.mp3").string()), 0)
            << what << ": not the tree";
        EXPECT_GE(lib.UCListBox.MatchItem("FILE:" + e.song("a.mp3")), 0) << what;
        EXPECT_EQ(lib.BrowseHistory, "") << what;
        EXPECT_EQ(lib.Mode, shell::librarymode::kPlaylistEditing) << what;
        EXPECT_FALSE(core::settings().IsBusy) << what;
    }
}

TEST(LibraryEditor, OpensAListWithItsExistingFilesAndTapsRemoveRows) {
    EditorFixture e;
    auto& lib = *e.l.lib;
    const std::string list = (e.lists() / "Mix.m3u").string();
    e.l.f.folder.write("x", "");  // the program folder exists
    std::ofstream(list) << "#EXTM3U\r\n#EXTINF:1,x\r\n"
                        << e.song("c.mp3") << "\r\n\r\n/gone.mp3\r\n"
                        << e.song("a.mp3") << "\n"
                        << e.song("b.mp3");
    e.edit(list);
    EXPECT_EQ(heading(e.l), "Building Playlist | Browse By Directory ");
    EXPECT_EQ(lib.CurrentListFile, list);
    const Rows opened{"1 - Crew -  | Gamma => FILE:" + e.song("c.mp3"),
                      "2 - Band -  | Alpha => FILE:" + e.song("a.mp3"),
                      "3 - Band -  | Beta => FILE:" + e.song("b.mp3")};
    EXPECT_EQ(e.built(), opened);

    // A tap in the second list removes the row and counts the rest anew.
    lib.UCListBox2.SelectItem(0);
    lib.UCListBox2.Click();
    EXPECT_EQ(lib.CurrentList, 1);
    EXPECT_TRUE(lib.UCListBox2.UseSelBar);
    EXPECT_FALSE(lib.UCListBox.UseSelBar);
    EXPECT_EQ(e.built(), (Rows{"1 - Band -  | Alpha => FILE:" + e.song("a.mp3"),
                               "2 - Band -  | Beta => FILE:" + e.song("b.mp3")}));
    // OK with the second list in focus acts on it too.
    lib.UCListBox2.SelectItem(1);
    lib.runok();
    EXPECT_EQ(e.built().size(), 1u);
    EXPECT_FALSE(core::settings().IsBusy);
    EXPECT_FALSE(lib.lbLoading.visible());
    // The only row tapped: the notice, and the focus back to the browse list.
    lib.UCListBox2.SelectItem(0);
    lib.UCListBox2.Click();
    EXPECT_EQ(e.built(), (Rows{std::string(kNotice) + " => "}));
    EXPECT_EQ(lib.CurrentList, 0);
    EXPECT_TRUE(lib.UCListBox.UseSelBar);
    EXPECT_FALSE(lib.UCListBox2.UseSelBar);
    // A file added replaces the notice.
    e.add({"c.mp3"});
    EXPECT_EQ(e.built(), (Rows{"1 - Crew -  | Gamma => FILE:" + e.song("c.mp3")}));

    // The paging zones of either list say which list is held.
    int32_t down = controls::kPageDown;
    lib.UCListBox2.StartPaging(down);
    EXPECT_EQ(lib.CurrentList, 1);
    EXPECT_EQ(lib.heldTouch.HeldButton, controls::kPageDown);
    lib.TSButtonRepeat = 3;
    lib.UCListBox2.StopPaging();
    EXPECT_EQ(lib.heldTouch.HeldButton, 0);
    EXPECT_EQ(lib.TSButtonRepeat, 0);
    int32_t up = controls::kPageUp;
    lib.UCListBox.StartPaging(up);
    EXPECT_EQ(lib.CurrentList, 0);
    EXPECT_EQ(lib.heldTouch.HeldButton, controls::kPageUp);
    lib.UCListBox.StopPaging();
    EXPECT_EQ(lib.heldTouch.HeldButton, 0);
}

TEST(LibraryEditor, SavesANewListShowsItAndUpdatesItUnderItsOwnName) {
    EditorFixture e;
    auto& lib = *e.l.lib;
    activate(e.l, "EDIT:");
    e.add({"a.mp3", "b.mp3", "c.mp3"});
    const event::SteadyTime before = e.l.f.clock.now();
    e.save("Road");
    const std::string road = (e.lists() / "Road.m3u").string();
    EXPECT_EQ(lib.SaveStatus, "PlaylistSaved: Road");
    EXPECT_GE(e.l.f.clock.now() - before, std::chrono::milliseconds(800));
    std::ifstream in(road, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, e.song("a.mp3") + "\r\n" + e.song("b.mp3") + "\r\n" + e.song("c.mp3") + "\r\n");
    EXPECT_TRUE(e.registered(road));
    EXPECT_EQ(lib.Mode, shell::librarymode::kMediaBrowser);
    EXPECT_EQ(heading(e.l), "Browse By Directory ");
    EXPECT_FALSE(lib.OSKVisible);
    EXPECT_EQ(lib.CurrentListFile, "");
    const Rows shown{"<...> => PATH:" + core::settings().MediaDir, "<Edit This List> => EDIT:" + road,
                     "1 - Band -  | Alpha => FILE:" + e.song("a.mp3"),
                     "2 - Band -  | Beta => FILE:" + e.song("b.mp3"),
                     "3 - Crew -  | Gamma => FILE:" + e.song("c.mp3")};
    EXPECT_EQ(entries(e.l), shown);
    EXPECT_TRUE(lib.ShowingListFile);
    for (const auto& entry : std::filesystem::directory_iterator(e.lists())) {
        EXPECT_EQ(entry.path().extension(), ".m3u") << "no file but the list is left";
    }

    // Opened from its row and saved as Road: updated in place, unasked.
    activate(e.l, "EDIT:" + road);
    EXPECT_EQ(lib.SavedHeading, "Browse By Directory ");
    lib.UCListBox2.SelectItem(1);
    lib.UCListBox2.Click();
    e.save("Road");
    EXPECT_EQ(lib.SaveStatus, "PlaylistHas Been Updated ");
    EXPECT_TRUE(e.l.f.folder.messageBox().shown().empty());
    EXPECT_EQ(entries(e.l).size(), 4u);
    // As "road": the same file, and said as a save.
    activate(e.l, "EDIT:" + road);
    e.save("road");
    EXPECT_EQ(lib.SaveStatus, "PlaylistSaved: road");
    EXPECT_TRUE(std::filesystem::exists(road));
    EXPECT_FALSE(std::filesystem::exists(e.lists() / "road.m3u"));
}

// The bar between the lists: up and down move the focus, also to an empty
// list being built; save offers the list's own name on the keyboard.
TEST(LibraryEditor, TheCentreBarMovesTheFocusAndSaveOffersTheName) {
    EditorFixture e;
    auto& lib = *e.l.lib;
    lib.imjAdd.Click();
    EXPECT_EQ(lib.CurrentList, 0) << "outside the editor nothing moves";

    activate(e.l, "EDIT:");
    ASSERT_EQ(lib.UCListBox2.ilistCount, 0);
    lib.imjAdd.Click();
    EXPECT_EQ(lib.CurrentList, 1);
    EXPECT_TRUE(lib.UCListBox2.UseSelBar);
    EXPECT_FALSE(lib.UCListBox.UseSelBar);
    lib.imjRemove.Click();
    EXPECT_EQ(lib.CurrentList, 0);
    EXPECT_FALSE(lib.UCListBox2.UseSelBar);
    EXPECT_TRUE(lib.UCListBox.UseSelBar);

    // With the focus on the built list, OK acts on its first row.
    e.add({"a.mp3", "b.mp3"});
    lib.imjRemove.Click();
    ASSERT_EQ(lib.CurrentList, 1);
    lib.runok();
    EXPECT_EQ(e.built(), (Rows{"1 - Band -  | Beta => FILE:" + e.song("b.mp3")}));

    lib.imjSave.Click();
    EXPECT_TRUE(lib.OSKVisible);
    EXPECT_EQ(lib.UCKeyboard.UserText(), "") << "a new list has no name yet";
    lib.UCKeyboard.SetValue("Mix");
    lib.UCKeyboard.KeyClick(EditorFixture::kOkKey);
    EXPECT_EQ(lib.SaveStatus, "PlaylistSaved: Mix");
    e.edit((e.lists() / "Mix.m3u").string());
    lib.imjSave.Click();
    EXPECT_TRUE(lib.OSKVisible);
    EXPECT_EQ(lib.UCKeyboard.UserText(), "Mix");
}

// A name that names no file of the folder saves nothing; the editor is left
// as ESC leaves it, never showing another list under "<Edit This List>".
TEST(LibraryEditor, ANameThatIsNoFileNameSavesNothingAndGoesBack) {
    for (const std::string name : {"", "   ", ".", "..", " .. ", "a/b", "../Road"}) {
        EditorFixture e;
        auto& lib = *e.l.lib;
        const Rows root = e.l.rows();
        lib.QueueFile = core::appFile("dx_audio.m3u");
        e.l.f.folder.write("dx_audio.m3u", e.song("c.mp3") + "\r\n");
        activate(e.l, "EDIT:");
        e.add({"a.mp3"});
        e.save(name);
        EXPECT_EQ(lib.SaveStatus, "PlaylistNot Saved ") << name;
        EXPECT_EQ(lib.Mode, shell::librarymode::kMediaBrowser) << name;
        EXPECT_EQ(e.l.rows(), root) << name;
        EXPECT_EQ(heading(e.l), "Browse By Directory ") << name;
        EXPECT_FALSE(lib.OSKVisible) << name;
        EXPECT_EQ(lib.UCListBox2.ilistCount, 0) << name;
        EXPECT_TRUE(std::filesystem::is_empty(e.lists())) << name;
        EXPECT_FALSE(std::filesystem::exists(e.l.media() / "Road.m3u")) << name;
        EXPECT_FALSE(std::filesystem::exists(e.l.media() / "Lists.m3u")) << name;
    }
}

TEST(LibraryEditor, ANewListUnderAnExistingNameAsksFirst) {
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        EditorFixture e;
        auto& lib = *e.l.lib;
        const std::string road = (e.lists() / "Road.m3u").string();
        std::ofstream(road) << e.song("c.mp3") << "\r\n";
        e.l.f.folder.messageBox().answer(answer);
        activate(e.l, "EDIT:");
        e.add({"a.mp3"});
        e.save("Road");
        ASSERT_EQ(e.l.f.folder.messageBox().shown().size(), 1u);
        EXPECT_EQ(e.l.f.folder.messageBox().shown()[0].prompt, "A play list named Road exists. Replace it?");
        EXPECT_EQ(e.l.f.folder.messageBox().shown()[0].style & 7, ui::vbYesNo);
        std::ifstream in(road, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, e.song(answer == ui::vbYes ? "a.mp3" : "c.mp3") + "\r\n") << answer;
        EXPECT_EQ(lib.SaveStatus, answer == ui::vbYes ? "PlaylistSaved: Road" : "PlaylistNot Saved ");
    }
}

// favorites.m3u saved under a new name moves to the play-list folder, and
// is deleted only once the new file is written.
TEST(LibraryEditor, FavoritesMoveToTheListFolderOnlyWhenTheNewFileIsWritten) {
    EditorFixture e;
    auto& lib = *e.l.lib;
    const std::string favorites = core::appFile("favorites.m3u");
    e.l.f.folder.write("favorites.m3u", e.song("a.mp3") + "\r\n");

    core::settings().PlayListDir = (e.l.media() / "missing").string();
    e.edit(favorites);
    e.save("Fav");
    EXPECT_TRUE(core::FileExists(favorites)) << "the write failed: the favourites stay";
    EXPECT_NE(e.l.log().find("An error occured in playlists.UCKeyboard_HitOkButton "), std::string::npos);

    core::settings().PlayListDir = e.lists().string();
    e.l.open();
    e.edit(favorites);
    e.save("Fav");
    EXPECT_EQ(lib.SaveStatus, "PlaylistSaved: Fav");
    EXPECT_FALSE(core::FileExists(favorites));
    EXPECT_TRUE(std::filesystem::exists(e.lists() / "Fav.m3u"));
    EXPECT_TRUE(e.registered((e.lists() / "Fav.m3u").string()));

    // Saved as itself it stays where it is and out of the database.
    e.l.f.folder.write("favorites.m3u", e.song("b.mp3") + "\r\n");
    e.l.open();
    e.edit(favorites);
    e.save("favorites");
    EXPECT_EQ(lib.SaveStatus, "PlaylistHas Been Updated ");
    EXPECT_TRUE(core::FileExists(favorites));
}

TEST(LibraryEditor, AnotherFolderKeepsTheEditedListBesideTheNewOne) {
    EditorFixture e;
    // Outside the program folder, which holds the test's media folder.
    const testsupport::TempDir elsewhere;
    const std::filesystem::path& trips = elsewhere.path();
    std::ofstream(trips / "Road.m3u") << e.song("a.mp3") << "\r\n";
    e.edit((trips / "Road.m3u").string());
    e.save("Trip");
    EXPECT_TRUE(std::filesystem::exists(trips / "Road.m3u"));
    EXPECT_TRUE(std::filesystem::exists(trips / "Trip.m3u"));
}

std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A stick may hold links beside its lists: a save writes only the list
// itself, and a list that is a link is not written over.
TEST(LibraryEditor, ASaveFollowsNoLinkBesideTheListAndRefusesAListThatIsALink) {
    EditorFixture e;
    const testsupport::TempDir elsewhere;
    const std::filesystem::path victim = elsewhere.path() / "profile";
    std::ofstream(victim) << "mine";
    std::filesystem::create_symlink(victim, e.lists() / "Road.m3u.saving");
    activate(e.l, "EDIT:");
    e.add({"a.mp3"});
    e.save("Road");
    EXPECT_EQ(e.l.lib->SaveStatus, "PlaylistSaved: Road");
    EXPECT_EQ(fileText(e.lists() / "Road.m3u"), e.song("a.mp3") + "\r\n");
    EXPECT_FALSE(std::filesystem::is_symlink(e.lists() / "Road.m3u"));
    EXPECT_EQ(fileText(victim), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(e.lists() / "Road.m3u.saving"));

    const std::filesystem::path trip = e.lists() / "Trip.m3u";
    std::filesystem::create_symlink(victim, trip);
    e.edit(trip.string());
    e.add({"b.mp3"});
    e.save("Trip");
    EXPECT_TRUE(std::filesystem::is_symlink(trip));
    EXPECT_EQ(fileText(victim), "mine");
    EXPECT_NE(e.l.log().find("A list that is a link is not written over: " + trip.string()),
              std::string::npos)
        << e.l.log();
}

// A file name holding a line break would split into two lines, the second
// read as a "#" line: it is left out of the saved list and logged.
TEST(LibraryEditor, ANameWithALineBreakIsLeftOutOfTheSavedList) {
    EditorFixture e;
    auto& lib = *e.l.lib;
    activate(e.l, "EDIT:");
    e.add({"a.mp3"});
    const std::string odd = e.song("x\n# SELECT 1.mp3");
    lib.UCListBox2.AddItem("odd", "", "FILE:" + odd);
    e.add({"c.mp3"});
    e.save("Road");
    EXPECT_EQ(fileText(e.lists() / "Road.m3u"), e.song("a.mp3") + "\r\n" + e.song("c.mp3") + "\r\n");
    EXPECT_NE(e.l.log().find("A file name with a line break is left out of " +
                             (e.lists() / "Road.m3u").string() + ": " + e.song("x\\n# SELECT 1.mp3")),
              std::string::npos)
        << e.l.log();
}

// A list gone since its row was listed: an empty list with the notice and
// one log line, the program goes on.
TEST(LibraryEditor, AVanishedListShowsTheNoticeAndTheEditorStillOpens) {
    EditorFixture e;
    auto& lib = *e.l.lib;
    const std::string gone = (e.lists() / "Gone.m3u").string();
    lib.UCListBox.AddItem("Gone", "", "FILE:" + gone);
    lib.UCListBox.LoadList();
    activate(e.l, "FILE:" + gone);
    EXPECT_EQ(entries(e.l), (Rows{"<...> => PATH:" + core::settings().MediaDir,
                                  "<Edit This List> => EDIT:" + gone, std::string(kNotice) + " => "}));
    EXPECT_TRUE(e.l.f.folder.messageBox().shown().empty());
    const std::string log = e.l.log();
    EXPECT_NE(log.find(gone), std::string::npos);
    EXPECT_EQ(log.find("ReadList"), std::string::npos);

    activate(e.l, "EDIT:" + gone);
    EXPECT_EQ(lib.Mode, shell::librarymode::kPlaylistEditing);
    EXPECT_EQ(lib.CurrentListFile, gone);
    EXPECT_EQ(e.built(), (Rows{std::string(kNotice) + " => "}));
    EXPECT_NE(e.l.rows(), Rows{}) << "the browse list is filled";
    EXPECT_EQ(heading(e.l), "Building Playlist | Browse By Directory ");
    EXPECT_TRUE(e.l.f.folder.messageBox().shown().empty());
}

}  // namespace
