// The supervisor with the real vaskorune and dxamp: the automatic pass with
// the file swap, requested passes, the quit during a rebuild and the audio
// player's restart.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "FakeScreens.h"
#include "MediaTree.h"
#include "StartFixture.h"
#include "core/dbstatus.h"
#include "core/formnames.h"

namespace {

using namespace std::chrono_literals;
using testsupport::StartFixture;
using Texts = std::vector<std::string>;

int occurrences(const std::string& log, const std::string& text) {
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        ++n;
    }
    return n;
}

int passesCompleted(const std::string& log) {
    return occurrences(log, "db pass complete");
}

// A started program over a media folder of a few tagged files.
struct Supervised : StartFixture {
    explicit Supervised(shell::ScreenFactories screens = {}) {
        registerServer();
        writeSettings();
        for (int i = 1; i <= 5; ++i) {
            mediatree::writeFile(media() / "Band" / ("track" + std::to_string(i) + ".mp3"),
                                 mediatree::mp3("Song " + std::to_string(i), "Band", "Rock"));
        }
        start(std::move(screens));
    }

    void tick() { loop.advance(400ms); }
    bool waitUntil(const std::function<bool()>& done) { return loop.waitFor(done, 30s); }
    int rows() { return mediatree::count(folder.path() / "tags.mdb", "SELECT RecID FROM Media"); }
    void clickQuit() { menu().Image1.Click(); }
};

TEST(Supervisor, TheAutomaticPassSwapsTheFileAndEndsReady) {
    Supervised f;
    core::Settings& s = core::settings();
    ASSERT_TRUE(f.menu().onScreen()) << f.log();
    ASSERT_EQ(s.DBStatus, core::dbstatus::kInitialized);
    EXPECT_EQ(f.rows(), 0);

    f.tick();  // the automatic pass starts
    ASSERT_TRUE(f.waitUntil([&] { return f.astart().rehookPending(); })) << f.log();
    EXPECT_EQ(s.DBStatus, core::dbstatus::kRebuilding) << "the pass still runs while the fresh copy waits";
    EXPECT_NE(f.log().find("db checkpoint"), std::string::npos);

    s.UpdateDBRequested = true;  // asked for while the pass runs: it waits
    f.tick();                    // RehookDB
    EXPECT_FALSE(f.astart().rehookPending());
    ASSERT_TRUE(f.waitUntil([&] { return s.DBStatus == core::dbstatus::kReady; })) << f.log();
    EXPECT_EQ(f.rows(), 5);
    EXPECT_TRUE(s.UpdateDBRequested) << "not served during the pass";
    EXPECT_NE(f.log().find("db pass complete"), std::string::npos);

    f.tick();  // now the request is served: nothing changed, so no swap
    EXPECT_FALSE(s.UpdateDBRequested);
    // (the log line comes just before the status)
    ASSERT_TRUE(f.waitUntil([&] {
        return passesCompleted(f.log()) == 2 && s.DBStatus == core::dbstatus::kReady;
    })) << f.log();
    EXPECT_EQ(f.rows(), 5);

    f.tick();
    f.tick();
    EXPECT_EQ(s.DBStatus, core::dbstatus::kReady) << "the automatic pass runs once per run";
}

TEST(Supervisor, QuitIsRefusedThreeTimesDuringARebuildThenQuitsCleanly) {
    Supervised f;
    f.tick();
    ASSERT_TRUE(f.waitUntil([&] { return f.astart().rehookPending(); })) << f.log();
    ASSERT_EQ(core::settings().DBStatus, 3);
    const int32_t server = f.astart().DB_OBJ->serverProcessId();

    for (int i = 0; i < 3; ++i) {
        f.clickQuit();
        EXPECT_EQ(f.menu().ClockBar.caption(),
                  "Please wait for the database to finish. :" + std::to_string(i));
        EXPECT_TRUE(f.menu().loaded());
    }
    EXPECT_TRUE(f.menu().ClockMessageShown);

    f.clickQuit();
    EXPECT_TRUE(f.ended) << "every form unloaded";
    EXPECT_FALSE(f.astart().loaded());
    EXPECT_FALSE(f.astart().Timer1.enabled());
    EXPECT_EQ(f.astart().DB_OBJ, nullptr);
    EXPECT_EQ(f.get("main", "CurrentSelectID"), "0");
    EXPECT_TRUE(f.waitUntil([&] { return !process::isRunning(server); }))
        << "the server ends with its client";
    EXPECT_TRUE(f.waitUntil([&] { return !f.playerRunning(); })) << "the player was closed";
}

// The release can come from inside one of the object's own calls (a tap on
// quit while it waits for the server), so it waits for the loop's next turn.
TEST(Supervisor, TheDatabaseObjectIsReleasedOnTheLoopsNextTurn) {
    Supervised f;
    ASSERT_NE(f.astart().DB_OBJ, nullptr);
    const int32_t server = f.astart().DB_OBJ->serverProcessId();
    f.astart().UnRefClass();
    EXPECT_EQ(f.astart().DB_OBJ, nullptr);
    EXPECT_TRUE(process::isRunning(server)) << "still connected until the loop runs";
    EXPECT_TRUE(f.waitUntil([&] { return !process::isRunning(server); }));
}

