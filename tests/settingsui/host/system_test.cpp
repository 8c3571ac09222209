// AutoPlay, the folder choosers and the desktop launcher.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostFixture.h"
#include "core/diskfunctions.h"
#include "core/settingsloader.h"
#include "settingsui/host/paths.h"
#include "support/WidgetDriver.h"

namespace {

using hosttest::Host;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

// Shared by the reader and the writer below, so both reach the same key of the current user.
constexpr const char* kPolicies = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

// The result is empty when no value is stored, and an empty optional equals no number, so a
// missing policy fails the comparisons below.
std::optional<uint32_t> policy() {
    auto v =
        registry::systemRegistry().getValue(registry::Root::CurrentUser, kPolicies, "NoDriveTypeAutoRun");
    return v ? v->asDword() : std::nullopt;
}
void setPolicy(uint32_t value) {
    registry::systemRegistry().setValue(registry::Root::CurrentUser, kPolicies, "NoDriveTypeAutoRun",
                                        registry::Value::dword(value));
}

// 255 is the policy while AutoPlay is off, and "-1" in AutoPlayByte means that no earlier value is
// kept. Ticking the box at 145 stores "145" and sets 255; clearing it puts 145 back and returns
// the kept value to "-1". With nothing kept, clearing still gives 145.
TEST(SettingsAutoPlay, SwitchingOffKeepsTheValueFoundAndOnBringsItBack) {
    struct Case {
        const char* what;
        uint32_t before;
        const char* kept;  // nullptr: no AutoPlayByte
        int tick;
        uint32_t after;
        const char* keptAfter;
    };
    const Case cases[] = {
        {"off from 145", 145, "-1", 1, 255, "145"},
        {"on with 145 kept", 255, "145", 0, 145, "-1"},
        {"on with none kept", 255, "-1", 0, 145, "-1"},
        {"on with nothing stored", 255, nullptr, 0, 145, "-1"},
    };
    for (const Case& c : cases) {
        Host h;
        // The policy has to be in place before the screen opens, because the box takes its first
        // state from it: ticked at 255, clear at 145.
        setPolicy(c.before);
        if (c.kept != nullptr) {
            h.set("main", "AutoPlayByte", c.kept);
        }
        settingsui::settings& form = h.open();
        EXPECT_EQ(form.chkDisableAutoPlay.Value(), c.before == 255 ? 1 : 0) << c.what;
        // Drops whatever was shown while opening, so the count below covers the change of the box
        // alone.
        h.box().clear();
        form.chkDisableAutoPlay.setValue(c.tick);
        EXPECT_EQ(policy(), c.after) << c.what;
        EXPECT_EQ(h.get("main", "AutoPlayByte"), c.keptAfter) << c.what;
        ASSERT_EQ(h.box().shown().size(), 1u) << c.what;
        EXPECT_EQ(h.box().shown()[0].prompt, "You must reboot your system for this setting to take effect");
    }
}

// The second opening finds 255 in the registry and ticks the box by itself. If that counted as
// switching off again, 255 would be kept in place of 145 and the value found first would be lost.
TEST(SettingsAutoPlay, ReopeningTheScreenKeepsTheValueKept) {
    Host h;
    setPolicy(145);
    h.open().chkDisableAutoPlay.setValue(1);
    h.forms->release(core::form::kSettings);
    // Runs the work still waiting on the loop before the screen is opened again. The reference
    // from the first opening is not used after the release.
    h.f.loop.pumpPending();
    settingsui::settings& again = h.open();
    EXPECT_EQ(again.chkDisableAutoPlay.Value(), 1);
    EXPECT_EQ(h.get("main", "AutoPlayByte"), "145");
    EXPECT_EQ(policy(), 255u);
}

// Music and Music2 are neighbours whose names begin alike, so a plain comparison of leading text
// would wrongly put Music2/lists inside Music. Both get a lists folder on disk, and the settings
// start with the pair in Music.
struct Folders : Host {
    Folders() {
        media = (f.folder.path() / "Music").string();
        fs::create_directories(media + "/lists");
        fs::create_directories(media + "2/lists");
        set("main", "MediaDir", media);
        set("main", "PlayListDir", media + "/lists");
        f.machine.drives.add("/media/usb0", drives::DriveType::Removable);
    }
    // Gives the titles in the order asked, so one comparison checks which choosers opened, how
    // often and in what sequence.
    Texts titles() {
        Texts out;
        for (const auto& a : dialogs.asked()) {
            out.push_back(a.title);
        }
        return out;
    }
    std::string media;
};

const std::string kMediaTitle = "Select your Media directory";
const std::string kListTitle = "Select your Playlist directory\r\nIt must reside WITHIN your Media Directory";

TEST(SettingsChoosers, TheMediaFolderIsCheckedAndStoredInTheSettingsFile) {
    Folders h;
    settingsui::settings& form = h.open();
    struct Case {
        const char* what;
        Texts answers;  // folder picker answers in order
        std::string media;
        std::string list;
        Texts asked;
    };
    const std::string m = h.media;
    const std::string other = m + "2";
    // The root and a mount point are refused after one question and leave both settings alone.
    // Music2 is accepted, but the old list in Music is then outside it, so the playlist chooser
    // follows. An empty list of answers acts as Cancel.
    const Case cases[] = {
        {"the root", {"/"}, m, m + "/lists", {kMediaTitle}},
        {"a mount point", {"/media/usb0/"}, m, m + "/lists", {kMediaTitle}},
        {"cancelled", {}, m, m + "/lists", {kMediaTitle}},
        {"a trailing slash",
         {other + "/", other + "/lists"},
         other,
         other + "/lists",
         {kMediaTitle, kListTitle}},
    };
    for (const Case& c : cases) {
        // One screen serves all rows, so the file and the settings in memory are both put back
        // before the next one.
        h.set("main", "MediaDir", m);
        h.set("main", "PlayListDir", m + "/lists");
        core::LoadSettings();
        h.dialogs.clear();
        for (const std::string& a : c.answers) {
            h.dialogs.answerFolder(a);
        }
        form.btnmediadir_Click();
        EXPECT_EQ(h.get("main", "MediaDir"), c.media) << c.what;
        // Written above as PlayListDir and read here as PlaylistDir: the case of a key makes no
        // difference.
        EXPECT_EQ(h.get("main", "PlaylistDir"), c.list) << c.what;
        EXPECT_EQ(h.titles(), c.asked) << c.what;
    }
}

TEST(SettingsChoosers, APlayListOutsideTheMediaFolderIsAskedForAgain) {
    Folders h;
    settingsui::settings& form = h.open();
    h.dialogs.answerFolder(h.media + "2/");        // media folder, trailing slash
    h.dialogs.answerFolder(h.media + "/lists");    // outside: Music is not inside Music2
    h.dialogs.answerFolder(h.media + "2/lists/");  // inside
    form.btnmediadir_Click();
    // The first playlist answer is refused with a message and the same chooser opens again, hence
    // the title twice and one box.
    EXPECT_EQ(h.titles(), (Texts{kMediaTitle, kListTitle, kListTitle}));
    ASSERT_EQ(h.box().shown().size(), 1u);
    EXPECT_EQ(h.box().shown()[0].prompt,
              "You must select a directory WITHIN your Media Directory.  Press ok to return.");
    const std::string file = h.f.folder.read("settings.ini");
    EXPECT_EQ(h.get("main", "MediaDir"), h.media + "2");
    // The sync destination moves along with the media folder.
    EXPECT_EQ(h.get("Sync", "dest"), h.media + "2");
    EXPECT_EQ(h.get("main", "PlaylistDir"), h.media + "2/lists");
    EXPECT_EQ(h.get("audio_player", "Volume"), "0");
    EXPECT_EQ(core::settings().MediaDir, h.media + "2");
    EXPECT_FALSE(fs::exists(h.f.folder.path() / "Settings.ini")) << "one settings file";
    EXPECT_TRUE(core::settings().UpdateDBRequested) << "the new folder is read into the database";
}

// The chooser takes exactly the folders the next start takes: whole names,
// "." and ".." resolved, doubled and trailing "/" not counted.
TEST(SettingsChoosers, APlayListFolderIsTakenByTheRuleTheStartChecks) {
    Folders h;
    settingsui::settings& form = h.open();
    const std::string m = h.media;
    std::string doubled;
    // Doubles each slash, so "/a/Music" becomes "//a//Music", which still names the same folder.
    for (const char c : m) {
        doubled += c == '/' ? "//" : std::string(1, c);
    }
    struct Case {
        std::string answer;
        bool taken;
    };
    // The last row resolves step by step: lists/.. is Music, the next .. is its parent, and Music2
    // is then the neighbour, although the text begins with the media folder.
    const Case cases[] = {
        {m, true},
        {m + "/lists/", true},
        {m + "/./lists", true},
        {doubled + "//lists", true},
        {m + "2/lists", false},
        {m + "/../Music2/lists", false},
        {m + "/lists/../../Music2", false},
    };
    for (const Case& c : cases) {
        h.set("main", "PlayListDir", m + "/lists");
        core::LoadSettings();
        h.dialogs.clear();
        h.box().clear();
        h.dialogs.answerFolder(c.answer);  // then cancelled: the list inside stays
        widgetdriver::tap(form.btnPlaylistDir);
        // An accepted answer is stored as given apart from its trailing slash. Dots and doubled
        // slashes are resolved for the check but stay in the file.
        EXPECT_EQ(h.get("main", "PlaylistDir"),
                  c.taken ? settingsui::withoutTrailingSlash(c.answer) : m + "/lists")
            << c.answer;
        EXPECT_EQ(h.box().shown().size(), c.taken ? 0u : 1u) << c.answer;
        EXPECT_TRUE(core::PathIsWithin(core::settings().PlayListDir, core::settings().MediaDir)) << c.answer;
    }
}

TEST(SettingsChoosers, ThePlayListChooserKeepsAListInsideWhenCancelled) {
    Folders h;
    settingsui::settings& form = h.open();
    widgetdriver::tap(form.btnPlaylistDir);  // cancelled
    EXPECT_EQ(h.titles(), Texts{kListTitle});
    EXPECT_TRUE(h.box().shown().empty());
    EXPECT_EQ(h.get("main", "PlaylistDir"), h.media + "/lists");
}

TEST(SettingsLaunch, LaunchExplorerGivesExitAppBackAndSaysWhenThereIsNoDesktop) {
    Host h;
    // With this program itself named as the shell, the screen opens with bExitApp disabled, so the
    // entry must be written before opening.
    core::WriteINI(settingsui::systemIniFile(), "boot", "shell", settingsui::ownProgramPath());
    settingsui::settings& form = h.open();
    ASSERT_FALSE(form.bExitApp.enabled());
    widgetdriver::tap(form.btnLaunchExplorer);
    EXPECT_TRUE(form.bExitApp.enabled());
    EXPECT_NE(h.log().find("Launch Explorer: there is no desktop program"), std::string::npos);
}

}  // namespace
