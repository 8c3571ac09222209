// The dispatcher on recording screens: which member each learnt code runs
// on each screen, the power code, the video player's own state, and the
// remote page's listing and learning.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "RecordingScreens.h"
#include "RemoteRig.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/keymaps.h"
#include "core/settings.h"
#include "remote/dispatch/IRCommand.h"

namespace {

using remotetest::Rig;
using remotetest::Texts;
using remotetest::Verbs;

// Every word learnt, each with its own code: the word's name.
const std::map<std::string, std::string core::Settings::*> kWords = {
    {"ok", &core::Settings::irOk},
    {"quit", &core::Settings::irQuit},
    {"up", &core::Settings::irUp},
    {"down", &core::Settings::irDown},
    {"back", &core::Settings::irBack},
    {"forward", &core::Settings::irForward},
    {"vup", &core::Settings::irVup},
    {"Vdown", &core::Settings::irVdown},
    {"mute", &core::Settings::irMute},
    {"SWMP", &core::Settings::irSWMP},
    {"shuffle", &core::Settings::irShuffle},
    {"startvis", &core::Settings::irStartvis},
    {"pageup", &core::Settings::irpageup},
    {"pagedown", &core::Settings::irpagedown},
    {"Play", &core::Settings::irPlay},
    {"Pause", &core::Settings::irPause},
    {"FF", &core::Settings::irFF},
    {"REW", &core::Settings::irREW},
    {"search", &core::Settings::IRSearch},
    {"AddFav", &core::Settings::irAddFav},
    {"MP3toRadio", &core::Settings::irMP3toRadio},
    {"ShowGPS", &core::Settings::irShowGPS},
    {"POWER", &core::Settings::irPOWER},
};

// One of each recording screen on a rig, all writing to the same log. A test may teach a word
// another code or clear it after construction, and then sends codes through press or straight to
// IRCommand.
struct Screens {
    Screens() {
        // The members, the rig among them, are built before this body runs, so the codes below
        // replace whatever the set-up left in the settings.
        core::Settings& s = core::settings();
        for (const auto& [word, code] : kWords) {
            // `code` is a pointer to a member, so this writes the one setting that the table pairs
            // with the word.
            s.*code = word;
        }
        s.RemoteStatus = true;
    }
    // The verbs one code runs with `form` in front.
    Texts press(const std::string& form, const std::string& code) {
        // The screen in front is chosen by name only. That lets a test name a form that has no
        // recording screen, such as BlackBackground.
        core::settings().CurrentForm = form;
        // Both logs are emptied so that the result belongs to this code alone. Other state lasts
        // from one press to the next, which the pause test relies on.
        verbs.log.clear();
        rig.host.log.clear();
        remote::IRCommand(code, rig.fields, rig.host);
        // Screen verbs come first and host calls after them, whatever order they ran in, because
        // they are kept in two logs. "loading hidden" before "LoadGPS 1" therefore does not prove
        // which of the two happened first.
        Texts all = verbs.log;
        all.insert(all.end(), rig.host.log.begin(), rig.host.log.end());
        return all;
    }

