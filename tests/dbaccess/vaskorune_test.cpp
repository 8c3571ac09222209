// The real vaskorune, started through the class factory, against a media
// tree and a program folder of the test's own.
#include <gtest/gtest.h>

#include <algorithm>

#include "MediaTree.h"
#include "core/settings.h"
#include "dbaccess/clsDBClient.h"
#include "dbaccess/modDB.h"
#include "mediadb/typelib.h"
#include "platform/com/Registration.h"
#include "platform/event/EventLoop.h"
#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Error.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Events = std::vector<std::string>;

namespace {

// The name is kept as a bare pointer, so it must outlive the object, as a string literal does. A
// value already set is replaced, and the variable is left unset at the end whatever it held
// before.
struct ScopedEnv {
    ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { ::unsetenv(name_); }
    const char* name_;
};

// The front end's handlers, as the start-up form has them, recording the events.
struct FrontEnd : library::clsDBEvents {
    Events events;
    library::clsDB* obj = nullptr;
    // Chooses where RehookDB is answered: true calls it inside UnhookDB, false only sets rehookDue
    // and leaves the call to the wait in pass().
    bool rehookInside = true;
    bool rehookDue = false;
    bool done = false;
    // Set along with ShowAllStatusEvents(true). Progress 7 then follows Status 4, so Status 4 must
    // not end the wait or that last event would be missed.
    bool detailed = false;
    std::function<void(int32_t)> onStatus;

    void DBError(const std::string& m1, const std::string& m2, int32_t m3, bool dontExit) override {
        events.push_back("DBError " + m1 + " | " + m2 + " | " + std::to_string(m3) +
                         (dontExit ? " | true" : " | false"));
    }
    void StatusChanged(int32_t s) override {
        events.push_back("Status " + std::to_string(s));
        // The shared settings are updated before onStatus runs, so a hook already sees the new
        // status there.
        core::settings().DBStatus = static_cast<int16_t>(s);
        if (onStatus) {
            onStatus(s);
        }
        done = done || (s == 4 && !detailed);
    }
    void ShowProgress(int32_t i, int16_t id, int32_t max, const std::string& msg) override {
        // Only id 4 records its counter, as in "Progress 4 1/3". Other ids record their message,
        // or the id alone when it is empty, as in "Progress 1".
        events.push_back("Progress " + std::to_string(id) +
                         (id == 4       ? " " + std::to_string(i) + "/" + std::to_string(max)
                          : msg.empty() ? ""
                                        : " " + msg));
        done = done || id == 7;
    }
    void UnhookDB() override {
        events.push_back("UnhookDB");
        // Only a true result is answered. On false, RehookDB is not called and rehookDue stays as
        // it was.
        if (library::ReplaceDatabaseForRebuild()) {
            if (rehookInside) {
                obj->RehookDB();
            } else {
                rehookDue = true;
            }
        }
    }
};

class VaskoruneTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so media() already has its folder. The three
    // files written here are the 3 records the first pass expects.
    VaskoruneTest() {
        auto& s = core::settings();
        s.MediaDir = media().string();
        s.AudioExt = {"MP3"};
        s.VideoExt = {"AVI"};
        mediatree::writeFile(media() / "a.mp3", mediatree::mp3("Alpha", "Band", "Rock"));
        mediatree::writeFile(media() / "Rock" / "b.mp3", mediatree::mp3("Beta", "Band", "Pop"));
        mediatree::writeFile(media() / "Rock" / "clip.avi", "video");
    }
    ~VaskoruneTest() override {
        // This body runs before the members are destroyed, so record set and connection are closed
        // while the folder with the database still exists.
        library::dbRS().Close();
        library::dbConn().Close();
    }

    fs::path media() const { return folder.path() / "music"; }

    // Runs the server program and waits for it to exit, so the registration is finished on return.
    // The process id returned belongs to a process that has ended.
    int registerServer() {
        process::StartInfo start;
        start.program = VASKORUNE_PATH;
        start.arguments = {"--system-folder", folder.path().string()};
        int32_t pid = process::start(start);
        EXPECT_TRUE(process::waitUntil([&] { return !process::isRunning(pid); }, 20s));
        return pid;
    }

    // Registration has to come first: without it the clsDB constructor throws runtime::Error.
    // frontEnd.obj must be set before a pass, since UnhookDB calls through it.
    void create() {
        registerServer();
        obj = std::make_unique<library::clsDB>(loop, frontEnd, reg, folder.path());
        frontEnd.obj = obj.get();
    }

    // Runs one pass to its end and leaves its events for comparison. Events and done are reset
    // here, while onStatus, rehookInside and detailed keep what the test set. A timeout ends only
    // this function, not the calling test.
    void pass(int32_t status, int32_t priority) {
        frontEnd.events.clear();
        frontEnd.done = false;
        obj->UpdateDB(folder.file("tags.mdb"), media().string(), status, priority, {"MP3"}, {"AVI"});
        ASSERT_TRUE(loop.waitFor(
            [&] {
                // The loop evaluates this condition repeatedly. Clearing the flag before the call
                // gives one UnhookDB one answer.
                if (frontEnd.rehookDue) {  // the supervisor's answer, after the handler
                    frontEnd.rehookDue = false;
                    obj->RehookDB();
                }
                return frontEnd.done;
            },
            60s));
    }

