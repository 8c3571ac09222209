// The database frame and the file-type lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostFixture.h"
#include "core/dbstatus.h"
#include "support/WidgetDriver.h"

namespace {

using hosttest::Host;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

// The prompts of the boxes shown since the last clear(), in order, so that a test can compare text
// and count at once.
Texts prompts(Host& h) {
    Texts out;
    for (const auto& b : h.box().shown()) {
        out.push_back(b.prompt);
    }
    return out;
}

// A Host with a database open and ready. The base constructor has already made the folder and
// settings file that InitDB works with. The request flag is cleared last, so a true value later
// comes from what the test did.
struct Db : Host {
    Db() {
        library::InitDB(false);
        core::settings().DBStatus = core::dbstatus::kReady;
        core::settings().UpdateDBRequested = false;
    }
    bool buttonsEnabled(settingsui::settings& f) {
        return f.donebutton.enabled() && f.bDBForceUpdate.enabled() && f.bDeleteDB.enabled();
    }
};

// Deleting is refused without a question while the status is rebuilding or disabled. Otherwise two
// questions follow, and a No to either stops it: "not now" answers Yes then No, so two boxes are
// shown, nothing is requested and the buttons stay enabled. After two times Yes the pass is
// requested and the three buttons are disabled.
TEST(SettingsDatabase, DeleteDBStartsAPassOnlyWhenBothQuestionsAreAnsweredYes) {
    struct Case {
        const char* what;
        int16_t status;
        std::vector<int> answers;
        size_t questions;
        bool requested;
        bool buttons;  // all three enabled afterwards
    };
    const Case cases[] = {
        {"rebuilding", core::dbstatus::kRebuilding, {}, 0, false, true},
        {"disabled", core::dbstatus::kDisabled, {}, 0, false, true},
        {"not sure", core::dbstatus::kReady, {ui::vbNo}, 1, false, true},
        {"not now", core::dbstatus::kReady, {ui::vbYes, ui::vbNo}, 2, false, true},
        {"yes twice", core::dbstatus::kReady, {ui::vbYes, ui::vbYes}, 2, true, false},
    };
    for (const Case& c : cases) {
        Db h;
        settingsui::settings& form = h.open();
        // Set after open(), so the screen loads with a ready database and just the tap meets this
        // status; clearing the box then leaves only the tap's questions to count.
        core::settings().DBStatus = c.status;
        h.box().clear();
        for (int a : c.answers) {
            h.box().answer(a);
        }
        widgetdriver::tap(form.bDeleteDB);
        EXPECT_EQ(h.box().shown().size(), c.questions) << c.what;
        EXPECT_EQ(core::settings().UpdateDBRequested, c.requested) << c.what;
        EXPECT_EQ(h.buttonsEnabled(form), c.buttons) << c.what;
        EXPECT_TRUE(fs::exists(h.f.folder.path() / "tags.mdb")) << c.what << ": a database is always there";
    }
}

// The first tap is answered No and must change nothing. The second has no scripted answer left and
// gets the box's default, so the request is made and the buttons stay disabled until
// enableButtons() is called.
TEST(SettingsDatabase, UpdateDBAsksAndRequestsAPass) {
    Db h;
    settingsui::settings& form = h.open();
    h.box().answer(ui::vbNo);
    widgetdriver::tap(form.bDBForceUpdate);
    EXPECT_FALSE(core::settings().UpdateDBRequested);
    EXPECT_TRUE(h.buttonsEnabled(form));
    widgetdriver::tap(form.bDBForceUpdate);  // Yes by default
    EXPECT_TRUE(core::settings().UpdateDBRequested);
    EXPECT_FALSE(h.buttonsEnabled(form));
    form.databaseProgress()->enableButtons();  // the pass's end
    EXPECT_TRUE(h.buttonsEnabled(form));
}

// What is typed is trimmed, loses a leading dot and is put in upper case before it is compared, so
// " .Flac" is stored as FLAC and "wma" is refused as a duplicate of WMA. A colon separates the
// entries of the stored list, so "a:b" cannot be one entry. A refusal is logged, while a cancelled
// dialog (nullopt) leaves no trace.
TEST(SettingsDatabase, AnExtensionIsAddedOnceAndCleanOrNotAtAll) {
    struct Case {
        std::optional<std::string> typed;
        const char* joined;
        bool rebuilt;
        bool logged;
    };
    const Case cases[] = {
        {"ogg", "MP3:WMA:OGG", true, false},     {" .Flac", "MP3:WMA:FLAC", true, false},
        {std::nullopt, "MP3:WMA", false, false}, {"wma", "MP3:WMA", false, true},
        {"a:b", "MP3:WMA", false, true},         {"a b", "MP3:WMA", false, true},
    };
    for (const Case& c : cases) {
        Db h;
        h.set("audio_player", "AudioExtensions", "MP3:WMA");
        // The list lives twice, joined in the file and split in memory, and both have to agree
        // before the screen fills its list box.
        core::settings().AudioExt = {"MP3", "WMA"};
        settingsui::settings& form = h.open();
        h.dialogs.answerInput(c.typed);
        widgetdriver::tap(form.bAddAudioExt);
        const std::string label = c.typed.value_or("cancelled");
        EXPECT_EQ(h.get("audio_player", "AudioExtensions"), c.joined) << label;
        EXPECT_EQ(core::settings().AudioExtensions, c.joined) << label;
        // File, joined setting, split list and list box must still match after the tap, whether
        // the entry was accepted or not.
        EXPECT_EQ(form.lstAudioExt.ListCount(), static_cast<int>(core::settings().AudioExt.size())) << label;
        EXPECT_EQ(core::settings().UpdateDBRequested, c.rebuilt) << label;
        EXPECT_EQ(h.log().find("extension") != std::string::npos, c.logged) << label;
        EXPECT_TRUE(h.box().shown().empty()) << label << ": the rebuild asks nothing";
    }
}

// The status changes after the screen has loaded, so the check happens at the tap. Add must stop
// before its input dialog opens, hence the empty asked() list.
TEST(SettingsDatabase, TheListsWaitForTheDatabase) {
    Db h;
    settingsui::settings& form = h.open();
    core::settings().DBStatus = core::dbstatus::kRebuilding;
    widgetdriver::tap(form.bAddVideoExt);
    widgetdriver::tap(form.bDelVideoExt);
    EXPECT_EQ(prompts(h),
              (Texts{"Please wait for the database to finish", "Please wait for the database to finish"}));
    EXPECT_TRUE(h.dialogs.asked().empty());
}

TEST(SettingsDatabase, RemovingTheSelectedExtensionRewritesTheList) {
    Db h;
    h.set("video_player", "VideoExtensions", "AVI:MKV:MP4");
    core::settings().VideoExt = {"AVI", "MKV", "MP4"};  // as the start-up splits it
    settingsui::settings& form = h.open();
    // Row 1 is MKV. Once it is gone the selection moves up to row 0, AVI, and the file holds
    // AVI:MP4.
    form.lstVideoExt.setListIndex(1);
    h.box().answer(ui::vbYes);
    widgetdriver::tap(form.bDelVideoExt);
    ASSERT_EQ(h.box().shown().size(), 1u);
    EXPECT_EQ(h.box().shown()[0].title, "Remove Video Extension");
    EXPECT_EQ(h.box().shown()[0].prompt,
              "Are you sure you want to remove \r\nMKV from the list of supported video extensions?");
    EXPECT_EQ(h.get("video_player", "VideoExtensions"), "AVI:MP4");
    EXPECT_EQ(form.lstVideoExt.ListIndex(), 0);
    EXPECT_TRUE(core::settings().UpdateDBRequested);

    form.lstVideoExt.Clear();  // nothing selected: nothing happens
    h.box().clear();
    core::settings().UpdateDBRequested = false;
    // The first removal requested a pass, so the flag and status are put back; otherwise a busy
    // database could stop the second tap instead of the missing selection.
    core::settings().DBStatus = core::dbstatus::kReady;
    widgetdriver::tap(form.bDelVideoExt);
    EXPECT_TRUE(h.box().shown().empty());
    EXPECT_FALSE(core::settings().UpdateDBRequested);
}

// The box starts ticked from the file without a warning. The first tap unticks it and stores
// false, the second ticks it and stores true; a single box after both taps shows that unticking
// does not warn.
TEST(SettingsDatabase, ManualRefreshWarnsOnlyWhenTheDriverTicksIt) {
    Db h;
    h.set("main", "manualdb", "true");
    settingsui::settings& form = h.open();
    EXPECT_EQ(form.chkDBManualUpdate.Value(), 1);
    EXPECT_TRUE(h.box().shown().empty()) << "filled silently";
    widgetdriver::tap(form.chkDBManualUpdate);
    EXPECT_EQ(h.get("main", "manualdb"), "false");
    widgetdriver::tap(form.chkDBManualUpdate);
    EXPECT_EQ(h.get("main", "manualdb"), "true");
    ASSERT_EQ(h.box().shown().size(), 1u);
    EXPECT_EQ(h.box().shown()[0].title, "Critical Database Option Change");
}

}  // namespace
