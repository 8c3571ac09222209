// The start-up form's handlers of the database object's events and the
// supervisor's own decisions, without the outside programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FakeScreens.h"
#include "MenuFixture.h"
#include "core/dbstatus.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

namespace {

using testsupport::Calls;
using testsupport::MenuFixture;
using Texts = std::vector<std::string>;

struct Client {
    explicit Client(shell::ScreenFactories screens = {})
        : forms(f.loop, shell::withShellForms(std::move(screens))) {}
    // This body runs before the members are destroyed, so the database is closed while its folder
    // in `f` still exists. The recordset is closed before the connection it reads through.
    ~Client() {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    std::string log() const { return f.folder.read("debug.log"); }

    // Declared before `forms`, whose constructor takes f.loop; the forms are therefore also
    // destroyed before the loop.
    MenuFixture f;
    shell::FormSet forms;
    shell::astart& a = shell::startForm(forms);
};

// A settings screen whose progress controls write what is done to them.
struct ProgressSettings : testsupport::FakeSettings, shell::DBProgressControls {
    using FakeSettings::FakeSettings;
    // The screen is its own set of controls, so what the handlers do to the progress display lands
    // in the same log as the calls to the screen.
    shell::DBProgressControls* databaseProgress() override { return this; }

    int32_t max = 0;
    int32_t count = 0;
    // The handler compares this with the total it is given: a total of 2 sent twice logs "max 2"
    // once, and a later 3 logs "max 3".
    int32_t barMax() override { return max; }
    void setBarMax(int32_t v) override { rec("max " + std::to_string(max = v)); }
    void setBarValue(int32_t v) override { rec("value " + std::to_string(v)); }
    void setBarVisible(bool on) override { rec(on ? "bar shown" : "bar hidden"); }
    void addAction(const std::string& line) override {
        // The count supplies the index of the newest line, counted from zero: "Band/a.mp3" is the
        // fourth line added since the clear, so the handler selects 3.
        ++count;
        rec("add " + line);
    }
    void clearActions() override {
        count = 0;
        rec("clear");
    }
    int32_t actionCount() override { return count; }
    void selectAction(int32_t index) override { rec("select " + std::to_string(index)); }
    void setActionsVisible(bool on) override { rec(on ? "list shown" : "list hidden"); }
    void setActionsLabelVisible(bool on) override { rec(on ? "label shown" : "label hidden"); }
    void setStatusCaption(const std::string& text) override { rec("status " + text); }
    void enableButtons() override { rec("buttons"); }
    void repaint() override { rec("repaint"); }
    void rec(const std::string& what) { calls_.log.push_back(what); }
};

TEST(DatabaseClient, ErrorsAreLoggedOrEndTheProgram) {
    Client c;
    c.a.DB_OBJ_DBError("An error occured in modDB.UpdateDB   ", "A database pass is already running", 5,
                       true);
    EXPECT_NE(c.log().find(" - An error occured in modDB.UpdateDB   , A database pass is already running, 5"),
              std::string::npos);
    EXPECT_TRUE(c.f.folder.messageBox().shown().empty());

    // Loaded so that its unloading can be seen. The last argument decides the outcome: true above
    // left a log line and no message box, false here shows the box and closes the forms.
    shell::menuForm(c.forms).Load();
    c.a.DB_OBJ_DBError("An error occured in modDB.dirlist ", "Path not found", 76, false);
    ASSERT_EQ(c.f.folder.messageBox().shown().size(), 1u);
    EXPECT_EQ(c.f.folder.messageBox().shown()[0].title, "Drivolantix Error");
    EXPECT_FALSE(shell::menuForm(c.forms).loaded()) << "the fatal report closes everything";
}

TEST(DatabaseClient, ProgressShowsOnTheSettingsScreenOnly) {
    Calls calls;
    Client c({{core::form::kSettings, [&] { return std::make_unique<ProgressSettings>(calls); }}});
    c.forms.create(core::form::kSettings);
    calls.log.clear();
    core::Settings& s = core::settings();

    s.CurrentForm = core::form::kMainMenu;
    // The settings form exists during these calls but is not the current one, so its controls must
    // stay untouched. The message with id 10 goes to the log on either screen.
    for (int16_t id = 1; id <= 7; ++id) {
        c.a.DB_OBJ_ShowProgress(1, id, 9, "a.mp3");
    }
    c.a.DB_OBJ_ShowProgress(0, 10, 0, "db pass complete");
    EXPECT_TRUE(calls.log.empty());
    EXPECT_NE(c.log().find(" - db pass complete"), std::string::npos);

    s.CurrentForm = core::form::kSettings;
    c.a.DB_OBJ_ShowProgress(0, 1, 0, "");
    c.a.DB_OBJ_ShowProgress(0, 2, 0, "adding 2 records");
    c.a.DB_OBJ_ShowProgress(0, 3, 2, "");
    c.a.DB_OBJ_ShowProgress(1, 4, 2, "Band/a.mp3");
    c.a.DB_OBJ_ShowProgress(2, 4, 3, "Band/b.mp3");
    c.a.DB_OBJ_ShowProgress(0, 5, 0, "");
    // A value of 5 is beyond the maximum of 3, so the bar must not move and no "value 5" is
    // expected. The 2 that follows is within range and gives "value 2".
    c.a.DB_OBJ_ShowProgress(5, 6, 0, "");
    c.a.DB_OBJ_ShowProgress(2, 6, 0, "");
    c.a.DB_OBJ_ShowProgress(0, 8, 0, "");
    c.a.DB_OBJ_ShowProgress(0, 7, 0, "");
    c.a.DB_OBJ_ShowProgress(0, 10, 0, "db background update initiated");
    EXPECT_EQ(calls.log, (Texts{"bar shown",
                                "value 0",
                                "list shown",
                                "clear",
                                "add Getting File Count",
                                "add Please Wait...",
                                "label shown",
                                "repaint",
                                "add adding 2 records",
                                "max 2",
                                "value 1",
                                "add Band/a.mp3",
                                "select 3",
                                "repaint",
                                "max 3",
                                "value 2",
                                "add Band/b.mp3",
                                "select 4",
                                "repaint",
                                "add  reconciling db",
                                "select 5",
                                "repaint",
                                "value 2",
                                "repaint",
                                "clear",
                                "status Ready",
                                "list hidden",
                                "value 0",
                                "bar hidden",
                                "label hidden",
                                "buttons"}));
    EXPECT_NE(c.log().find(" - db background update initiated"), std::string::npos);
}

TEST(DatabaseClient, TheSwapIsAnsweredOnlyWhenTheFileWasReplaced) {
    Client c;
    core::Settings& s = core::settings();
    library::InitDB(false);
    ASSERT_EQ(s.DBStatus, core::dbstatus::kInitialized);
    // This row marks the old file. Finding it gone after the swap shows that the file was replaced
    // and not just reopened.
    library::dbConn().Execute("INSERT INTO Genres(GenreID, Description) VALUES(900, 'Old')");

    s.DBStatus = core::dbstatus::kRebuilding;  // the pass has started
    c.a.DB_OBJ_UnhookDB();
    EXPECT_TRUE(c.a.rehookPending());
    EXPECT_EQ(s.DBStatus, core::dbstatus::kRebuilding) << "kept while the pass runs";
    EXPECT_NE(c.log().find("db checkpoint"), std::string::npos);
    ado::Recordset rs;
    rs.Open("SELECT GenreID FROM Genres WHERE GenreID=900", library::dbConn(), ado::adOpenDynamic);
    EXPECT_TRUE(rs.eof()) << "a fresh copy of the template";
    rs.Close();

    // One tick uses up the pending answer, so the flag checked after the failed swap below cannot
    // be left over from this one.
    c.a.Timer1_Timer();  // answers (no object here to answer to)
    EXPECT_FALSE(c.a.rehookPending());

    // Without the template there is nothing to copy, so the swap fails. The existing tags.mdb must
    // survive that, and the status must stay at rebuilding with no answer pending.
    std::filesystem::remove(c.f.folder.path() / "tags_empty.mdb");
    c.a.DB_OBJ_UnhookDB();
    EXPECT_FALSE(c.a.rehookPending()) << "a failed swap is not answered";
    EXPECT_EQ(s.DBStatus, core::dbstatus::kRebuilding);
    EXPECT_NE(c.log().find("could not be replaced for the rebuild"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(c.f.folder.path() / "tags.mdb"));
}

TEST(DatabaseClient, AnErrorThatEndsAPassGivesBackTheStatusThePassFound) {
    Client c;
    core::Settings& s = core::settings();
    for (const int16_t found : {int16_t{1}, int16_t{2}, int16_t{4}}) {
        s.DBStatus = found;
        // The start of a pass is where the earlier status is remembered. With 2 found, the status
        // goes from 2 to 3, and the error brings it back to 2.
        c.a.DB_OBJ_StatusChanged(3);
        c.a.DB_OBJ_DBError("An error occured in modDB.UpdateDBMain last_sql= section: 5", "no such table", 1,
                           true);
        EXPECT_EQ(s.DBStatus, found);
    }
    // A pass that ended well keeps its last status.
    s.DBStatus = core::dbstatus::kInitialized;
    c.a.DB_OBJ_StatusChanged(3);
    // The 4 ends the pass, so the remembered status no longer counts. If the later error still
    // restored it, DBStatus would fall back to kInitialized instead of staying kReady.
    c.a.DB_OBJ_StatusChanged(4);
    c.a.DB_OBJ_DBError("An error occured in modDB.UpdateDB  ", "A database pass is already running", 5, true);
    EXPECT_EQ(s.DBStatus, core::dbstatus::kReady);
}

// The settings screen disables Done and the database buttons for a pass;
// a pass that ends in an error must give them back as its end would.
TEST(DatabaseClient, APassEndedInAnErrorGivesTheSettingsScreenItsButtonsBack) {
    Calls calls;
    Client c({{core::form::kSettings, [&] { return std::make_unique<ProgressSettings>(calls); }}});
    c.forms.create(core::form::kSettings);
    core::Settings& s = core::settings();
    s.CurrentForm = core::form::kSettings;
    s.DBStatus = core::dbstatus::kReady;
    c.a.DB_OBJ_StatusChanged(3);
    calls.log.clear();
    c.a.DB_OBJ_DBError("An error occured in modDB.UpdateDBMain last_sql= section: 5", "disk I/O error", 1,
                       true);
    EXPECT_EQ(s.DBStatus, core::dbstatus::kReady);
    // The same clean-up as the normal end of a pass, message id 7, but without "status Ready".
    // Leaving out "buttons" would keep the driver from leaving the settings screen.
    EXPECT_EQ(calls.log, (Texts{"clear", "list hidden", "value 0", "bar hidden", "label hidden", "buttons"}))
        << "no status word: the pass did not end ready";

    calls.log.clear();
    // The first error already ended the pass, so this one has nothing to undo. It must leave the
    // screen alone, even though the settings form is still the current one.
    c.a.DB_OBJ_DBError("An error occured in modDB.UpdateDB  ", "A database pass is already running", 5, true);
    EXPECT_TRUE(calls.log.empty()) << "no pass ran";
}

TEST(Supervisor, ARequestedPassWaitsWhileTheDatabaseIsDisabledOrBusy) {
    Client c;
    core::Settings& s = core::settings();
    struct Case {
        int16_t status;
        bool served;
    };
    // A request is served by clearing its flag. At -1 and 3 the flag must survive the tick, so
    // that a later one can still serve it; at 0, 4 and 2 a single tick clears it. Status and flag
    // are set afresh for each row, because all rows share one Client.
    for (const Case& k : {Case{-1, false}, Case{3, false}, Case{0, true}, Case{4, true}, Case{2, true}}) {
        s.DBStatus = k.status;
        s.UpdateDBRequested = true;
        c.a.Timer1_Timer();
        EXPECT_EQ(s.UpdateDBRequested, !k.served) << k.status;
    }
}

}  // namespace