    // The order of these members matters. The folder comes first because runtimeDir and reg take
    // their paths from it, and obj comes last so that it is destroyed while the loop, handlers and
    // registry it was given still exist.
    testsupport::ProgramFolder folder;
    ScopedEnv runtimeDir{"DRIVOLANTIX_RUNTIME_DIR", (folder.path() / "rt").string()};
    registry::Registry reg{folder.path() / "registry.ini"};
    event::EventLoop loop;
    FrontEnd frontEnd;
    std::unique_ptr<library::clsDB> obj;
};

}  // namespace

TEST_F(VaskoruneTest, RegistersItselfAndAnswersItsMembers) {
    EXPECT_THROW(library::clsDB(loop, frontEnd, reg, folder.path()), runtime::Error);  // not registered yet
    create();
    EXPECT_TRUE(reg.keyExists(registry::Root::ClassesRoot, mediadb::typelib::kProgId));
    EXPECT_EQ(com::serverOf(reg, mediadb::typelib::kClassId), fs::canonical(VASKORUNE_PATH));

    EXPECT_FALSE(obj->ShowAllStatusEvents());
    obj->ShowAllStatusEvents(true);
    EXPECT_TRUE(obj->ShowAllStatusEvents());
    // The fourth argument arrives inverted as dontExit: true gives false, and false or leaving it
    // out gives true.
    obj->ErrH("text", "description", 7);
    obj->ErrH("text", "description", 7, true);
    obj->ErrH("text", "description", 7, false);
    EXPECT_EQ(frontEnd.events,
              (Events{"DBError text | description | 7 | true", "DBError text | description | 7 | false",
                      "DBError text | description | 7 | true"}));

    // The id has to be read now, because the object is gone after the reset below.
    const int32_t pid = obj->serverProcessId();
    EXPECT_TRUE(process::isRunning(pid));
    obj.reset();  // the server ends with its client
    // There is no wait here, so the destructor may return only once the server process has ended.
    EXPECT_FALSE(process::isRunning(pid));
}

TEST_F(VaskoruneTest, PassesAndTheRebuildHandshake) {
    library::InitDB(false);
    ASSERT_EQ(core::settings().DBStatus, 2);
    create();
    obj->ShowAllStatusEvents(true);
    frontEnd.detailed = true;

    // Just copied from the template: filled without the handshake.
    pass(1, 1);
    // The table's 3 rows match Progress 4 running from 1/3 to 3/3. Status 1 with priority 1 is
    // reported as a foreground rebuild, and UnhookDB does not appear.
    EXPECT_EQ(frontEnd.events, (Events{"Status 3", "Progress 1", "Progress 2 adding 3 records",
                                       "Progress 10 db foreground rebuild initiated", "Progress 3",
                                       "Progress 4 1/3", "Progress 4 2/3", "Progress 4 3/3",
                                       "Progress 10 db pass complete", "Status 4", "Progress 7"}));
    EXPECT_EQ(mediatree::count(folder.path() / "tags.mdb", "SELECT RecID FROM Media"), 3);

    // Nothing changed; a second UpdateDB while this pass runs is refused.
    frontEnd.onStatus = [&](int32_t s) {
        // Status 3 arrives while the pass is running, so this call overlaps it. The refusal shows
        // up as a DBError between Status 3 and Progress 1, and the first pass still completes.
        if (s == 3) {
            obj->UpdateDB(folder.file("tags.mdb"), "/nowhere", 1, 1, {"MP3"}, {});
        }
    };
    pass(4, 3);
    frontEnd.onStatus = nullptr;
    EXPECT_EQ(
        frontEnd.events,
        (Events{
            "Status 3",
            "DBError An error occured in modDB.UpdateDB   | A database pass is already running | 5 | true",
            "Progress 1", "Progress 10 db pass complete", "Status 4", "Progress 7"}));

    // One file more: the front end replaces the file inside UnhookDB and
    // answers RehookDB from inside the handler; every row is written again.
    mediatree::writeFile(media() / "c.mp3", mediatree::mp3("Gamma", "Band", "Rock"));
    pass(4, 3);
    // Progress 4 stops at 4/7 although the table ends with 4 rows, so the second number is not the
    // final row count. Priority 3 is reported as background, priority 1 as foreground.
    EXPECT_EQ(frontEnd.events, (Events{"Status 3", "Progress 1", "Progress 2 updating 4 records",
                                       "Progress 10 db background update initiated", "UnhookDB", "Progress 3",
                                       "Progress 4 1/7", "Progress 4 2/7", "Progress 4 3/7", "Progress 4 4/7",
                                       "Progress 10 db pass complete", "Status 4", "Progress 7"}));
    EXPECT_EQ(mediatree::count(folder.path() / "tags.mdb", "SELECT RecID FROM Media"), 4);

    // The answer given later, as the supervisor gives it.
    fs::remove(media() / "c.mp3");
    // With the detailed events off, Progress 7 is not sent and Status 4 has to end the wait, so
    // detailed is cleared too. The Progress 10 messages still arrive.
    frontEnd.rehookInside = false;
    obj->ShowAllStatusEvents(false);
    frontEnd.detailed = false;
    pass(4, 1);
    EXPECT_EQ(frontEnd.events, (Events{"Status 3", "Progress 10 db foreground update initiated", "UnhookDB",
                                       "Progress 10 db pass complete", "Status 4"}));
    EXPECT_EQ(mediatree::count(folder.path() / "tags.mdb", "SELECT RecID FROM Media"), 3);
    // After the last handshake the front end must be left with an open connection to the replaced
    // file.
    EXPECT_EQ(library::dbConn().State(), ado::adStateOpen);
}
