// The start-up's check of the user settings: folders, skins, the fill-in of
// empty keys and the way out when the settings are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MenuFixture.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

namespace {

namespace fs = std::filesystem;
using testsupport::MenuFixture;
using testsupport::ProgramEnded;

struct Check {
    // The body runs after the members declared below are built, so the default file lands in the
    // program folder that f has just set up.
    Check() { core::MakeSettingsFile(); }
    // Changes the file and not core::settings(), so a value counts only once the program reads the
    // file.
    void set(const char* section, const char* key, const std::string& value) {
        core::WriteINI(f.folder.file("settings.ini"), section, key, value);
    }
    std::string get(const char* section, const char* key) {
        return core::ReadINI(f.folder.file("settings.ini"), section, key, core::iniText).toString();
    }
    // Creates the parents as well: asking for Media2/Lists also makes Media2.
    fs::path dir(const std::string& name) {
        fs::create_directories(f.folder.path() / name);
        return f.folder.path() / name;
    }
    // Runs the check; false when it refused (and ended the program).
    bool run() {
        try {
            return shell::startForm(forms).SettingsAreValid();
        } catch (const ProgramEnded&) {
            // Tells a refusal that ended the program from a check that merely returned false; both
            // come back as false from here.
            ended = true;
            return false;
        }
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> out;
        for (const auto& b : f.folder.messageBox().shown()) {
            out.push_back(b.prompt);
        }
        return out;
    }

    // Must stay above forms, which is built from f.loop and has to be destroyed before it.
    MenuFixture f;
    shell::FormSet forms{f.loop, shell::withShellForms()};
    bool ended = false;
};

TEST(SettingsCheck, TheDefaultFileIsFilledInAndLoaded) {
    Check c;
    c.set("main", "mutespeed", "0");
    c.set("main", "AutoPlayByte", "0");
    c.set("main", "TopNewCount", "0");
    // An extension with no name before it counts as no skin, so the default skin's name is
    // expected in its place.
    c.set("main", "CurrentNTSkin", ".skn");
    c.set("main", "Time1", "");
    c.set("audio_player", "AudioExtensions", "");
    ASSERT_TRUE(c.run()) << "empty folders name the root";
    EXPECT_TRUE(c.f.folder.messageBox().shown().empty());
    struct Row {
        const char* section;
        const char* key;
        const char* value;
    };
    // Zero counts as unset for mutespeed, AutoPlayByte and TopNewCount, which become 50, -1 and
    // 30. PlayListDir and CurrentForm are not touched above, so their rows show what the default
    // file itself ends up with.
    const Row rows[] = {
        {"main", "PlayListDir", "/"},
        {"main", "mutespeed", "50"},
        {"main", "AutoPlayByte", "-1"},
        {"main", "TopNewCount", "30"},
        {"main", "CurrentNTSkin", "Zoveze.skn"},
        {"main", "Time1", "8:00:00 AM"},
        {"main", "CurrentForm", core::form::kMainMenu},
        {"audio_player", "AudioExtensions", "MP3:MP2:MP1:CDA:WAV:VOC:AU:SND:AIF:AIFF"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(c.get(r.section, r.key), r.value) << r.key;
    }
    const core::Settings& s = core::settings();
    EXPECT_EQ(s.PlayListDir, "/") << "loaded again after the fill-in";
    EXPECT_EQ(s.mutespeed, 50);
    EXPECT_EQ(s.Time1, "8:00:00 AM");
    EXPECT_FALSE(shell::startForm(c.forms).settingsRejected());
}

TEST(SettingsCheck, ACompleteFileIsNotWritten) {
    Check c;
    const std::string media = c.dir("Media").string();
    c.set("main", "MediaDir", media);
    c.set("main", "PlayListDir", media);
    // False and 0 are real answers for these two keys. If the fill-in took them for empty, as it
    // does a mutespeed of 0, the file would change and the comparison below would fail.
    c.set("main", "ShowClock", "false");
    c.set("main", "AppSize", "0");
    const std::string before = c.f.folder.read("settings.ini");
    ASSERT_TRUE(c.run());
    EXPECT_EQ(c.f.folder.read("settings.ini"), before);
}

TEST(SettingsCheck, ThePlaylistsFolderMustLieWithinTheMediaFolder) {
    struct Case {
        const char* lists;
        const char* mediaEnd;
        const char* listsEnd;
        bool accepted;
    };
    // A sibling whose name begins with the media folder's is not within it.
    for (const Case& k :
         {Case{"Media/Lists", "", "", true}, Case{"media/Lists", "", "", false},
          Case{"Media2", "", "", false}, Case{"Media2/Lists", "/", "/", false}, Case{"Media", "", "", true},
          Case{"Media/Lists", "/", "", true}, Case{"Media/Lists", "", "/", true}}) {
        Check c;
        // Both folders are created in each case, so a refusal comes from where they lie and not
        // from one being missing. A slash at the end of either makes no difference, the media
        // folder itself is accepted, and media does not match Media.
        c.set("main", "MediaDir", c.dir("Media").string() + k.mediaEnd);
        c.set("main", "PlayListDir", c.dir(k.lists).string() + k.listsEnd);
        // The answers are for the warning and for the revert question after it; an accepted case
        // shows no box and leaves them unused.
        c.f.folder.messageBox().answer(ui::vbOK);
        c.f.folder.messageBox().answer(ui::vbNo);
        EXPECT_EQ(c.run(), k.accepted) << k.lists;
        if (!k.accepted) {
            EXPECT_EQ(c.prompts().front(), "You must use a playlists directory WITHIN your Media Directory.");
        }
    }
}

TEST(SettingsCheck, MissingFoldersOfferTheRevertAndAlwaysEnd) {
    for (const int answer : {ui::vbYes, ui::vbNo}) {
        Check c;
        c.set("main", "MediaDir", (c.f.folder.path() / "gone").string());
        for (const char* file : {"kb.ini", "keys.ini", "debug.log", "tags.mdb", "winamp.ini"}) {
            c.f.folder.write(file, "x");
        }
        c.f.folder.messageBox().answer(ui::vbOK);
        c.f.folder.messageBox().answer(answer);
        // The menu is loaded beforehand so that the check further down can show the refusal
        // unloading it.
        shell::menuForm(c.forms).Load();
        EXPECT_FALSE(c.run());
        EXPECT_TRUE(c.ended);
        EXPECT_TRUE(shell::startForm(c.forms).settingsRejected());
        const auto& shown = c.f.folder.messageBox().shown();
        // Stops here on a wrong count, as the lines below index all three boxes.
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].prompt,
                  "Your media folder appears to be missing.\r\nPlease recreate your media folder.");
        EXPECT_EQ(shown[1].title, "Revert?");
        EXPECT_EQ(shown[1].style, ui::vbYesNo);
        EXPECT_EQ(shown[1].prompt,
                  "Do you want Drivolantix to reset all values and revert to defaults?\r\n"
                  "This will cause everything to be as it was the first time you launched Drivolantix. \r\n"
                  "If you choose no, you will retain your current settings, but also any errors you have\r\n"
                  "encountered may re-occur.");
        EXPECT_EQ(shown[2].prompt, "Drivolantix will now exit.");
        EXPECT_FALSE(shell::menuForm(c.forms).loaded()) << "every form closed";
        for (const char* file : {"settings.ini", "kb.ini", "keys.ini", "debug.log", "tags.mdb"}) {
            // One expression covers both passes: after No each file must still exist, after Yes
            // each must be gone.
            EXPECT_EQ(fs::exists(c.f.folder.path() / file), answer == ui::vbNo) << file;
        }
        EXPECT_TRUE(fs::exists(c.f.folder.path() / "winamp.ini"));
    }