TEST(Supervisor, AKilledPlayerIsRestartedWithinOneTickAndTheScreenInFrontLeaves) {
    testsupport::Calls calls;
    Supervised f(testsupport::fakeScreens(calls));
    ASSERT_TRUE(f.playerRunning());
    auto* player = shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
    ASSERT_NE(player, nullptr);
    player->ReShow();
    calls.log.clear();

    const auto who = process::identityOf(ipc::windowProcessId(ipc::findWindow(dxamp::kWindowClass)));
    ASSERT_TRUE(who.has_value());
    ASSERT_TRUE(process::terminate(*who, 0ms));
    ASSERT_TRUE(f.waitUntil([&] { return !f.playerRunning(); }));

    f.tick();
    EXPECT_TRUE(f.playerRunning()) << f.log();
    EXPECT_NE(f.log().find("Winamp was restarted"), std::string::npos);
    EXPECT_EQ(calls.log, Texts{"playmp3.doquit"});
    EXPECT_TRUE(f.astart().Timer1.enabled());

    // With the main menu in front the restart asks nothing of it.
    f.menu().ReShow();
    f.loop.pumpPending();
    calls.log.clear();
    const auto again = process::identityOf(ipc::windowProcessId(ipc::findWindow(dxamp::kWindowClass)));
    ASSERT_TRUE(again.has_value());
    ASSERT_TRUE(process::terminate(*again, 0ms));
    ASSERT_TRUE(f.waitUntil([&] { return !f.playerRunning(); }));
    f.tick();
    EXPECT_TRUE(f.playerRunning());
    EXPECT_TRUE(calls.log.empty());
    EXPECT_TRUE(f.menu().onScreen());
}

TEST(Supervisor, AFailedPassReturnsTheStatusItFound) {
    Supervised f;
    core::Settings& s = core::settings();
    ASSERT_EQ(s.DBStatus, core::dbstatus::kInitialized);
    library::dbConn().Execute("DROP TABLE Media");  // the pass fails on its first query
    f.tick();                                       // the automatic pass
    ASSERT_TRUE(f.waitUntil([&] { return f.log().find("modDB.UpdateDBMain") != std::string::npos; }))
        << f.log();
    f.loop.pumpPending();
    EXPECT_EQ(s.DBStatus, core::dbstatus::kInitialized)
        << "not left at 3, which refuses the quit and every later pass";
    s.UpdateDBRequested = true;
    f.tick();
    EXPECT_FALSE(s.UpdateDBRequested) << "the next pass is served";
}

// A server killed (or crashed) in the middle of a pass sends no error: its
// end is the pass's end, and the next pass gets a new server.
TEST(Supervisor, AServerThatDiesDuringAPassEndsItAndTheNextPassGetsANewServer) {
    Supervised f;
    core::Settings& s = core::settings();
    f.tick();  // the automatic pass; the server then waits for RehookDB
    ASSERT_TRUE(f.waitUntil([&] { return f.astart().rehookPending(); })) << f.log();
    ASSERT_EQ(s.DBStatus, core::dbstatus::kRebuilding);
    const int32_t server = f.astart().DB_OBJ->serverProcessId();
    ASSERT_EQ(::kill(server, SIGKILL), 0);

    ASSERT_TRUE(f.waitUntil([&] { return f.astart().DB_OBJ == nullptr; })) << "let go";
    EXPECT_EQ(s.DBStatus, core::dbstatus::kInitialized) << "the status the pass found";
    EXPECT_FALSE(f.astart().rehookPending()) << "no one waits for the answer";
    EXPECT_NE(f.log().find("the database server ended during a pass"), std::string::npos) << f.log();
    EXPECT_TRUE(f.waitUntil([&] { return !std::filesystem::exists("/proc/" + std::to_string(server)); }))
        << "no zombie left";

    s.CurrentForm = core::form::kSettings;  // asked for on the settings screen
    s.UpdateDBRequested = true;
    f.tick();
    ASSERT_NE(f.astart().DB_OBJ, nullptr) << f.log();
    EXPECT_NE(f.astart().DB_OBJ->serverProcessId(), server);
    EXPECT_TRUE(f.astart().DB_OBJ->ShowAllStatusEvents()) << "every step, for the settings screen";
    ASSERT_TRUE(f.waitUntil([&] { return f.astart().rehookPending(); })) << f.log();
    f.tick();
    ASSERT_TRUE(f.waitUntil([&] { return s.DBStatus == core::dbstatus::kReady; })) << f.log();
    EXPECT_EQ(f.rows(), 5);
}

TEST(Supervisor, APlayerThatEndsAtOnceIsRestartedWithGrowingPauses) {
    Supervised f;
    ASSERT_TRUE(f.playerRunning());
    // From now on the player program ends as soon as it is started.
    std::filesystem::remove(f.folder.path() / "dxamp");
    std::filesystem::create_symlink("/bin/true", f.folder.path() / "dxamp");
    const auto who = process::identityOf(ipc::windowProcessId(ipc::findWindow(dxamp::kWindowClass)));
    ASSERT_TRUE(who.has_value());
    ASSERT_TRUE(process::terminate(*who, 0ms));
    ASSERT_TRUE(f.waitUntil([&] { return !f.playerRunning(); }));
    const size_t from = f.log().size();

    for (int i = 0; i < 150; ++i) {  // a minute of ticks
        f.tick();
    }
    const std::string log = f.log().substr(from);
    // Three at once, then after 5, 10 and 20 s; the next waits 40 s.
    EXPECT_EQ(occurrences(log, "Winamp was restarted"), 6) << log;
    EXPECT_EQ(occurrences(log, "Winamp keeps ending: the next restart waits"), 4) << log;
    EXPECT_NE(log.find("the next restart waits 40 s"), std::string::npos) << log;
    EXPECT_TRUE(f.astart().Timer1.enabled());
}

}  // namespace