    Rig rig;
    // Must stand above the screens: they hold a reference to it, so it has to be built before them
    // and destroyed after them.
    Verbs verbs;
    remotetest::MainMenu menu{verbs};
    remotetest::Library library{verbs};
    remotetest::Audio audio{verbs};
    remotetest::Video video{verbs};
    remotetest::Gps gps{verbs};
    remotetest::Bar bar{verbs};
};

TEST(IRCommand, EachScreenRunsItsMemberForEachWord) {
    struct Case {
        const char* form;
        const char* word;
        Texts verbs;
    };
    // An empty list means that the code does nothing on that screen. The music player shows its
    // loading sign for every code listed here, even an unlearnt one; ok, SWMP, ShowGPS and search
    // hide it again, while FF, Play and others leave it shown. ShowGPS loads the GPS with 0 from
    // the menu and the playlists, with 1 from the music player, and closes it on frmGPS. Form
    // names are matched by letter case, so PLAYMP3 runs nothing.
    const Case cases[] = {
        {"drivolantix", "ShowGPS", {"LoadGPS 0"}},
        {"drivolantix", "ok", {"drivolantix.runok"}},
        {"drivolantix", "up", {"drivolantix.MoveUp"}},
        {"drivolantix", "down", {"drivolantix.MoveDown"}},
        {"drivolantix", "back", {"drivolantix.MoveBack"}},
        {"drivolantix", "forward", {"drivolantix.MoveAhead"}},
        {"drivolantix", "quit", {}},
        {"drivolantix", "vup", {}},
        {"drivolantix", "Vdown", {}},
        {"drivolantix", "SWMP", {}},
        {"playlists", "ShowGPS", {"LoadGPS 0"}},
        {"playlists", "ok", {"playlists.runok"}},
        {"playlists", "pageup", {"playlists.PgUp"}},
        {"playlists", "pagedown", {"playlists.PgDn"}},
        {"playlists", "back", {"playlists.MoveBack"}},
        {"playlists", "quit", {"playlists.doquit"}},
        {"playlists", "SWMP", {"playlists.doquit"}},
        {"playlists", "search", {"playlists.JumpToSearch"}},
        {"playlists", "Vdown", {"playlists.VolDown"}},
        {"playlists", "mute", {}},
        {"playmp3", "ShowGPS", {"playmp3.loading shown", "playmp3.loading hidden", "LoadGPS 1"}},
        {"playmp3", "MP3toRadio", {"playmp3.loading shown", "playmp3.mode button"}},
        {"playmp3", "AddFav", {"playmp3.loading shown", "playmp3.AddFavKBIR"}},
        {"playmp3", "ok", {"playmp3.loading shown", "playmp3.loading hidden", "playmp3.runok"}},
        {"playmp3", "SWMP", {"playmp3.loading shown", "playmp3.loading hidden", "playmp3.Swap"}},
        {"playmp3", "FF", {"playmp3.loading shown", "playmp3.DoFF IRMAN"}},
        {"playmp3", "REW", {"playmp3.loading shown", "playmp3.DoRW IRMAN"}},
        {"playmp3", "Play", {"playmp3.loading shown", "playmp3.DoPlay"}},
        {"playmp3", "Pause", {"playmp3.loading shown", "playmp3.DoPause"}},
        {"playmp3", "shuffle", {"playmp3.loading shown", "playmp3.setshuffle"}},
        {"playmp3", "startvis", {"playmp3.loading shown", "playmp3.DoVis"}},
        {"playmp3", "pagedown", {"playmp3.loading shown", "playmp3.PgDn"}},
        {"playmp3", "search", {"playmp3.loading shown", "playmp3.loading hidden"}},
        {"playmp3", "unlearnt", {"playmp3.loading shown", "playmp3.loading hidden"}},
        {"playmovie", "mute", {"playmovie.domute"}},
        {"playmovie", "FF", {"playmovie.FF_Click 2"}},
        {"playmovie", "REW", {"playmovie.RW_Click 2"}},
        {"playmovie", "ok", {"playmovie.Play"}},
        {"playmovie", "up", {}},
        {"playmovie", "search", {}},
        {"playmovie", "SWMP", {"playmovie.Swap"}},
        {"playmovie", "quit", {"playmovie.doquit"}},
        {"frmGPS", "quit", {"frmGPS.doquit"}},
        {"frmGPS", "FF", {"frmGPS.DoFF IRMAN"}},
        {"frmGPS", "search", {"frmGPS.FindRouteNow"}},
        {"frmGPS", "SWMP", {"frmGPS.PopulateGPSList"}},
        {"frmGPS", "ok", {"frmGPS.runok"}},
        {"frmGPS", "Pause", {"frmGPS.DoPause"}},
        {"frmGPS", "mute", {"frmGPS.domute"}},
        {"frmGPS", "ShowGPS", {"frmGPS.doquit"}},
        {"ExtAppTools", "quit", {"ExtAppTools.doquit"}},
        {"ExtAppTools", "Vdown", {"ExtAppTools.VolDown"}},
        {"ExtAppTools", "forward", {"ExtAppTools.MoveAhead"}},
        {"ExtAppTools", "ok", {}},
        {"settings", "ok", {}},
        {"BlackBackground", "ok", {}},
        {"PLAYMP3", "ok", {}},
    };
    // One set of screens serves all rows, so anything a row changes is still there for the next.
    // Pause on the video player depends on earlier codes and has its own test.
    Screens t;
    // The type shows in the results: DoFF and DoRW get it as text, and the video player's FF_Click
    // and RW_Click get 2 for it, where CREATIVE gives 3.
    t.rig.fields.RemoteType = "IRMAN";
    for (const Case& c : cases) {
        EXPECT_EQ(t.press(c.form, c.word), c.verbs) << c.form << " " << c.word;
    }
}

TEST(IRCommand, ACodeLearntForTwoWordsRunsTheFirstInTheScreensOrder) {
    Screens t;
    // ok and ShowGPS now share a code. The music player looks at ShowGPS first, so the GPS is
    // loaded and runok is never called.
    core::settings().irOk = "shared";
    core::settings().irShowGPS = "shared";
    EXPECT_EQ(t.press("playmp3", "shared"),
              (Texts{"playmp3.loading shown", "playmp3.loading hidden", "LoadGPS 1"}));
    // Now three words share the code, and on the playlists ShowGPS still comes before ok and down.
    core::settings().irDown = "shared";
    EXPECT_EQ(t.press("playlists", "shared"), Texts{"LoadGPS 0"});
}

TEST(IRCommand, AnEmptyCodeOrAnUnlearntWordDoesNothing) {
    Screens t;
    core::Settings& s = core::settings();
    // With these cleared, the stored codes equal the empty code sent below, so a plain comparison
    // would match and run the power action or ok. An empty code must match nothing.
    s.irPOWER.clear();
    s.irOk.clear();
    EXPECT_TRUE(t.press("drivolantix", "").empty());
    EXPECT_TRUE(t.rig.f.machine.power.actions.empty());
    EXPECT_TRUE(t.press("playlists", "").empty());
}

TEST(IRCommand, PowerActsEverywhereButOnTheSettingsAndTheRemotePage) {
    struct Case {
        const char* form;
        int32_t mode;
        Texts power;
        bool ends;
    };
    // Mode 0 powers off, 1 hibernates and 2 suspends. Only power off ends the program, and the
    // start-up form is unloaded for it. The settingsGPS row shows that the exception covers
    // settings and settingsRemote, not every name that begins with "settings".
    const Case cases[] = {
        {"drivolantix", 1, {"hibernate forced"}, false},
        {"playmp3", 2, {"suspend forced"}, false},
        {"settingsGPS", 1, {"hibernate forced"}, false},
        {"drivolantix", 0, {"poweroff forced"}, true},
        {"settings", 1, {}, false},
        {"settingsRemote", 1, {}, false},
    };
    for (const Case& c : cases) {
        // A new set for each row, so the list of power actions and both logs hold this row's
        // results only.
        Screens t;
        core::settings().ShutDownMode = c.mode;
        core::settings().CurrentForm = c.form;
        bool ended = false;
        // Powering off ends the program, which arrives here as a ProgramEnded exception. It is
        // caught so that the checks below still run. IRCommand is called directly because an
        // exception would leave press before it could return its lists.
        try {
            remote::IRCommand("POWER", t.rig.fields, t.rig.host);
        } catch (const testsupport::ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(t.rig.f.machine.power.actions, c.power) << c.form << " " << c.mode;
        EXPECT_EQ(ended, c.ends) << c.form << " " << c.mode;
        EXPECT_EQ(t.rig.host.log, c.ends ? Texts{"unload astart"} : Texts{}) << c.form;
        EXPECT_TRUE(t.verbs.log.empty()) << c.form << ": the power code is nothing else";
    }
}

TEST(IRCommand, TheVideoPlayerKeepsItsOwnPauseAndResetsTheBarsOnEveryCode) {
    Screens t;
    // Any value but 0 would do; it only has to make the reset visible.
    t.video.Hider = 7;
    EXPECT_TRUE(t.press("playmovie", "not learnt").empty());
    EXPECT_EQ(t.video.Hider, 0) << "also for a code that matches nothing";

    // The remote keeps a paused state of its own. Three Pause codes go pause, resume, pause, so
    // the Play that follows resumes the film. That Play also ends the paused state, which is why
    // the next one reaches Play itself.
    EXPECT_EQ(t.press("playmovie", "Pause"), Texts{"playmovie.PauseIt"});
    EXPECT_EQ(t.press("playmovie", "Pause"), Texts{"playmovie.UnPauseIt"});
    EXPECT_EQ(t.press("playmovie", "Pause"), Texts{"playmovie.PauseIt"});
    EXPECT_EQ(t.press("playmovie", "Play"), Texts{"playmovie.UnPauseIt"});
    // A pause by touch is not the remote's: Play starts over.
    EXPECT_EQ(t.press("playmovie", "Play"), Texts{"playmovie.Play"});

    t.rig.fields.RemoteType = "CREATIVE";
    EXPECT_EQ(t.press("playmovie", "FF"), Texts{"playmovie.FF_Click 3"});
    EXPECT_EQ(t.press("playmovie", "REW"), Texts{"playmovie.RW_Click 3"});
}

TEST(IRCommand, OnADvdTheMenuKeysGoToTheDiscAndSearchOnlyOutsideDomainsOneAndFive) {
    Screens t;
    // With this set, up, down and ok go to the disc's menu. Without it, as in the big table, up
    // does nothing and ok starts Play.
    t.video.PlayDVD = true;
    EXPECT_EQ(t.press("playmovie", "up"), Texts{"DVD1.uparrow"});
    EXPECT_EQ(t.press("playmovie", "down"), Texts{"DVD1.downarrow"});
    EXPECT_EQ(t.press("playmovie", "ok"), Texts{"DVD1.enterbutton"});
    for (const int32_t domain : {1, 5, 2, 4}) {
        // Changed between presses on the same screen, so the domain has to be asked for on each
        // search and not remembered from the first.
        t.video.dvd1.domain = domain;
        const Texts expected = domain == 1 || domain == 5 ? Texts{} : Texts{"DVD1.menu 3"};
        EXPECT_EQ(t.press("playmovie", "search"), expected) << domain;
    }
}

TEST(IRCommand, TheModeButtonRunsWithTheBusyFlagCleared) {
    Screens t;
    // Starts set, so the plain "mode button" entry shows that the flag was cleared before the
    // click; the recorder would otherwise have written "mode button busy".
    core::settings().IsBusy = true;
    EXPECT_EQ(t.press("playmp3", "MP3toRadio"), (Texts{"playmp3.loading shown", "playmp3.mode button"}));
    EXPECT_FALSE(core::settings().IsBusy);
}

TEST(IRCommand, TheRemotePageListsEveryCodeAndLearnsOneInLearnMode) {
    Screens t;
    remotetest::ListingPage page;
    // Taken as a starting count, so beeps from the set-up do not matter and the check below sees
    // the one beep for this code.
    const int beeps = t.rig.f.desktop.beepCount();
    t.press("settingsRemote", "1234");
    EXPECT_EQ(page.lines, Texts{"1234"});
    EXPECT_EQ(t.rig.f.desktop.beepCount(), beeps + 1);
    EXPECT_FALSE(t.rig.f.folder.path().empty());
    EXPECT_FALSE(std::filesystem::exists(t.rig.f.folder.path() / "keys.ini")) << "not in learn mode";

    // Learnt under the page's key even though "ok" has that code already.
    page.programmingkeys = true;
    page.programmingkeyskey = "PLAY";
    t.press("settingsRemote", "ok");
    EXPECT_EQ(page.lines, (Texts{"1234", "ok", "PLAY has been programmed to keycode ok"}));
    // The page notes how many lines it had when the selection was made. A 3 means that the
    // confirmation line was already added, so the selection must come after it.
    EXPECT_EQ(page.selectedLast, 3u) << "the last line selected";
    EXPECT_FALSE(page.programmingkeys) << "one code per learn";
    EXPECT_EQ(t.verbs.log, Texts{}) << "nothing else runs";

    // irPlay was given the code "Play" at the start, so finding "ok" after loading shows that the
    // learnt code has replaced it.
    core::LoadRemoteKeys();
    EXPECT_EQ(core::settings().irPlay, "ok") << "the page's PLAY reads back as Play";

    // The power code is listed and learnt here like any other.
    page.programmingkeys = true;
    page.programmingkeyskey = "POWER";
    t.press("settingsRemote", "POWER");
    // Acting on the code here would shut the machine down while the user is teaching that very
    // key.
    EXPECT_TRUE(t.rig.f.machine.power.actions.empty());
    EXPECT_EQ(page.lines.back(), "POWER has been programmed to keycode POWER");
}

}  // namespace