    // The playlists folder gets a warning of its own. Only the first box matters here, so the
    // result of the run is not looked at.
    Check lists;
    lists.set("main", "PlayListDir", (lists.f.folder.path() / "gone").string());
    lists.run();
    ASSERT_FALSE(lists.f.folder.messageBox().shown().empty());
    EXPECT_EQ(lists.f.folder.messageBox().shown()[0].title, "Warning");
    EXPECT_EQ(lists.f.folder.messageBox().shown()[0].prompt,
              "Your playlists folder appears to be missing.\r\nPlease recreate the folder.");
}

TEST(SettingsCheck, AMissingSkinFileFallsBackToTheDefaultSkin) {
    Check c;
    c.set("main", "CurrentSkin", "Zoveze.skn");
    // Only the night skin's file is missing, yet one box is shown for it and all three skin keys
    // are expected to name the default skin afterwards.
    c.set("main", "CurrentNTSkin", "Night.skn");
    ASSERT_TRUE(c.run());
    EXPECT_EQ(c.prompts(), std::vector<std::string>{"Missing .skn file.  Default skin will be used."});
    for (const char* key : {"CurrentSkin", "CurrentDTSkin", "CurrentNTSkin"}) {
        EXPECT_EQ(c.get("main", key), "Zoveze.skn") << key;
    }
    EXPECT_EQ(core::settings().ActiveSkin, "Zoveze.skn");
    EXPECT_EQ(core::settings().BGmainmenu, "mainmenu.jpg") << "the skin was loaded";

    Check none;
    none.set("main", "CurrentSkin", "Night.skn");
    // With the default skin's file gone as well there is nothing to fall back to, so the start has
    // to end instead of going on.
    fs::remove(none.f.folder.path() / "skins" / "Zoveze.skn");
    EXPECT_FALSE(none.run());
    EXPECT_TRUE(none.ended) << "no skin at all ends at once";
    EXPECT_EQ(none.prompts().size(), 1u) << "without the revert question";
}

}  // namespace
